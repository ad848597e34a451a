// _IterableWrapper: a managed enumerable object as a Python iterable. Each iteration asks the
// managed side for a new enumerator.
#include "protocol_entries.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"
#include "type_registry.hpp"

// CreateInstanceFromPyIterable is bound with the rest, and called by nothing.
class PyHost_ph_Iterable final
    : public PyShProtocolHostOf<PyHost_ph_Iterable, enumerable_host::kEntryCount> {
public:
    int32_t get_enumerator(void* handle, PyObjectOutArg* out) const {
        return at<Enumerable_GetEnumerator>(enumerable_host::kGetEnumerator)(handle, out);
    }

private:
    friend PyShProtocolHostOf;
    PyHost_ph_Iterable()
        : PyShProtocolHostOf(enumerable_host::kType, enumerable_host::kMethodNames) {}
};

namespace {

const GeneratedHostTable& host() { return PyHost_ph_Iterable::get_instance(); }

const PyHostState& state() {
    static const PyHostState state = build_host_state(host(), nullptr, 0);
    return state;
}

// An object with an iteration slot or the sequence protocol is lent to managed code as itself.
int32_t lend_iterable(PyObject* object) { return PyShlObject_HasIter(object) ? 2 : 0; }

const PyShProtocolInfo kInfo = {
    wrpPye_iterable_wrapper_type,
    state,
    host,
    {enumerable_host::kIsAssignable, enumerable_host::kTypeOf, enumerable_host::kCastTo,
     enumerable_host::kCastAs, enumerable_host::kAreSameProtoType},
    lend_iterable,
    "can't build IEnumerable value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;

auto g_methods = Slots::methods<0>({});

PyTypeObject g_type = [] {
    PyTypeObject type = wrp_protocol_type_object("_IterableWrapper", Slots::tp_new,
                                                 Slots::tp_richcompare, g_methods.data());
    type.tp_iter = wrpPye_bltp_iterable_iter;
    return type;
}();

}  // namespace

PyTypeObject* wrpPye_iterable_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_iterable(std::string* message) {
    return wrp_host_not_valid(host(), message);
}

int wrpPye_conv_py_to_clr_iterable(PyObject* object, VariantArg* target) {
    return Slots::convert(object, target);
}

PyObject* wrpPye_bltp_iterable_iter(PyObject* self) {
    PyObjectOutArg out{nullptr, 0};
    const int32_t status = PyHost_ph_Iterable::get_instance().get_enumerator(clr_handle(self), &out);
    if (status < 0 || PyErr_Occurred()) {
        if (out.handle != nullptr) fn_free_clr_handle(out.handle);
        wrp_protocol_ensure_error("GetEnumerator", status);
        return nullptr;
    }
    // The actual enumerator type when it is registered and implements _IterWrapper's protocol.
    return fn_conv_clr_ifcimpl_to_py_ifcimpl(out, wrpPye_iter_wrapper_type());
}
