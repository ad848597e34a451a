/*
 * Implements the Python object that carries the outcome of a cast as a success flag and an item,
 * and the C function table through which other modules create and recognise it. PyShAddOn_Init
 * fills in the static type and adds it to the module before it publishes the table in a capsule,
 * so a module that gets the table finds the type set up. Both fields are owned references, set
 * once at creation and exposed without setters.
 */
#include "cast_result.hpp"

#include "cast_result_api.hpp"
#include "error_bridge.hpp"
#include "module_helpers.hpp"

namespace {

PyShCastOpResult* as_result(PyObject* object) { return reinterpret_cast<PyShCastOpResult*>(object); }

void cast_result_dealloc(PyObject* self) {
    // Untracking comes first so that the collector cannot visit the object while its fields are
    // being cleared.
    PyObject_GC_UnTrack(self);
    Py_CLEAR(as_result(self)->success);
    Py_CLEAR(as_result(self)->item);
    Py_TYPE(self)->tp_free(self);
}

int cast_result_traverse(PyObject* self, visitproc visit, void* arg) {
    Py_VISIT(as_result(self)->success);
    Py_VISIT(as_result(self)->item);
    return 0;
}

// An unhashable item makes the whole result unhashable, with the item's own error passed on.
Py_hash_t cast_result_hash(PyObject* self) {
    const Py_hash_t success_hash = PyObject_Hash(as_result(self)->success);
    if (success_hash == -1) return -1;
    const Py_hash_t item_hash = PyObject_Hash(as_result(self)->item);
    if (item_hash == -1) return -1;
    const Py_hash_t combined = success_hash ^ item_hash;
    // Python reserves -1 for a failed hash. For example, True hashes to 1 and the integer -2 to
    // -2; their XOR is -1, so -2 is returned instead.
    return combined == -1 ? -2 : combined;
}

PyObject* cast_result_str(PyObject* self) {
    return PyUnicode_FromFormat("%S:%S", as_result(self)->success, as_result(self)->item);
}

PyTypeObject g_cast_result_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

PyObject* cast_result_richcompare(PyObject* self, PyObject* other, int op) {
    if ((op != Py_EQ && op != Py_NE) || Py_TYPE(self) != &g_cast_result_type ||
        Py_TYPE(other) != &g_cast_result_type) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    // The flags are compared with the caller's operator, so under Py_NE a 1 means that they
    // differ. For (True, 5) != (False, None) this gives 1 and the answer is True without looking
    // at the items; for (True, 5) != (True, 6) it gives 0 and the items decide.
    const int same_success =
        PyObject_RichCompareBool(as_result(self)->success, as_result(other)->success, op);
    if (same_success < 0) return nullptr;
    if (op == Py_EQ && !same_success) Py_RETURN_FALSE;
    if (op == Py_NE && same_success) Py_RETURN_TRUE;
    return PyObject_RichCompare(as_result(self)->item, as_result(other)->item, op);
}

PyObject* cast_result_get_success(PyObject* self, void*) {
    return Py_NewRef(as_result(self)->success);
}

PyObject* cast_result_get_item(PyObject* self, void*) { return Py_NewRef(as_result(self)->item); }

PyGetSetDef g_cast_result_getset[] = {
    {"success", cast_result_get_success, nullptr,
     "represents the success of a 'cast' operation", nullptr},
    {"item", cast_result_get_item, nullptr, "resulting object of a 'cast' operation", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyTypeObject* cast_result_type() {
    // A null name means the static type has not been filled in yet, so later calls return it
    // untouched.
    if (g_cast_result_type.tp_name == nullptr) {
        g_cast_result_type.tp_name = "brevon.vacuon._CastOpResultType";
        g_cast_result_type.tp_doc = "Representation of a 'cast' operation result";
        g_cast_result_type.tp_basicsize = sizeof(PyShCastOpResult);
        g_cast_result_type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC |
                                     Py_TPFLAGS_DISALLOW_INSTANTIATION;
        g_cast_result_type.tp_dealloc = cast_result_dealloc;
        g_cast_result_type.tp_traverse = cast_result_traverse;
        g_cast_result_type.tp_hash = cast_result_hash;
        g_cast_result_type.tp_str = cast_result_str;
        g_cast_result_type.tp_richcompare = cast_result_richcompare;
        g_cast_result_type.tp_getset = g_cast_result_getset;
    }
    return &g_cast_result_type;
}

const PyShCastOpResultApi g_cast_result_api = {PyShCastOpResult_New, PyShCastOpResult_IsType};

}  // namespace

PyObject* PyShCastOpResult_New(int success, PyObject* item) {
    auto* result = PyObject_GC_New(PyShCastOpResult, &g_cast_result_type);
    if (result == nullptr) return nullptr;
    result->success = Py_NewRef(success ? Py_True : Py_False);
    // A failed cast holds None even if an item was passed, and so does a successful one with a
    // null item. The caller keeps its own reference to the item.
    result->item = Py_NewRef(success && item != nullptr ? item : Py_None);
    // Tracking waits until both fields are set, because PyObject_GC_New leaves them uninitialised
    // and the collector may visit a tracked object at any time.
    PyObject_GC_Track(result);
    return reinterpret_cast<PyObject*>(result);
}

// An exact type test is enough, since the type lacks the base-type flag and cannot be subclassed.
int PyShCastOpResult_IsType(PyObject* object) { return Py_TYPE(object) == &g_cast_result_type; }

int PyShAddOn_Init(PyObject* module) {
    if (PyShModule_AddType(module, cast_result_type(), "_CastOpResultType") < 0) return -1;
    PyObject* capsule = PyCapsule_New(const_cast<PyShCastOpResultApi*>(&g_cast_result_api),
                                      kCastResultCapsuleName, nullptr);
    if (capsule == nullptr || PyModule_AddObject(module, "_C_APIF", capsule) < 0) {
        // PyModule_AddObject takes over the reference only when it succeeds, so on failure the
        // capsule is still ours to release; it may also be null here.
        Py_XDECREF(capsule);
        PyShlErr_ModuleInitializationInternalError(kInitAddCapsule, PyModule_GetName(module),
                                                   kCastResultCapsuleName);
        return -1;
    }
    return 0;
}
