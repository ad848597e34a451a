// Member descriptors and method objects of wrapped managed types: static fields that read the same
// through the class and an instance, static methods, instance methods and mixed methods (static on
// the class, bound on an instance), and the method object that all of them hand out.
//
// Every module links its own copy of the core library, so each has its own five types, named after
// the module ("brevon.quorvel._FieldDescrType"). PyShDescr_ReadyTypes names and readies them; it
// runs before anything creates a descriptor or a method object.
#pragma once

#include "python.hpp"

// Called with (method object, positional tuple, keyword dictionary or NULL).
struct PyShCMethodObject;
using PyShCMethodCall = PyObject* (*)(PyShCMethodObject* method, PyObject* args, PyObject* kwargs);

// _FieldDescrType: a static field or property; the definition's getter is called with a NULL object.
struct PyShFieldDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;             // strong reference
    const PyGetSetDef* definition;   // static record of the generated code
};

// _MixMethodDescrType: the prebuilt class-access method object on the class, a bound method made
// from the instance definition on an instance.
struct PyShMixMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    PyObject* class_method;                    // _MethodObjectType, owned
    const PyMethodDef* instance_definition;
};

// _InstanceMethodDescrType: a new method object per read, bound on an instance, unbound on the class.
struct PyShInstanceMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    const PyMethodDef* definition;
};

// _StaticMethodDescrType: the same prebuilt method object through the class and any instance.
struct PyShStaticMethodDescrObject {
    PyObject_HEAD
    PyTypeObject* owner;
    const PyMethodDef* definition;
    PyObject* method;  // _MethodObjectType, owned
};

// _MethodObjectType. Linked (bound to an object, or static) or unbound (the first positional
// argument is the object); the call function is chosen once, from the definition's flags. A
// METH_FASTCALL definition is called through `vectorcall` (NULL for the other definitions, which
// the tuple call serves).
struct PyShCMethodObject {
    PyObject_HEAD
    const PyMethodDef* definition;
    PyObject* self;         // bound object, owned; NULL when unbound or static
    PyObject* weakreflist;
    PyTypeObject* owner;    // strong reference
    PyShCMethodCall call;
    vectorcallfunc vectorcall;
};

// Names the five types "<module_name>._FieldDescrType", ... and readies them. The first call fixes
// the names; later calls only ready what is not ready yet. 0, or -1 with ImportError (-1015)
// naming the type that could not be readied.
int PyShDescr_ReadyTypes(const char* module_name);

// The two types that a module's root set-up publishes ("_FieldDescrType", "_MixMethodDescrType").
PyTypeObject* PyShDescr_GetFieldDescrType();
PyTypeObject* PyShDescr_GetMixMethodDescrType();
// The method-object type, published nowhere.
PyTypeObject* PyShCMethod_GetType();

// Each returns a new object, or NULL with an error set (SystemError when the types are not ready).
PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, const PyGetSetDef* definition);
PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, const PyMethodDef* definition);
PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, const PyMethodDef* definition);
PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, const PyMethodDef* class_definition,
                                   const PyMethodDef* instance_definition);
// bound: the object for a bound method, or NULL (a static definition is linked without one).
PyObject* PyShCMethod_New(PyTypeObject* owner, const PyMethodDef* definition, PyObject* bound);
