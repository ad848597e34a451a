/*
 * Caches three standard library classes, each in a static slot that cached_type fills on first
 * use. PyShStdType_IsInstance takes a getter, so the lookup happens inside the test.
 */
#include "standard_types.hpp"

#include "identifiers.hpp"
#include "module_helpers.hpp"

namespace {

PyObject* g_decimal = nullptr;
PyObject* g_decimal_tuple = nullptr;
PyObject* g_uuid = nullptr;

PyObject* cached_type(PyObject*& slot, const char* module_name, PyObject* attribute_name) {
    if (slot != nullptr) return slot;
    PyObject* type = PyShImport_ImportType(module_name, attribute_name);
    // The import runs Python code, which may have filled the slot meanwhile.
    if (slot == nullptr) {
        slot = type;
    } else if (type != nullptr) {
        // The class already in the slot stays, since callers may hold it as a borrowed pointer;
        // only the surplus reference goes.
        Py_DECREF(type);
    } else {
        // The slot holds a usable class, so this call succeeds and must not leave its own lookup's
        // error pending.
        PyErr_Clear();
    }
    return slot;
}

}  // namespace

PyObject* PyShStdType_Decimal() {
    return cached_type(g_decimal, "decimal", PyWrpIdTypeName_Decimal);
}

PyObject* PyShStdType_DecimalTuple() {
    return cached_type(g_decimal_tuple, "decimal", PyWrpIdTypeName_DecimalTuple);
}

PyObject* PyShStdType_Uuid() { return cached_type(g_uuid, "uuid", PyWrpIdTypeName_Uuid); }

int PyShStdType_IsInstance(PyObject* object, PyObject* (*standard_type)()) {
    PyObject* type = standard_type();
    if (type == nullptr) return -1;
    return PyObject_IsInstance(object, type);
}
