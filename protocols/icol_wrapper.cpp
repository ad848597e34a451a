// _IColWrapper: a managed collection (count, membership, enumeration) as a read-only Python
// sequence without item access; concatenation, repetition and copy walk its enumeration. The
// read-only collection base (colbase_wrappers.cpp) takes the same protocol.
#include "collection_wrappers.hpp"
#include "interop_list_kinds.hpp"
#include "protocol_types.hpp"
#include "protocol_wrappers.hpp"

namespace {

using Core = interop_lists::CollectionCore;

const GeneratedHostTable& host() { return PyHost_ph_ICol::get_instance(); }

// The function-local static builds the state on the first call and hands the same object to later
// ones. The last argument is the length of builds_on, so adding a prerequisite means raising the 1
// as well.
const PyHostState& state() {
    static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_iterable};
    static const PyHostState state = build_host_state(host(), builds_on, 1);
    return state;
}

// An object with a length and iteration is lent to managed code as itself.
int32_t lend_collection(PyObject* object) {
    // Both checks must pass: a generator can be iterated but has no length, so it gives 0.
    return PyShlObject_HasLength(object) && PyShlObject_HasIter(object) ? 2 : 0;
}

// The type, state and host go in as functions, so they are called when needed rather than while
// this constant is initialised. The five host entries are positional and must keep this order.
const PyShProtocolInfo kInfo = {
    wrpPye_icol_wrapper_type,
    state,
    host,
    {collection_host::kIsAssignable, collection_host::kTypeOf, collection_host::kCastTo,
     collection_host::kCastAs, collection_host::kAreSameProtoType},
    lend_collection,
    "can't build List value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;

// The template argument must match the number of rows. This table stays above g_type, whose
// initialiser takes its data pointer.
auto g_methods = Slots::methods<3>({{
    {"count", Core::count, METH_O, nullptr},
    {"copy", Core::copy, METH_NOARGS, nullptr},
    {"contains", Core::contains, METH_O, nullptr},
}});

PyTypeObject g_type =
    wrp_collection_type_object("_IColWrapper", Slots::tp_new, Slots::tp_richcompare,
                               g_methods.data(), wrp_collection_protocol<Core>());

}  // namespace

PyTypeObject* wrpPye_icol_wrapper_type() { return &g_type; }

// The list wrapper names this function among its own prerequisites.
bool wrpPye_is_not_valid_icollection(std::string* message) {
    return wrp_host_not_valid(host(), message);
}

int wrpPye_conv_py_to_clr_icollection(PyObject* object, VariantArg* target) {
    return Slots::convert(object, target);
}

// The forwarders from here down pass self to the collection host through its handle, so self must
// wrap a managed object that host accepts.
Py_ssize_t wrpPye_bltp_icollection_length(PyObject* self) { return Core::sq_length(self); }
PyObject* wrpPye_bltp_icollection_concat(PyObject* self, PyObject* other) {
    return Core::sq_concat(self, other);
}
PyObject* wrpPye_bltp_icollection_repeat(PyObject* self, Py_ssize_t count) {
    return Core::sq_repeat(self, count);
}
// As a sequence slot this answers an int status, whereas the contains method below returns a
// Python object.
int wrpPye_bltp_icollection_sq_contains(PyObject* self, PyObject* value) {
    return Core::sq_contains(self, value);
}
PyObject* wrpPye_bltp_icollection_get_length(PyObject* self, void* closure) {
    return Core::length(self, closure);
}
PyObject* wrpPye_bltp_icollection_contains(PyObject* self, PyObject* value) {
    return Core::contains(self, value);
}
PyObject* wrpPye_bltp_icollection_count(PyObject* self, PyObject* value) {
    return Core::count(self, value);
}
PyObject* wrpPye_bltp_icollection_copy(PyObject* self, PyObject* unused) {
    return Core::copy(self, unused);
}
