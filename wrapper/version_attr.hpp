// The module version attribute type: VERSION and _BACKWARD_COMPATIBILITY_THRESHOLD.
#pragma once

#include "python.hpp"

struct PyShVersionObject {
    PyObject_HEAD
    int major;
    int minor;
    int patch;
    int sub;
    PyObject* view;  // the dotted text, owned
};

// The module's own _ModuleVersionType; tp_name is "<module>._ModuleVersionType" and is fixed by the
// first call.
PyTypeObject* PyShVersionAttr_GetType(const char* type_name);

PyObject* PyShVersionAttr_Create(int major, int minor, int patch, int sub, const char* text);
// -1 when ref is lower than the object's version, 1 when higher, 0 when equal.
int PyShVersionAttr_Compare(const int ref[4], PyObject* version);
// The stored text, borrowed.
PyObject* PyShVersionAttr_GetView(PyObject* version);
// True when the object is a version record of some module's _ModuleVersionType (every module has
// its own type of the same layout), so that its fields may be read.
bool PyShVersionAttr_IsVersionRecord(PyObject* object);

struct PyShModuleVersion {
    int numbers[4];
    const char* text;
};

// Adds _ModuleVersionType (-1004), VERSION (-1001) and, when given, _BACKWARD_COMPATIBILITY_THRESHOLD
// (-1019) to the module; on failure raises the initialiser's error for the module and returns -1.
int PyShModule_AddVersionAttributes(PyObject* module, const char* module_name,
                                    const char* version_type_name,
                                    const PyShModuleVersion& version,
                                    const PyShModuleVersion* threshold);
