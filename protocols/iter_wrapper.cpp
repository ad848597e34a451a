// _IterWrapper: a managed enumerator as a Python iterator. Iteration gives the wrapper itself; each
// next item comes from the managed enumerator, which keeps the position (after the end, every
// further next asks it again).
#include "protocol_entries.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"

class PyHost_ph_Iter final : public PyShProtocolHostOf<PyHost_ph_Iter, enumerator_host::kEntryCount> {
public:
    int32_t move_next(void* handle, PyObject** item) const {
        return at<Enumerator_MoveNext>(enumerator_host::kMoveNext)(handle, item);
    }

private:
    friend PyShProtocolHostOf;
    PyHost_ph_Iter() : PyShProtocolHostOf(enumerator_host::kType, enumerator_host::kMethodNames) {}
};

namespace {

const GeneratedHostTable& host() { return PyHost_ph_Iter::get_instance(); }

const PyHostState& state() {
    static const PyHostState state = build_host_state(host(), nullptr, 0);
    return state;
}

// A Python iterator is lent to managed code as itself.
int32_t lend_iterator(PyObject* object) { return PyIter_Check(object) ? 2 : 0; }

const PyShProtocolInfo kInfo = {
    wrpPye_iter_wrapper_type,
    state,
    host,
    {enumerator_host::kIsAssignable, enumerator_host::kTypeOf, enumerator_host::kCastTo,
     enumerator_host::kCastAs, enumerator_host::kAreSameProtoType},
    lend_iterator,
    "can't build IEnumerator value from '%s'",
};

using Slots = PyShProtocolType<kInfo>;

// 0 delivers the item, 1 ends the iteration (NULL without an error is StopIteration), anything
// else is a failure whose error the managed side left pending.
PyObject* wrpPye_bltp_iter_next(PyObject* self) {
    PyObject* item = nullptr;
    const int32_t status = PyHost_ph_Iter::get_instance().move_next(clr_handle(self), &item);
    if (status == 0 && !PyErr_Occurred()) return item != nullptr ? item : Py_NewRef(Py_None);
    Py_XDECREF(item);
    if (status == 1 && !PyErr_Occurred()) return nullptr;
    wrp_protocol_ensure_error("MoveNext", status);
    return nullptr;
}

auto g_methods = Slots::methods<0>({});

PyTypeObject g_type = [] {
    PyTypeObject type = wrp_protocol_type_object("_IterWrapper", Slots::tp_new,
                                                 Slots::tp_richcompare, g_methods.data());
    type.tp_iter = PyObject_SelfIter;
    type.tp_iternext = wrpPye_bltp_iter_next;
    return type;
}();

}  // namespace

PyTypeObject* wrpPye_iter_wrapper_type() { return &g_type; }

bool wrpPye_is_not_valid_iter(std::string* message) { return wrp_host_not_valid(host(), message); }

int wrpPye_conv_py_to_clr_iter(PyObject* object, VariantArg* target) {
    return Slots::convert(object, target);
}
