/*
 * Gives wrappers of managed objects their shared Python behaviour (release, equality, hash, text,
 * managed type) and decides whether a Python object is such a wrapper before its handle is read.
 * The slot bodies are templates over a host member function, and the class and struct flavours
 * differ only in the host call they plug in. The address of the deallocator doubles as the mark of
 * this module's wrappers, so recognition works only while their types keep one of the two
 * deallocators in tp_dealloc. Handle extraction builds on recognition and lends the handle: the
 * wrapper still owns it.
 */
#include "clr_object.hpp"

#include "exchange_host.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "object_host.hpp"

ClrTypeToPyConverter wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = nullptr;

void fn_free_clr_handle(void* handle) { ExchangeHost::get_instance()->free_instance(handle); }

namespace {

template <void (ExchangeHost::*Release)(void*) const>
void dealloc_wrapper(PyObject* self) {
    // A wrapper whose constructor never ran still holds null, so the host is called only when
    // there is a handle to release.
    if (void* handle = clr_handle(self)) {
        (ExchangeHost::get_instance()->*Release)(handle);
        set_clr_handle(self, nullptr);
    }
    Py_TYPE(self)->tp_free(self);
}

template <bool (ObjectHost::*Equals)(void*, void*) const>
PyObject* compare_handles(void* a, void* b, int op) {
    if (op != Py_EQ && op != Py_NE) Py_RETURN_NOTIMPLEMENTED;
    // Identical handles are equal without a managed call, which also settles the case of two null
    // handles.
    bool equal = a == b;
    if (!equal) {
        equal = (ObjectHost::get_instance()->*Equals)(a, b);
        // The bool cannot tell "not equal" from "failed", so a failure shows only in the Python
        // error state.
        if (PyErr_Occurred()) return nullptr;
    }
    // Serves both operators: for unequal handles and !=, equal is false and (op == Py_EQ) is
    // false, so the comparison gives True.
    return PyBool_FromLong(equal == (op == Py_EQ));
}

template <int32_t (ObjectHost::*Hash)(void*) const>
Py_hash_t hash_handle(PyObject* self) {
    const Py_hash_t hash = (ObjectHost::get_instance()->*Hash)(clr_handle(self));
    if (PyErr_Occurred()) return -1;
    // CPython reserves -1 for "an exception is set", so a genuine managed hash of -1 is moved to
    // -2.
    return hash == -1 ? -2 : hash;
}

// The managed string form; an error pending on entry survives the call unchanged (a new one is
// reported through the unraisable hook).
template <int32_t (ObjectHost::*ToString)(void*, PyObject**) const>
PyObject* represent(PyObject* self) {
    PyObject *kept_type, *kept_value, *kept_traceback;
    // The pending error is set aside so that the PyErr_Occurred() tests below see only an error
    // raised by this call.
    PyErr_Fetch(&kept_type, &kept_value, &kept_traceback);
    const bool had_error = kept_type != nullptr;

    PyObject* text = nullptr;
    if ((ObjectHost::get_instance()->*ToString)(clr_handle(self), &text) != 1 || text == nullptr) {
        // The generic text stands in only when the host gave no string and raised nothing; a
        // raised exception yields null instead.
        text = PyErr_Occurred() ? nullptr
                                : PyUnicode_FromFormat("<%s object at %p>", Py_TYPE(self)->tp_name, self);
    }
    if (had_error) {
        // Reporting the new error also clears it. Without this, PyErr_Restore would drop it
        // silently in favour of the older one.
        if (PyErr_Occurred()) PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
        PyErr_Restore(kept_type, kept_value, kept_traceback);
    }
    return text;
}

template <int32_t (ObjectHost::*GetType)(void*, void**) const>
PyObject* get_managed_type(PyObject* self) {
    void* type_handle = nullptr;
    const int32_t found = (ObjectHost::get_instance()->*GetType)(clr_handle(self), &type_handle);
    if (found == 0 && PyErr_Occurred()) return nullptr;
    if (wrpPyl_convcaps_clr_to_py_C08ECFAB_Type == nullptr) {
        // Without a converter nobody takes the type handle over, so it has to be released here.
        if (type_handle != nullptr) fn_free_clr_handle(type_handle);
        PyErr_SetString(PyExc_TypeError, "the managed Type wrapper is not available");
        return nullptr;
    }
    return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(type_handle);
}

}  // namespace

void wrapClrObject_tp_dealloc(PyObject* self) { dealloc_wrapper<&ExchangeHost::free_instance>(self); }
void wrapClrStruct_tp_dealloc(PyObject* self) { dealloc_wrapper<&ExchangeHost::free_struct>(self); }

// Takes the two raw handles, not the Python objects, so the caller must have recognised and
// unpacked both operands.
PyObject* wrapClrObject_tp_richcompare(void* a, void* b, int op) {
    return compare_handles<&ObjectHost::equals_of_obj>(a, b, op);
}
PyObject* wrapClrStruct_tp_richcompare(void* a, void* b, int op) {
    return compare_handles<&ObjectHost::equals_of_stc>(a, b, op);
}

Py_hash_t wrapClrObject_hash(PyObject* self) { return hash_handle<&ObjectHost::get_hash_code_of_obj>(self); }
Py_hash_t wrapClrStruct_hash(PyObject* self) { return hash_handle<&ObjectHost::get_hash_code_of_stc>(self); }

PyObject* wrapClrObject_str(PyObject* self) { return represent<&ObjectHost::to_string_of_obj>(self); }
PyObject* wrapClrStruct_str(PyObject* self) { return represent<&ObjectHost::to_string_of_stc>(self); }

PyObject* wrapClrObject_get_type(PyObject* self, PyObject*) {
    return get_managed_type<&ObjectHost::get_obj_type>(self);
}
PyObject* wrapClrStruct_get_type(PyObject* self, PyObject*) {
    return get_managed_type<&ObjectHost::get_stc_type>(self);
}

int wrapClrObject_tp_init_fault(PyObject*, PyObject*, PyObject*) {
    PyErr_SetString(PyExc_TypeError, "type has no available constructor");
    return -1;
}

bool fn_is_this_module_clr_object(PyObject* object) {
    return Py_TYPE(object)->tp_dealloc == wrapClrObject_tp_dealloc;
}

bool fn_is_this_module_clr_instance(PyObject* object, int* kind) {
    const destructor dealloc = Py_TYPE(object)->tp_dealloc;
    if (dealloc == wrapClrObject_tp_dealloc) {
        *kind = 0;
        return true;
    }
    if (dealloc == wrapClrStruct_tp_dealloc) {
        *kind = 1;
        return true;
    }
    return false;
}

bool fn_is_any_module_clr_instance(PyObject* object, int* kind) {
    if (fn_is_this_module_clr_instance(object, kind)) return true;
    // Another module's wrapper types are static types with the wrapper layout; a class written in
    // Python that sets the marker has neither, and its memory must never be read as a handle.
    const PyTypeObject* type = Py_TYPE(object);
    if ((type->tp_flags & Py_TPFLAGS_HEAPTYPE) != 0 ||
        type->tp_basicsize < static_cast<Py_ssize_t>(sizeof(PyClrObject)) || type->tp_itemsize != 0) {
        return false;
    }
    return fn_is_instance_has_host_markattr(object, kind);
}

bool PyShlObject_HasLength(PyObject* object) {
    const PyTypeObject* type = Py_TYPE(object);
    return (type->tp_as_sequence != nullptr && type->tp_as_sequence->sq_length != nullptr) ||
           (type->tp_as_mapping != nullptr && type->tp_as_mapping->mp_length != nullptr);
}

// Mirrors what iter() accepts: an iterator slot, or the sequence protocol, which iterates by index
// from 0.
bool PyShlObject_HasIter(PyObject* object) {
    return Py_TYPE(object)->tp_iter != nullptr || PySequence_Check(object);
}

int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** handle) {
    int kind;
    // Struct wrappers are refused here, because the bare handle leaves no place to tell the caller
    // its kind.
    if (!fn_is_any_module_clr_instance(object, &kind) || kind != 0) return 0;
    *handle = clr_handle(object);
    return 1;
}

int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* target) {
    int kind;
    if (!fn_is_any_module_clr_instance(object, &kind)) return 0;
    target->kind = kind;
    target->value = clr_handle(object);
    return 1;
}

// None becomes a null value and kind is left as the caller set it; other objects must be wrappers.
int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* target) {
    if (object == Py_None) {
        target->value = nullptr;
        return 1;
    }
    return fn_conv_py_obj_to_clr_gen_not_null_handle(object, target);
}
