/*
 * Turns Python arguments that are not plain values into records for managed calls, and carries
 * by-reference results back into Python lists. The inward converters store borrowed pointers or a
 * wrapper's handle and take no reference, so the caller has to keep the arguments alive while a
 * record is in use. The outward functions consume the values they are given:
 * fn_push_parbyref_outvalue writes one value into one list, and the two wrp_ functions above it
 * use it to write several and release what remains on an error.
 */
#include "convert_variant.hpp"

#include <datetime.h>

#include "clr_object.hpp"
#include "standard_types.hpp"

namespace {

// The datetime C interface of this translation unit (the header's pointer is per file).
bool datetime_api_ready() {
    if (PyDateTimeAPI == nullptr) PyDateTime_IMPORT;
    return PyDateTimeAPI != nullptr;
}

// The kind of a Python value that managed code reads through the callbacks, or -1 with an error
// (a failed standard-type lookup), or 0 for "not a value kind".
int value_kind(PyObject* object) {
    // The order of the tests matters where one Python type derives from another: True is also an
    // int, so bool is tested before int.
    if (object == Py_None) return kVariantNone;
    if (PyBool_Check(object)) return kVariantBool;
    if (PyLong_Check(object)) return kVariantInt;
    if (PyFloat_Check(object)) return kVariantFloat;
    const int is_tuple = PyShStdType_IsInstance(object, PyShStdType_DecimalTuple);
    // A nonzero answer covers both a match and a failed lookup; the sign tells them apart.
    if (is_tuple != 0) return is_tuple < 0 ? -1 : kVariantDecimalTuple;
    const int is_decimal = PyShStdType_IsInstance(object, PyShStdType_Decimal);
    if (is_decimal != 0) return is_decimal < 0 ? -1 : kVariantDecimal;
    const int is_uuid = PyShStdType_IsInstance(object, PyShStdType_Uuid);
    if (is_uuid != 0) return is_uuid < 0 ? -1 : kVariantUuid;
    if (!datetime_api_ready()) return -1;
    if (PyDelta_Check(object)) return kVariantTimeDelta;
    // A datetime is also a date, so testing date first would lose its time of day.
    if (PyDateTime_Check(object)) return kVariantDateTime;
    if (PyDate_Check(object)) return kVariantDate;
    if (PyTime_Check(object)) return kVariantTime;
    if (PyUnicode_Check(object)) return kVariantStr;
    if ((PyBytes_Check(object) || PyByteArray_Check(object) || PyMemoryView_Check(object)) &&
        PyObject_CheckBuffer(object)) {
        return kVariantBytes;
    }
    // Only exact lists and tuples count; a subclass falls through to 0 and is then tried as a
    // managed object.
    if (PyList_CheckExact(object)) return kVariantList;
    if (PyTuple_CheckExact(object)) return kVariantTuple;
    return 0;
}

}  // namespace

int fn_conv_py_variant_to_clr_variant(PyObject* object, VariantArg* target) {
    target->value = object;
    const int kind = value_kind(object);
    if (kind < 0) return 0;
    // None is recognised by identity as well, so it is accepted even if its kind is 0, the answer
    // that otherwise means "not a value kind".
    if (kind > 0 || object == Py_None) {
        target->kind = kind;
        return 1;
    }
    int flavour = 0;
    // A managed wrapper without a handle ends in the TypeError below, like any unknown object.
    if (fn_is_any_module_clr_instance(object, &flavour) && clr_handle(object) != nullptr) {
        target->kind = flavour == 0 ? kVariantClass : kVariantStruct;
        target->value = clr_handle(object);
        return 1;
    }
    PyErr_SetString(PyExc_TypeError, "unknown variant type");
    return 0;
}

int fn_py_unknown_to_clr_unknown(PyObject* wrapper, void** handle) {
    *handle = clr_handle(wrapper);
    return 1;
}

PyObject* fn_py_return_none() { Py_RETURN_NONE; }

int fn_conv_py_parbyref_to_clr_parbyref(PyObject* object, PyParamByRef* target) {
    if (!PyList_CheckExact(object)) {
        PyErr_Format(PyExc_TypeError,
                     "argument should be empty list or list contains default value, not '%.200s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }
    target->list = object;
    // With an empty list or None in item 0 there is no input value: the converter is not run and
    // its target keeps what the caller put there.
    if (PyList_GET_SIZE(object) == 0) return 1;
    PyObject* input = PyList_GET_ITEM(object, 0);
    if (input == Py_None) return 1;
    // The item is held while its converter runs, which may run Python code that changes the list.
    Py_INCREF(input);
    const int converted = target->converter(input, target->target);
    Py_DECREF(input);
    return converted == 1 ? 1 : 0;
}

int fn_push_parbyref_outvalue(PyObject* list, PyObject* value) {
    if (value == nullptr) value = Py_NewRef(Py_None);
    if (PyList_GET_SIZE(list) == 0) {
        // PyList_Append takes a reference of its own, so the one handed in is dropped;
        // PyList_SetItem below consumes it, even when it fails.
        const int appended = PyList_Append(list, value);
        Py_DECREF(value);
        return appended;
    }
    return PyList_SetItem(list, 0, value);
}

int wrp_push_by_ref_values(PyObject* const* lists, PyObject* const* values, std::size_t count) {
    bool made = true;
    // All values are checked before the first write. With values {a, NULL, b}, a and b are
    // released, no list changes and the answer is -1.
    for (std::size_t i = 0; i < count; ++i) made = made && values[i] != nullptr;
    for (std::size_t i = 0; i < count; ++i) {
        if (!made) {
            Py_XDECREF(values[i]);
        } else if (fn_push_parbyref_outvalue(lists[i], values[i]) < 0) {
            // The failing push has already consumed values[i], so the release starts one after it.
            for (std::size_t rest = i + 1; rest < count; ++rest) Py_DECREF(values[rest]);
            return -1;
        }
    }
    return made ? 0 : -1;
}

// The slots are not cleared, so a range may be released only once.
void wrp_release_pins(void* const* pins, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < count; ++i) {
        if (pins[i] != nullptr) fn_free_clr_handle(pins[i]);
    }
}

namespace {

void release_slots(PyObject** objects, std::size_t from, std::size_t to) {
    for (std::size_t k = from; k < to; ++k) Py_CLEAR(objects[k]);
}

}  // namespace

PyObject* wrp_finish_slot_call(PyObject* result, const PySlotByRef* refs, std::size_t count,
                               PyObject** objects, void** cleanup) {
    if (result == nullptr) {
        if (cleanup[0] != nullptr) fn_free_clr_handle(cleanup[0]);
        cleanup[0] = nullptr;
        for (std::size_t k = 0; k < count; ++k) {
            if (refs[k].wrap != nullptr && refs[k].handle != nullptr) fn_free_clr_handle(refs[k].handle);
        }
        release_slots(objects, 0, count + 1);
        return nullptr;
    }
    // Whatever object the call left in the result slot is released here; from now on the result is
    // cleaned up together with the other slots.
    Py_XSETREF(objects[count], result);
    cleanup[0] = nullptr;  // consumed: the managed side keeps what it left there
    bool wrapped = true;
    for (std::size_t k = 0; k < count; ++k) {
        if (refs[k].wrap == nullptr) continue;
        // After a failed wrap the loop goes on, to free the handles that are still unwrapped. If
        // the second of three arrays fails, the third handle is freed here and the first array is
        // released with the slots.
        if (!wrapped) {
            if (refs[k].handle != nullptr) fn_free_clr_handle(refs[k].handle);
            continue;
        }
        // The wrapping takes the handle over and frees it when it fails.
        PyObject* array = refs[k].wrap(refs[k].handle);
        wrapped = array != nullptr;
        Py_XSETREF(objects[k], array);
    }
    if (!wrapped) {
        release_slots(objects, 0, count + 1);
        return nullptr;
    }
    for (std::size_t k = 0; k < count; ++k) {
        PyObject* value = objects[k];
        // The push consumes the value even on failure, so the slot is emptied first to keep it
        // from being released twice.
        objects[k] = nullptr;
        if (fn_push_parbyref_outvalue(refs[k].list, value) < 0) {
            release_slots(objects, k + 1, count + 1);
            return nullptr;
        }
    }
    PyObject* returned = objects[count];
    objects[count] = nullptr;
    return returned;
}

int fn_conv_py_nullable_to_clr_nullable(PyObject* object, PyNullableArg* target) {
    // None leaves has_value as it was, so the caller must have set it to 0 beforehand.
    if (object == Py_None) return 1;
    if (target->converter(object, target->target) != 1) return 0;
    target->has_value = 1;
    return 1;
}

