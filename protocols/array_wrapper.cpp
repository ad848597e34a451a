// _ArrayWrapper: a managed array, whose length is fixed, as a Python sequence: items and slices
// are read and written in place, nothing is ever removed (deletions raise "elements removing not
// supported"), and there is no in-place concatenation or repetition (+= and *= make new lists).
// A class kind: the generic array wrappers derive from it and include its validity.
#include "class_collection_type.hpp"
#include "collection_wrappers.hpp"
#include "interop_list_kinds.hpp"
#include "protocol_types.hpp"
#include "protocol_wrappers.hpp"

namespace {

using Core = interop_lists::ArrayCore;

const GeneratedHostTable& host() { return PyHost_ph_Array::get_instance(); }

const PyHostState& state() {
    static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_iterable};
    static const PyHostState state = build_host_state(host(), builds_on, 1);
    return state;
}

const PyShProtocolInfo kInfo = {
    wrpPye_array_wrapper_type,
    state,
    host,
    {array_host::kIsAssignable, array_host::kTypeOf, array_host::kCastTo, array_host::kCastAs,
     array_host::kAreSameProtoType},
    nullptr,
    "can't build Array value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;
using ClassSlots = PyShClassCollectionType<kInfo, array_host::kReInterpretObj>;

auto g_methods = ClassSlots::methods(wrp_array_methods<Core>());

PyTypeObject g_type =
    wrp_collection_type_object("_ArrayWrapper", Slots::tp_new, Slots::tp_richcompare,
                               g_methods.data(), wrp_list_protocol<Core, false>());

}  // namespace

PyTypeObject* wrpPye_array_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_array(std::string* message) { return copy_if_invalid(state(), message); }

int wrpPye_conv_py_to_clr_array(PyObject* object, VariantArg* target) {
    return ClassSlots::convert(object, target);
}
