// _IListWrapper: a managed list as a Python list. Its lengths come from the collection host, every
// other operation from the list host. The collection base (colbase_wrappers.cpp) takes the same
// protocol; managed code wraps list handles through fn_clbk_olist_write_clr_ilist.
#include "collection_wrappers.hpp"
#include "interop_list_kinds.hpp"
#include "protocol_types.hpp"
#include "protocol_wrappers.hpp"

namespace {

using Core = interop_lists::ListCore;

const GeneratedHostTable& host() { return PyHost_ph_IList::get_instance(); }

const PyHostState& state() {
    static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_icollection,
                                                 wrpPye_is_not_valid_iterable};
    static const PyHostState state = build_host_state(host(), builds_on, 2);
    return state;
}

const PyShProtocolInfo kInfo = {
    wrpPye_ilist_wrapper_type,
    state,
    host,
    {list_host::kIsAssignable, list_host::kTypeOf, list_host::kCastTo, list_host::kCastAs,
     list_host::kAreSameProtoType},
    list_core::lend_as_python_list,
    "can't build List value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;

auto g_methods = Slots::methods(wrp_list_methods<Core>());

PyTypeObject g_type =
    wrp_collection_type_object("_IListWrapper", Slots::tp_new, Slots::tp_richcompare,
                               g_methods.data(), wrp_list_protocol<Core>());

}  // namespace

PyTypeObject* wrpPye_ilist_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_ilist(std::string* message) { return wrp_host_not_valid(host(), message); }

int wrpPye_conv_py_to_clr_ilist(PyObject* object, VariantArg* target) {
    return Slots::convert(object, target);
}
