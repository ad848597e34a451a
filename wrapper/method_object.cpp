// _MethodObjectType: the callable that the descriptors hand out. A linked method (bound to an
// object, or static) passes its object (NULL when static) to the function; an unbound one takes the
// object from the first positional argument and checks it against the owner type.
#include <cstddef>
#include <cstdint>

#include "descriptor_support.hpp"
#include "descriptors.hpp"

namespace {

// Only the object head is set here; PyShCMethod_GetType fills in the slots, taking a zero
// tp_basicsize as the sign that this is still to be done.
PyTypeObject g_method_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

const char* method_name(PyShCMethodObject* method) { return method->definition->ml_name; }

// An empty dictionary counts as no keywords, so a call with **{} is accepted.
bool has_keywords(PyObject* kwargs) { return kwargs != nullptr && PyDict_GET_SIZE(kwargs) != 0; }

PyObject* raise_no_keywords(PyShCMethodObject* method) {
    PyErr_Format(PyExc_TypeError, "%.200s() takes no keyword arguments", method_name(method));
    return nullptr;
}

PyObject* raise_takes_no_arguments(PyShCMethodObject* method, Py_ssize_t given) {
    PyErr_Format(PyExc_TypeError, "%.200s() takes no arguments (%zd given)", method_name(method),
                 given);
    return nullptr;
}

PyObject* raise_takes_one_argument(PyShCMethodObject* method, Py_ssize_t given) {
    PyErr_Format(PyExc_TypeError, "%.200s() takes exactly one argument (%zd given)",
                 method_name(method), given);
    return nullptr;
}

// The detour through void (*)() is the customary way to convert between function pointer types
// without a mismatch warning; the definition's function must really have the three-parameter
// signature.
PyCFunctionWithKeywords keywords_function(PyShCMethodObject* method) {
    return reinterpret_cast<PyCFunctionWithKeywords>(
        reinterpret_cast<void (*)()>(method->definition->ml_meth));
}

// Linked forms: the function gets the bound object (NULL for a static method).

PyObject* call_linked_no_arguments(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    // The count is tested before the keywords, so a call that is wrong in both ways reports the
    // count.
    if (given != 0) return raise_takes_no_arguments(method, given);
    if (has_keywords(kwargs)) return raise_no_keywords(method);
    // The function's second argument is the empty tuple here but null in the unbound form, so a
    // METH_NOARGS function must not rely on it.
    return method->definition->ml_meth(method->self, args);
}

PyObject* call_linked_one_argument(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    const Py_ssize_t given = PyTuple_GET_SIZE(args);
    if (given != 1) return raise_takes_one_argument(method, given);
    if (has_keywords(kwargs)) return raise_no_keywords(method);
    return method->definition->ml_meth(method->self, PyTuple_GET_ITEM(args, 0));
}

PyObject* call_linked_any_arguments(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    // Counts and keywords are left to the function itself, which receives kwargs as it came,
    // possibly null.
    return keywords_function(method)(method->self, args, kwargs);
}

// Unbound forms: item 0 of the arguments is the object; the counts exclude it.

// The object of an unbound call (borrowed), or NULL with TypeError.
PyObject* take_self(PyShCMethodObject* method, PyObject* args) {
    if (PyTuple_GET_SIZE(args) == 0) {
        PyErr_Format(PyExc_TypeError, "unbound method %.200s() needs a 'self' argument",
                     method_name(method));
        return nullptr;
    }
    PyObject* self = PyTuple_GET_ITEM(args, 0);
    // This check must come before the function runs, since the function is handed the object
    // without any further test here.
    if (!descriptor_support::check_applies(method_name(method), method->owner, self)) {
        return nullptr;
    }
    return self;
}

PyObject* call_unbound_no_arguments(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    PyObject* self = take_self(method, args);
    if (self == nullptr) return nullptr;
    // For the arguments (obj, 1, 2) this is 2, so the message matches what a bound call with the
    // same values would report.
    const Py_ssize_t given = PyTuple_GET_SIZE(args) - 1;
    if (given != 0) return raise_takes_no_arguments(method, given);
    if (has_keywords(kwargs)) return raise_no_keywords(method);
    return method->definition->ml_meth(self, nullptr);
}

PyObject* call_unbound_one_argument(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    PyObject* self = take_self(method, args);
    if (self == nullptr) return nullptr;
    const Py_ssize_t given = PyTuple_GET_SIZE(args) - 1;
    if (given != 1) return raise_takes_one_argument(method, given);
    if (has_keywords(kwargs)) return raise_no_keywords(method);
    return method->definition->ml_meth(self, PyTuple_GET_ITEM(args, 1));
}

PyObject* call_unbound_any_arguments(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    PyObject* self = take_self(method, args);
    if (self == nullptr) return nullptr;
    // Gives the function the same tuple a bound call would: (obj, 5) becomes (5,). The slice is a
    // new tuple that must outlive the call and is released afterwards, whether or not the call
    // succeeded.
    PyObject* rest = PyTuple_GetSlice(args, 1, PyTuple_GET_SIZE(args));
    if (rest == nullptr) return nullptr;
    PyObject* result = keywords_function(method)(self, rest, kwargs);
    Py_DECREF(rest);
    return result;
}

// Vector forms, for METH_FASTCALL | METH_KEYWORDS definitions.

bool is_vector_form(int flags) {
    // Both bits must be present: a plain non-zero test would also accept METH_VARARGS |
    // METH_KEYWORDS, whose function takes a tuple and a dictionary.
    return (flags & (METH_FASTCALL | METH_KEYWORDS)) == (METH_FASTCALL | METH_KEYWORDS);
}

using FastFunction = PyObject* (*)(PyObject* self, PyObject* const* args, Py_ssize_t nargs,
                                   PyObject* kwnames);

FastFunction fast_function(PyShCMethodObject* method) {
    return reinterpret_cast<FastFunction>(
        reinterpret_cast<void (*)()>(method->definition->ml_meth));
}

PyShCMethodObject* as_method(PyObject* object) {
    return reinterpret_cast<PyShCMethodObject*>(object);
}

PyObject* vectorcall_linked(PyObject* callable, PyObject* const* args, size_t nargsf,
                            PyObject* kwnames) {
    PyShCMethodObject* method = as_method(callable);
    // PyVectorcall_NARGS strips the flag bit that a caller may set in nargsf, leaving the
    // positional count; the keyword values follow the positional ones in args.
    return fast_function(method)(method->self, args, PyVectorcall_NARGS(nargsf), kwnames);
}

PyObject* vectorcall_unbound(PyObject* callable, PyObject* const* args, size_t nargsf,
                             PyObject* kwnames) {
    PyShCMethodObject* method = as_method(callable);
    const Py_ssize_t given = PyVectorcall_NARGS(nargsf);
    // Only positional arguments count, so an object passed by keyword does not serve as self, and
    // args[0] is not read as one.
    if (given == 0) {
        PyErr_Format(PyExc_TypeError, "unbound method %.200s() needs a 'self' argument",
                     method_name(method));
        return nullptr;
    }
    PyObject* self = args[0];
    if (!descriptor_support::check_applies(method_name(method), method->owner, self)) {
        return nullptr;
    }
    // Moving the array on by one and lowering the count by one keeps the keyword values in step:
    // with given 3, they start at args[3], which the function sees as item 2 of its array, right
    // after its 2 positional arguments.
    return fast_function(method)(self, args + 1, given - 1, kwnames);
}

// A tuple call of a vector form (PyObject_Call reaches the vector form itself; this serves a
// direct call of tp_call).
PyObject* call_through_vector(PyShCMethodObject* method, PyObject* args, PyObject* kwargs) {
    // Needs a non-null vectorcall field; that holds because PyShCMethod_New sets the field under
    // the same is_vector_form test that selects this function.
    return PyVectorcall_Call(reinterpret_cast<PyObject*>(method), args, kwargs);
}

PyShCMethodCall choose_call(int flags, bool linked) {
    // Tested first, and without regard to linked, because the vectorcall pointer already tells the
    // bound form from the unbound one.
    if (is_vector_form(flags)) return call_through_vector;
    if (flags & METH_NOARGS) return linked ? call_linked_no_arguments : call_unbound_no_arguments;
    if (flags & METH_O) return linked ? call_linked_one_argument : call_unbound_one_argument;
    // Whatever has none of the flags above ends here and is called with three parameters, so a
    // METH_VARARGS definition must supply a function that takes kwargs too.
    return linked ? call_linked_any_arguments : call_unbound_any_arguments;
}

void method_dealloc(PyObject* object) {
    PyShCMethodObject* method = as_method(object);
    // Untracking comes first so that a collection set off by the releases below cannot traverse a
    // half-dismantled object. Weak references are cleared while the fields are still intact. The
    // definition is not released: it is a plain pointer that must outlive the method object.
    PyObject_GC_UnTrack(object);
    if (method->weakreflist != nullptr) PyObject_ClearWeakRefs(object);
    Py_XDECREF(method->owner);
    Py_XDECREF(method->self);
    Py_TYPE(object)->tp_free(object);
}

// Reports both owned references, so the collector can find a cycle such as an object that stores
// its own bound method. The type sets no tp_clear, which leaves breaking the cycle to the other
// objects in it.
int method_traverse(PyObject* object, visitproc visit, void* arg) {
    PyShCMethodObject* method = as_method(object);
    Py_VISIT(method->owner);
    Py_VISIT(method->self);
    return 0;
}

PyObject* method_repr(PyObject* object) {
    PyShCMethodObject* method = as_method(object);
    // A static method has no object either, so it takes the second form, with the owner's name.
    if (method->self != nullptr) {
        return PyUnicode_FromFormat("<extension method %s of %s object at %p>", method_name(method),
                                    Py_TYPE(method->self)->tp_name, method->self);
    }
    return PyUnicode_FromFormat("<extension method %s of %s objects>", method_name(method),
                                method->owner->tp_name);
}

// The pointer rotated right by 4 bits (the low bits of an address carry little), -1 made -2.
Py_hash_t pointer_hash(const void* pointer) {
    const auto bits = reinterpret_cast<std::uintptr_t>(pointer);
    // With 64-bit pointers, 0x7f0012345670 becomes 0x7f001234567; the 4 bits shifted out return at
    // the top. The value -1 is avoided because a hash slot uses it to signal an error.
    const Py_hash_t hash =
        static_cast<Py_hash_t>((bits >> 4) | (bits << (8 * sizeof(std::uintptr_t) - 4)));
    return hash == -1 ? -2 : hash;
}

Py_hash_t method_hash(PyObject* object) {
    PyShCMethodObject* method = as_method(object);
    // Built from the same two pointers that method_richcompare compares, so equal methods hash
    // alike; a change to one needs the same change in the other. A null object contributes 0. Two
    // valid hashes can still combine to -1, hence the second correction below.
    const Py_hash_t hash = pointer_hash(method->self) ^
                           pointer_hash(reinterpret_cast<const void*>(method->definition->ml_meth));
    return hash == -1 ? -2 : hash;
}

PyObject* method_richcompare(PyObject* left, PyObject* right, int op) {
    // Ordering and foreign types are declined rather than answered, which lets Python try the
    // other operand; < between two methods then ends in TypeError.
    if ((op != Py_EQ && op != Py_NE) || !Py_IS_TYPE(left, &g_method_type) ||
        !Py_IS_TYPE(right, &g_method_type)) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    // Objects are compared by identity, so methods of two equal but distinct objects differ. The
    // owner takes no part.
    const bool equal = as_method(left)->self == as_method(right)->self &&
                       as_method(left)->definition->ml_meth == as_method(right)->definition->ml_meth;
    // For unequal methods and Py_NE both sides are false, so the result is True.
    return PyBool_FromLong(equal == (op == Py_EQ));
}

PyObject* method_call(PyObject* object, PyObject* args, PyObject* kwargs) {
    PyShCMethodObject* method = as_method(object);
    // The form was chosen when the object was made, so no flags are examined per call.
    return method->call(method, args, kwargs);
}

PyObject* method_get_doc(PyObject* object, void*) {
    return descriptor_support::doc_or_none(as_method(object)->definition->ml_doc);
}

PyGetSetDef g_method_getset[] = {
    {"__doc__", method_get_doc, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

PyTypeObject* PyShCMethod_GetType() {
    // The slots are filled once, on the first call; later calls return the same type untouched.
    // Readying it is left to the caller, and PyShCMethod_New refuses to work until that has
    // happened.
    if (g_method_type.tp_basicsize == 0) {
        g_method_type.tp_basicsize = sizeof(PyShCMethodObject);
        // Made only by PyShCMethod_New; not subclassable.
        g_method_type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC |
                                 Py_TPFLAGS_DISALLOW_INSTANTIATION | Py_TPFLAGS_HAVE_VECTORCALL;
        // Tells the interpreter where each object keeps its own vector function; where that field
        // is null, a call goes through tp_call instead.
        g_method_type.tp_vectorcall_offset = offsetof(PyShCMethodObject, vectorcall);
        g_method_type.tp_dealloc = method_dealloc;
        g_method_type.tp_traverse = method_traverse;
        g_method_type.tp_repr = method_repr;
        g_method_type.tp_hash = method_hash;
        g_method_type.tp_call = method_call;
        g_method_type.tp_richcompare = method_richcompare;
        g_method_type.tp_weaklistoffset = offsetof(PyShCMethodObject, weakreflist);
        g_method_type.tp_getset = g_method_getset;
    }
    return &g_method_type;
}

PyObject* PyShCMethod_New(PyTypeObject* owner, const PyMethodDef* definition, PyObject* bound) {
    // Without this check, objects could be allocated from a type whose inherited slots, tp_free
    // among them, are not yet filled in.
    if (!PyType_HasFeature(&g_method_type, Py_TPFLAGS_READY)) {
        PyErr_SetString(PyExc_SystemError, "the method-object type of this module is not ready");
        return nullptr;
    }
    // The allocation leaves the fields below the object head uninitialised, so each must be
    // assigned before the object is tracked or released.
    PyShCMethodObject* method = PyObject_GC_New(PyShCMethodObject, &g_method_type);
    if (method == nullptr) return nullptr;
    // A null bound means unbound only for a non-static definition; a static one is linked even
    // then, so its first argument is not taken as the object.
    const bool linked = bound != nullptr || (definition->ml_flags & METH_STATIC) != 0;
    method->definition = definition;
    // A static method keeps no object even when one is offered.
    method->self = (definition->ml_flags & METH_STATIC) != 0 ? nullptr : Py_XNewRef(bound);
    method->weakreflist = nullptr;
    // The strong reference keeps the type alive for the self check and the repr, even if the
    // descriptor that handed out this method goes away; owner must not be null.
    method->owner = reinterpret_cast<PyTypeObject*>(Py_NewRef(owner));
    // Both call paths are fixed from the same flags and the same linked value, so a tuple call and
    // a vector call treat the object alike.
    method->call = choose_call(definition->ml_flags, linked);
    method->vectorcall = !is_vector_form(definition->ml_flags) ? nullptr
                         : linked                                ? vectorcall_linked
                                                                 : vectorcall_unbound;
    // Comes last because the collector may traverse the object from here on and would follow unset
    // pointers.
    PyObject_GC_Track(method);
    return reinterpret_cast<PyObject*>(method);
}
