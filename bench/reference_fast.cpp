// _brevon_bench_fast: reference (a), the limit of this design. A minimal hand-written CPython type
// that calls the same stand-in entries as _brevon_bench.Target with the same records, through the
// fastest forms CPython offers: vectorcall for the constructor, METH_FASTCALL for the methods, a
// getset slot for the property, and the overload decided by type checks instead of failed parses.
// It also offers entry_loop(), which calls one entry in a C loop: the floor under every binding,
// and Vector3, the reference for the 3D module's vector (reference_vector.cpp).
#include <chrono>
#include <cstring>
#include <string>

#include "convert_numbers.hpp"
#include "reference_entries.hpp"
#include "reference_vector.hpp"

namespace {

// Each object owns one managed instance: construct() stores its handle and target_dealloc() gives
// it back through free_instance.
struct FastTarget {
    PyObject_HEAD
    void* handle;
};

void* handle_of(PyObject* self) { return reinterpret_cast<FastTarget*>(self)->handle; }

// The methods learn of a managed failure only from the pending Python error, so this runs right
// after the entry call; returning None with an error still set would make the interpreter raise
// SystemError.
PyObject* none_unless_error() {
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// The one argument of a method, given by position or by its keyword; null with TypeError.
PyObject* one_argument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames,
                       const char* keyword, const char* method) {
    // nargs counts positional values only, and keyword values follow them in args. For
    // pick(value=7), nargs is 0, kwnames is ('value',) and args[0] is 7, so both accepted forms
    // return args[0], a reference borrowed from the caller.
    const Py_ssize_t nkw = kwnames != nullptr ? PyTuple_GET_SIZE(kwnames) : 0;
    if (nargs == 1 && nkw == 0) return args[0];
    if (nargs == 0 && nkw == 1 &&
        PyUnicode_CompareWithASCIIString(PyTuple_GET_ITEM(kwnames, 0), keyword) == 0) {
        return args[0];
    }
    PyErr_Format(PyExc_TypeError, "%s() takes exactly one argument (%s)", method, keyword);
    return nullptr;
}

// Creates the managed instance before the Python object, so until the handle is stored in self
// each failure path has to free it here; target_dealloc() would never see it.
PyObject* construct(PyTypeObject* type) {
    void* handle = reference_entries().construct();
    if (PyErr_Occurred()) {
        if (handle != nullptr) reference_entries().free_instance(handle);
        return nullptr;
    }
    PyObject* self = type->tp_alloc(type, 0);
    if (self == nullptr) {
        reference_entries().free_instance(handle);
        return nullptr;
    }
    reinterpret_cast<FastTarget*>(self)->handle = handle;
    return self;
}

// Serves the plain call Target(). nargsf may carry a flag bit beside the count, so the count is
// read through PyVectorcall_NARGS.
PyObject* target_vectorcall(PyObject* type, PyObject* const*, size_t nargsf, PyObject* kwnames) {
    if (PyVectorcall_NARGS(nargsf) != 0 || (kwnames != nullptr && PyTuple_GET_SIZE(kwnames) != 0)) {
        PyErr_SetString(PyExc_TypeError, "Target() takes no arguments");
        return nullptr;
    }
    return construct(reinterpret_cast<PyTypeObject*>(type));
}

// Covers Target.__new__(Target), which goes through tp_new and not the vectorcall slot; the same
// argument check leads to the same construct().
PyObject* target_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    if (PyTuple_GET_SIZE(args) != 0 || (kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0)) {
        PyErr_SetString(PyExc_TypeError, "Target() takes no arguments");
        return nullptr;
    }
    return construct(type);
}

void target_dealloc(PyObject* self) {
    if (void* handle = handle_of(self)) reference_entries().free_instance(handle);
    Py_TYPE(self)->tp_free(self);
}

PyObject* target_touch(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* text = one_argument(args, nargs, kwnames, "text", "touch");
    if (text == nullptr) return nullptr;
    PyStringArg record{-1, 1, nullptr};
    if (!lend_string(text, &record)) return nullptr;
    reference_entries().touch(handle_of(self), &record);
    return none_unless_error();
}

// The overloads in the generated order, (int32), (bool), (str): the first whose converter accepts
// the value decides. The int32 converter refuses bool, str and None, so those are decided by type.
PyObject* target_pick(PyObject* self, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyObject* value = one_argument(args, nargs, kwnames, "value", "pick");
    if (value == nullptr) return nullptr;
    const ReferenceEntries& entries = reference_entries();
    // pick('a') and pick(None) go to pick_str, pick(True) to pick_bool and pick(7) to pick_int32.
    // Whatever else arrives is left to the int32 converter, whose refusal ends the call.
    if (PyUnicode_Check(value) || value == Py_None) {
        PyStringArg record{-1, 1, nullptr};
        if (!lend_string(value, &record)) return nullptr;
        entries.pick_str(handle_of(self), &record);
    } else if (PyBool_Check(value)) {
        entries.pick_bool(handle_of(self), value == Py_True);
    } else {
        int32_t number = 0;
        if (!fn_conv_py_long_to_clr_int32(value, &number)) return nullptr;
        entries.pick_int32(handle_of(self), number);
    }
    return none_unless_error();
}

PyObject* target_get_flag(PyObject* self, void*) {
    const bool flag = reference_entries().get_flag(handle_of(self));
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(flag);
}

int target_set_flag(PyObject* self, PyObject* value, void*) {
    // Python passes null for del target.flag, which is refused like a non-bool; flag = 1 raises
    // TypeError too, since 1 is an int and not a bool.
    if (value == nullptr || !PyBool_Check(value)) {
        PyErr_SetString(PyExc_TypeError, "flag takes a bool");
        return -1;
    }
    reference_entries().set_flag(handle_of(self), value == Py_True);
    return PyErr_Occurred() ? -1 : 0;
}

PyMethodDef g_target_methods[] = {
    {"touch", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(target_touch)),
     METH_FASTCALL | METH_KEYWORDS, nullptr},
    {"pick", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(target_pick)),
     METH_FASTCALL | METH_KEYWORDS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef g_target_getset[] = {
    {"flag", target_get_flag, target_set_flag, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Py_TPFLAGS_BASETYPE is left out, so Python code cannot subclass Target and its objects keep
// exactly the FastTarget layout.
PyTypeObject g_target_type = [] {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "_brevon_bench_fast.Target";
    type.tp_basicsize = sizeof(FastTarget);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = target_dealloc;
    type.tp_methods = g_target_methods;
    type.tp_getset = g_target_getset;
    type.tp_new = target_new;
    type.tp_vectorcall = target_vectorcall;
    return type;
}();

// ---- entry_loop(operation, count): the seconds `count` calls of one entry take from C -------------

template <typename Call>
double time_calls(long count, Call call) {
    // The steady clock never runs backwards, so the result cannot be negative, even for a count of
    // 0 or less, which makes no calls; entry_loop() relies on this for its -1 marker.
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) call();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

PyObject* entry_loop(PyObject*, PyObject* const* args, Py_ssize_t nargs) {
    const char* operation = nullptr;
    long count = 0;
    // nargs is tested first, so args is read only when both values are there. PyLong_AsLong gives
    // -1 for a failure and for a real -1; only the pending error tells them apart.
    if (nargs != 2 || (operation = PyUnicode_AsUTF8(args[0])) == nullptr ||
        ((count = PyLong_AsLong(args[1])) == -1 && PyErr_Occurred())) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "entry_loop(operation, count)");
        return nullptr;
    }
    const ReferenceEntries& e = reference_entries();
    void* const handle = e.construct();
    if (PyErr_Occurred()) return nullptr;
    static const char kText[] = "hello";
    // sizeof counts the terminating zero, so the length is 6 - 1 = 5. The record is built once and
    // reused, which keeps string conversion out of the touch and pick timings.
    PyStringArg text{static_cast<int32_t>(sizeof kText - 1), 1, kText};
    double seconds = -1;
    if (std::strcmp(operation, "flag_get") == 0) {
        seconds = time_calls(count, [&] { (void)e.get_flag(handle); });
    } else if (std::strcmp(operation, "flag_set") == 0) {
        seconds = time_calls(count, [&] { e.set_flag(handle, true); });
    } else if (std::strcmp(operation, "touch") == 0) {
        seconds = time_calls(count, [&] { e.touch(handle, &text); });
    } else if (std::strcmp(operation, "pick") == 0) {
        seconds = time_calls(count, [&] { e.pick_str(handle, &text); });
    } else if (std::strcmp(operation, "ctor") == 0) {
        seconds = time_calls(count, [&] { e.free_instance(e.construct()); });
    }
    // Freed before the checks below, so that neither an unknown operation nor a pending error
    // keeps the instance.
    e.free_instance(handle);
    if (seconds < 0) {
        PyErr_Format(PyExc_ValueError, "unknown operation '%s'", operation);
        return nullptr;
    }
    // The loops do not test for errors between calls; one still pending surfaces here and the
    // measured time is dropped.
    if (PyErr_Occurred()) return nullptr;
    return PyFloat_FromDouble(seconds);
}

PyMethodDef g_module_methods[] = {
    {"entry_loop", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry_loop)),
     METH_FASTCALL, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef g_module = {
    PyModuleDef_HEAD_INIT, "_brevon_bench_fast", nullptr, -1, g_module_methods,
    nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__brevon_bench_fast() {
    PyObject* generated = PyImport_ImportModule("_brevon_bench");
    if (generated == nullptr) return nullptr;
    Py_DECREF(generated);
    const std::string failure = bind_reference_entries();
    if (!failure.empty()) {
        PyErr_SetString(PyExc_ImportError, failure.c_str());
        return nullptr;
    }
    // Fills in the inherited slots, among them the tp_alloc that construct() calls, so it must
    // come before any instance is made.
    if (PyType_Ready(&g_target_type) < 0) return nullptr;
    PyObject* module = PyModule_Create(&g_module);
    if (module == nullptr) return nullptr;
    // PyModule_AddObject takes over a reference only when it succeeds, so one is added first and
    // dropped by hand on failure.
    Py_INCREF(&g_target_type);
    if (PyModule_AddObject(module, "Target", reinterpret_cast<PyObject*>(&g_target_type)) < 0) {
        Py_DECREF(&g_target_type);
        Py_DECREF(module);
        return nullptr;
    }
    if (add_reference_vector(module) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
