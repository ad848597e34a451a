// _IDisposableWrapper: a managed disposable object as a context manager. `with` binds the wrapper
// itself and disposes the managed object on leaving, whatever the block raised (and never
// suppresses it).
#include "object_host.hpp"
#include "protocol_entries.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"

// The built-ins are the host's only entries; the shared protocol code calls them by position.
class PyHost_ph_Disposable final
    : public PyShProtocolHostOf<PyHost_ph_Disposable, disposable_host::kEntryCount> {
    friend PyShProtocolHostOf;
    PyHost_ph_Disposable() : PyShProtocolHostOf(disposable_host::kType, disposable_host::kMethodNames) {}
};

namespace {

const GeneratedHostTable& host() { return PyHost_ph_Disposable::get_instance(); }

const PyHostState& state() {
    static const PyHostState state = build_host_state(host(), nullptr, 0);
    return state;
}

const PyShProtocolInfo kInfo = {
    wrpPye_idisposable_wrapper_type,
    state,
    host,
    {disposable_host::kIsAssignable, disposable_host::kTypeOf, disposable_host::kCastTo,
     disposable_host::kCastAs, disposable_host::kAreSameProtoType},
    nullptr,
    "can't build IDisposable value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;

}  // namespace

PyObject* wrpPye_bltp_idisposable_enter(PyObject* self, PyObject*) { return Py_NewRef(self); }

namespace {

auto g_methods = Slots::methods<2>({{
    {"__enter__", wrpPye_bltp_idisposable_enter, METH_NOARGS, nullptr},
    {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
}});

PyTypeObject g_type = wrp_protocol_type_object("_IDisposableWrapper", Slots::tp_new,
                                               Slots::tp_richcompare, g_methods.data());

}  // namespace

PyTypeObject* wrpPye_idisposable_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_idisposable(std::string* message) {
    return wrp_host_not_valid(host(), message);
}

int wrpPye_conv_py_to_clr_idisposable(PyObject* object, VariantArg* target) {
    return Slots::convert(object, target);
}

PyObject* wrpPye_bltp_idisposable_exit(PyObject* self, PyObject*) {
    ObjectHost::get_instance()->dispose(clr_handle(self));
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}
