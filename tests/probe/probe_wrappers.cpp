// Wrappers of this module's two kinds, for the tests of the variant and typed-object paths:
// EchoObject is a class wrapper (the class deallocation slot), EchoStruct a struct wrapper. Both are
// registered under managed type names, so that the typed-object callbacks find them.
#include "clr_object.hpp"
#include "type_registry.hpp"
#include "probe_groups.hpp"

namespace {

struct WrapperKind {
    const char* python_name;
    const char16_t* managed_name;
    destructor dealloc;
    hashfunc hash;
    reprfunc str;
    richcmpfunc compare;
};

// Equality of two wrappers of one type through the object host; anything else NotImplemented.
template <PyObject* (*Compare)(void*, void*, int)>
PyObject* compare_wrappers(PyObject* self, PyObject* other, int op) {
    if (Py_TYPE(other) != Py_TYPE(self)) Py_RETURN_NOTIMPLEMENTED;
    return Compare(clr_handle(self), clr_handle(other), op);
}

const WrapperKind kKinds[] = {
    {"_brevon_probe.EchoObject", u"Brevon.Tamblo.Testing.EchoObject", wrapClrObject_tp_dealloc,
     wrapClrObject_hash, wrapClrObject_str, compare_wrappers<wrapClrObject_tp_richcompare>},
    {"_brevon_probe.EchoStruct", u"Brevon.Tamblo.Testing.EchoStruct", wrapClrStruct_tp_dealloc,
     wrapClrStruct_hash, wrapClrStruct_str, compare_wrappers<wrapClrStruct_tp_richcompare>},
};

PyTypeObject g_types[] = {{PyVarObject_HEAD_INIT(nullptr, 0)}, {PyVarObject_HEAD_INIT(nullptr, 0)}};
static_assert(sizeof(g_types) / sizeof(g_types[0]) == sizeof(kKinds) / sizeof(kKinds[0]));

// Readies both types and registers them on first use (on the thread that imported the module, as
// the registry wants); the types cannot be instantiated from Python.
bool ready_types() {
    for (std::size_t i = 0; i < sizeof(kKinds) / sizeof(kKinds[0]); ++i) {
        PyTypeObject& type = g_types[i];
        if (type.tp_name != nullptr) continue;
        const WrapperKind& kind = kKinds[i];
        type.tp_name = kind.python_name;
        type.tp_basicsize = sizeof(PyClrObject);
        type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;
        type.tp_dealloc = kind.dealloc;
        type.tp_hash = kind.hash;
        type.tp_str = kind.str;
        type.tp_richcompare = kind.compare;
        if (PyType_Ready(&type) < 0) {
            type.tp_name = nullptr;
            return false;
        }
        PyWrpTypesMap::get_instance().add(kind.managed_name, &type);
    }
    return true;
}

// wrap(handle, struct=False): a new wrapper owning the handle (0 makes one without a handle).
PyObject* probe_wrap(PyObject*, PyObject* args) {
    PyObject* number;
    int as_struct = 0;
    if (!PyArg_ParseTuple(args, "O|p", &number, &as_struct)) return nullptr;
    void* handle = number == Py_None ? nullptr : PyLong_AsVoidPtr(number);
    if (handle == nullptr && PyErr_Occurred()) return nullptr;
    if (!ready_types()) return nullptr;
    return fn_py_clr_type_generic_new(handle, &g_types[as_struct ? 1 : 0]);
}

// wrapper_types() -> (EchoObject, EchoStruct)
PyObject* probe_wrapper_types(PyObject*, PyObject*) {
    if (!ready_types()) return nullptr;
    return Py_BuildValue("(OO)", &g_types[0], &g_types[1]);
}

}  // namespace

PyMethodDef probe_wrapper_methods[] = {
    {"wrap", probe_wrap, METH_VARARGS, nullptr},
    {"wrapper_types", probe_wrapper_types, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
