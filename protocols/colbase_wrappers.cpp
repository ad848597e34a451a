// _ColBaseWrapper and _RoColBaseWrapper: managed collection bases, writable and read-only. Their
// identity (creation, conversion, comparison, the cast built-ins) is their own hosts'; their
// protocol is the list wrapper's (through the list and collection hosts) and the collection
// wrapper's (through the collection host), called with the collection base's handle. Class kinds.
#include "class_collection_type.hpp"
#include "collection_wrappers.hpp"
#include "interop_list_kinds.hpp"
#include "protocol_types.hpp"
#include "protocol_wrappers.hpp"

namespace {

// These are positions, not functions: each is looked up in the table that the info's host()
// returns. One set therefore serves both types, as long as both host tables keep these entries at
// the same positions.
constexpr PyShProtocolBuiltins kBuiltins = {
    collection_base_host::kIsAssignable, collection_base_host::kTypeOf,
    collection_base_host::kCastTo, collection_base_host::kCastAs,
    collection_base_host::kAreSameProtoType};

// ---- _ColBaseWrapper ----------------------------------------------------------------------------

const GeneratedHostTable& host() { return PyHost_ph_ColBase::get_instance(); }

// Built on the first call and then reused, so later calls return the same state. The list and
// collection checks are included because the methods run through those hosts, not only through
// this one.
const PyHostState& state() {
    static const PyShIsNotValidFn builds_on[] = {
        wrpPye_is_not_valid_ilist, wrpPye_is_not_valid_icollection, wrpPye_is_not_valid_iterable};
    // The last argument is the number of entries in builds_on and has to change with it.
    static const PyHostState state = build_host_state(host(), builds_on, 3);
    return state;
}

// The type and host are held as functions and called only when needed, so initialising this
// constant does not load the host table.
const PyShProtocolInfo kInfo = {
    wrpPye_colbase_wrapper_type,
    state,
    host,
    kBuiltins,
    nullptr,
    "can't build CollectionBase value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;
using ClassSlots = PyShClassCollectionType<kInfo, collection_base_host::kReInterpretObj>;

// The type object below is given a raw pointer into this array, so the array needs static lifetime
// and must not be replaced by a temporary.
auto g_methods = ClassSlots::methods(wrp_list_methods<interop_lists::ListCore>());

PyTypeObject g_type =
    wrp_collection_type_object("_ColBaseWrapper", Slots::tp_new, Slots::tp_richcompare,
                               g_methods.data(), wrp_list_protocol<interop_lists::ListCore>());

// ---- _RoColBaseWrapper --------------------------------------------------------------------------

using ReadOnlyCore = interop_lists::CollectionCore;

const GeneratedHostTable& read_only_host() { return PyHost_ph_RoColBase::get_instance(); }

const PyHostState& read_only_state() {
    // The list check is absent because this type works through CollectionCore alone; requiring it
    // would tie the read-only wrapper to a host it does not use.
    static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_icollection,
                                                 wrpPye_is_not_valid_iterable};
    static const PyHostState state = build_host_state(read_only_host(), builds_on, 2);
    return state;
}

// Differs from kInfo in its type, state, host and message. The shared built-in positions are thus
// resolved in the read-only host's table.
const PyShProtocolInfo kReadOnlyInfo = {
    wrpPye_rocolbase_wrapper_type,
    read_only_state,
    read_only_host,
    kBuiltins,
    nullptr,
    "can't build ReadOnlyCollectionBase value from '%s'",
};

using ReadOnlySlots = PyShProtocolType<kReadOnlyInfo>;
using ReadOnlyClassSlots =
    PyShClassCollectionType<kReadOnlyInfo, collection_base_host::kReInterpretObj>;

// The size is written out because it cannot be deduced from a nested braced list. With Own = 3 the
// result has 11 entries, the eight added ones including the end marker, so a new method here means
// raising the 3.
auto g_read_only_methods = ReadOnlyClassSlots::methods<3>({{
    {"count", ReadOnlyCore::count, METH_O, nullptr},
    {"copy", ReadOnlyCore::copy, METH_NOARGS, nullptr},
    {"contains", ReadOnlyCore::contains, METH_O, nullptr},
}});

// Takes the collection protocol where the writable type takes the list protocol, matching the
// short method table above.
PyTypeObject g_read_only_type = wrp_collection_type_object(
    "_RoColBaseWrapper", ReadOnlySlots::tp_new, ReadOnlySlots::tp_richcompare,
    g_read_only_methods.data(), wrp_collection_protocol<ReadOnlyCore>());

}  // namespace

PyTypeObject* wrpPye_colbase_wrapper_type() { return &g_type; }
PyTypeObject* wrpPye_rocolbase_wrapper_type() { return &g_read_only_type; }

bool wrpPye_is_not_valid_colbase(std::string* message) { return copy_if_invalid(state(), message); }
// Must read read_only_state(): the two hosts can fail independently, and state() would answer for
// the writable one.
bool wrpPye_is_not_valid_rocolbase(std::string* message) {
    return copy_if_invalid(read_only_state(), message);
}

int wrpPye_conv_py_to_clr_colbase(PyObject* object, VariantArg* target) {
    return ClassSlots::convert(object, target);
}
// An instance of the read-only type passes by its own handle; another class wrapper has to be
// accepted by the read-only host's assignability entry.
int wrpPye_conv_py_to_clr_rocolbase(PyObject* object, VariantArg* target) {
    return ReadOnlyClassSlots::convert(object, target);
}
