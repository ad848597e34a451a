// _ArrListWrapper: a managed array list as a Python list, every operation through its own host;
// extend reserves room before a sized run, and a slice deletion of step -1 passes the lowest index
// of the run. A class kind; managed code wraps array-list handles through
// fn_clbk_olist_write_clr_arrlist.
#include "class_collection_type.hpp"
#include "collection_wrappers.hpp"
#include "interop_list_kinds.hpp"
#include "protocol_types.hpp"
#include "protocol_wrappers.hpp"

namespace {

using Core = interop_lists::ArrayListCore;

const GeneratedHostTable& host() { return PyHost_ph_ArrList::get_instance(); }

const PyHostState& state() {
    static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_iterable};
    static const PyHostState state = build_host_state(host(), builds_on, 1);
    return state;
}

const PyShProtocolInfo kInfo = {
    wrpPye_arrlist_wrapper_type,
    state,
    host,
    {array_list_host::kIsAssignable, array_list_host::kTypeOf, array_list_host::kCastTo,
     array_list_host::kCastAs, array_list_host::kAreSameProtoType},
    nullptr,
    "can't build ArrayList value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;
using ClassSlots = PyShClassCollectionType<kInfo, array_list_host::kReInterpretObj>;

auto g_methods = ClassSlots::methods(wrp_array_list_methods<Core>());

PyTypeObject g_type =
    wrp_collection_type_object("_ArrListWrapper", Slots::tp_new, Slots::tp_richcompare,
                               g_methods.data(), wrp_list_protocol<Core>());

}  // namespace

PyTypeObject* wrpPye_arrlist_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_arrlist(std::string* message) { return copy_if_invalid(state(), message); }

int wrpPye_conv_py_to_clr_arrlist(PyObject* object, VariantArg* target) {
    return ClassSlots::convert(object, target);
}
