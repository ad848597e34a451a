// _brevon_bench_fast.Vector3: the hand-written reference for the 3D module's Vector3 struct wrapper.
// A minimal CPython type over the same managed entries of the 3D assembly that
// brevon.quorvel.utilities.Vector3 calls (the three-number constructor and the component getters),
// released through the assembly's exchange host as the generated struct slots release it. The
// constructor is a vectorcall taking three floats or ints, the components are getset slots.
#include "reference_vector.hpp"

#include "host_entries.hpp"
#include "host_table.hpp"
#include "utilities_entries.hpp"

namespace {

constexpr const char* kAssembly = "WrpInterop.Brevon.Quorvel";
constexpr const char* kVector3Class = "WrpNs_Brevon.WrpNs_Quorvel.WrpNs_Utilities.WrpCs_Vector3_361B67C0";
constexpr const char* kExchangeHostClass = "Brevon.Tamblo.Interop.ExchangeHost";

struct VectorEntries {
    brevon_entries_361B67C0::ctor_000_Vector3 construct = nullptr;
    brevon_entries_361B67C0::get_x get_x = nullptr;
    brevon_entries_361B67C0::get_y get_y = nullptr;
    brevon_entries_361B67C0::get_z get_z = nullptr;
    ExHost_FreeInstance release = nullptr;
} g_entries;

struct FastVector {
    PyObject_HEAD
    void* handle;
};

void* handle_of(PyObject* self) { return reinterpret_cast<FastVector*>(self)->handle; }

// A float, or an int that is not a bool, as the generated double converter takes it.
bool component(PyObject* value, double* out) {
    if (PyFloat_Check(value)) {
        *out = PyFloat_AS_DOUBLE(value);
        return true;
    }
    if (PyLong_Check(value) && !PyBool_Check(value)) {
        *out = PyLong_AsDouble(value);
        return !(*out == -1.0 && PyErr_Occurred());
    }
    PyErr_Format(PyExc_TypeError, "Vector3() takes numbers, not '%s'", Py_TYPE(value)->tp_name);
    return false;
}

PyObject* vector_vectorcall(PyObject* type, PyObject* const* args, size_t nargsf, PyObject* kwnames) {
    double xyz[3];
    if (PyVectorcall_NARGS(nargsf) != 3 || (kwnames != nullptr && PyTuple_GET_SIZE(kwnames) != 0)) {
        PyErr_SetString(PyExc_TypeError, "Vector3() takes three numbers");
        return nullptr;
    }
    for (int i = 0; i < 3; ++i) {
        if (!component(args[i], &xyz[i])) return nullptr;
    }
    void* handle = g_entries.construct(xyz[0], xyz[1], xyz[2]);
    if (PyErr_Occurred()) {
        if (handle != nullptr) g_entries.release(handle);
        return nullptr;
    }
    auto* made = reinterpret_cast<PyTypeObject*>(type);
    PyObject* self = made->tp_alloc(made, 0);
    if (self == nullptr) {
        g_entries.release(handle);
        return nullptr;
    }
    reinterpret_cast<FastVector*>(self)->handle = handle;
    return self;
}

PyObject* vector_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    if (kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0) {
        PyErr_SetString(PyExc_TypeError, "Vector3() takes three numbers");
        return nullptr;
    }
    return vector_vectorcall(reinterpret_cast<PyObject*>(type), &PyTuple_GET_ITEM(args, 0),
                             static_cast<size_t>(PyTuple_GET_SIZE(args)), nullptr);
}

void vector_dealloc(PyObject* self) {
    if (void* handle = handle_of(self)) g_entries.release(handle);
    Py_TYPE(self)->tp_free(self);
}

template <brevon_entries_361B67C0::get_x VectorEntries::*getter>
PyObject* vector_get(PyObject* self, void*) {
    const double value = (g_entries.*getter)(handle_of(self));
    if (PyErr_Occurred()) return nullptr;
    return PyFloat_FromDouble(value);
}

PyGetSetDef g_vector_getset[] = {
    {"x", vector_get<&VectorEntries::get_x>, nullptr, nullptr, nullptr},
    {"y", vector_get<&VectorEntries::get_y>, nullptr, nullptr, nullptr},
    {"z", vector_get<&VectorEntries::get_z>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject g_vector_type = [] {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = "_brevon_bench_fast.Vector3";
    type.tp_basicsize = sizeof(FastVector);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_dealloc = vector_dealloc;
    type.tp_getset = g_vector_getset;
    type.tp_new = vector_new;
    type.tp_vectorcall = vector_vectorcall;
    return type;
}();

}  // namespace

int add_reference_vector(PyObject* module) {
    // The 3D module starts its assembly's host first: its callbacks are the ones the entries raise through.
    PyObject* quorvel = PyImport_ImportModule("brevon.quorvel");
    if (quorvel == nullptr) return -1;
    Py_DECREF(quorvel);
    EntryBinder vector(kAssembly, kVector3Class);
    vector("ctor_000_Vector3", g_entries.construct)("get_x", g_entries.get_x)("get_y", g_entries.get_y)
        ("get_z", g_entries.get_z);
    EntryBinder exchange(kAssembly, kExchangeHostClass);
    exchange("FreeInstance", g_entries.release);
    if (vector.failed() || exchange.failed()) {
        PyErr_SetString(PyExc_ImportError, (vector.failed() ? vector.error() : exchange.error()).c_str());
        return -1;
    }
    if (PyType_Ready(&g_vector_type) < 0) return -1;
    Py_INCREF(&g_vector_type);
    if (PyModule_AddObject(module, "Vector3", reinterpret_cast<PyObject*>(&g_vector_type)) < 0) {
        Py_DECREF(&g_vector_type);
        return -1;
    }
    return 0;
}
