// Probe hooks of the protocol wrappers that no module method reaches yet: the lending of native
// memory through a buffer view, and the protocol argument converters.
#include <cstring>
#include <vector>

#include "buffer_view.hpp"
#include "clr_object.hpp"
#include "protocol_wrappers.hpp"
#include "python.hpp"

namespace {

// lend_buffer(data, readonly, callable): lends a native copy of `data` to callable(view) as a
// _ShlBufferView, ends the lending when the call returns, takes back every byte of a writable view
// (as a lender that trusts them all) and frees the memory. Answers (the callable's result, the
// native bytes after the call); the lending's BufferError when a buffer of the view was still held
// at its end.
PyObject* probe_lend_buffer(PyObject*, PyObject* args) {
    Py_buffer data;
    int readonly;
    PyObject* callable;
    if (!PyArg_ParseTuple(args, "y*pO", &data, &readonly, &callable)) return nullptr;
    std::vector<char> memory(static_cast<const char*>(data.buf),
                             static_cast<const char*>(data.buf) + data.len);
    PyBuffer_Release(&data);

    PyShBufferLoan loan(memory.data(), static_cast<Py_ssize_t>(memory.size()), readonly);
    if (loan.view() == nullptr) return nullptr;
    PyObject* result = PyObject_CallOneArg(callable, loan.view());
    const int ended = loan.end();
    if (result == nullptr || ended < 0) {
        Py_XDECREF(result);
        return nullptr;
    }
    if (!readonly) loan.deliver(static_cast<Py_ssize_t>(memory.size()));
    PyObject* after = PyBytes_FromStringAndSize(memory.data(), static_cast<Py_ssize_t>(memory.size()));
    if (after == nullptr) {
        Py_DECREF(result);
        return nullptr;
    }
    return Py_BuildValue("(NN)", result, after);
}

using ProtocolConverter = int (*)(PyObject*, VariantArg*);

// convert_protocol(name, object): the converter of the protocol "idisposable", "iter",
// "iterable", "icollection", "ilist", "array", "arrlist", "colbase" or "rocolbase" applied to the
// object: (kind, what the value is: None for null, "object" for the
// object itself, "handle" for the wrapper's own handle).
PyObject* probe_convert_protocol(PyObject*, PyObject* args) {
    const char* name;
    PyObject* object;
    if (!PyArg_ParseTuple(args, "sO", &name, &object)) return nullptr;
    ProtocolConverter convert = nullptr;
    if (std::strcmp(name, "idisposable") == 0) convert = wrpPye_conv_py_to_clr_idisposable;
    if (std::strcmp(name, "iter") == 0) convert = wrpPye_conv_py_to_clr_iter;
    if (std::strcmp(name, "iterable") == 0) convert = wrpPye_conv_py_to_clr_iterable;
    if (std::strcmp(name, "icollection") == 0) convert = wrpPye_conv_py_to_clr_icollection;
    if (std::strcmp(name, "ilist") == 0) convert = wrpPye_conv_py_to_clr_ilist;
    if (std::strcmp(name, "array") == 0) convert = wrpPye_conv_py_to_clr_array;
    if (std::strcmp(name, "arrlist") == 0) convert = wrpPye_conv_py_to_clr_arrlist;
    if (std::strcmp(name, "colbase") == 0) convert = wrpPye_conv_py_to_clr_colbase;
    if (std::strcmp(name, "rocolbase") == 0) convert = wrpPye_conv_py_to_clr_rocolbase;
    if (convert == nullptr) {
        PyErr_Format(PyExc_ValueError, "no protocol converter '%s'", name);
        return nullptr;
    }
    VariantArg target{-1, reinterpret_cast<void*>(1)};
    if (!convert(object, &target)) return nullptr;
    int kind = 0;
    const char* what = target.value == nullptr                      ? nullptr
                       : target.value == object                     ? "object"
                       : fn_is_any_module_clr_instance(object, &kind) &&
                               target.value == clr_handle(object)   ? "handle"
                                                                    : "other";
    return Py_BuildValue("(iz)", target.kind, what);
}

}  // namespace

PyMethodDef probe_protocol_methods[] = {
    {"lend_buffer", probe_lend_buffer, METH_VARARGS, nullptr},
    {"convert_protocol", probe_convert_protocol, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
