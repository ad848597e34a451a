/*
 * Builds a Python IntEnum class from member values fetched through host-table entries, and
 * implements the cast and reflection built-ins that work on such a class. Building comes first:
 * wrp_build_enum stores the finished class through info.enum_class, and the built-ins that answer
 * with a member call that class with a number. Values travel as 32-bit integers on this side, and
 * small call helpers narrow or widen them for byte-based enumerations. After a host call the
 * pending Python error is checked before a result is used, and a handle that can't be wrapped is
 * released.
 */
#include "generated_enum.hpp"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "builtin_entries.hpp"
#include "descriptors.hpp"
#include "error_bridge.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"

PyShClrToPyFn wrpPyl_convcaps_clr_to_py_738AFABA_Enum = nullptr;

namespace {

// Function must match the real signature of the entry, since the cast checks nothing.
template <typename Function>
Function entry(const PyShEnumInfo& info, PyShEnumBuiltin which) {
    return reinterpret_cast<Function>(info.host().entry(static_cast<std::size_t>(info.builtins[which])));
}

// An entry's value slot is a 32-bit signed integer, or an unsigned byte for a byte-based
// enumeration; these calls take and give the value as 32 bits either way.
int32_t member_value(const PyShEnumInfo& info, int index) {
    void* function = info.host().entry(static_cast<std::size_t>(index));
    if (info.byte_values) return reinterpret_cast<uint8_t (*)()>(function)();
    return reinterpret_cast<int32_t (*)()>(function)();
}

// A byte-based entry writes one byte, so it gets its own uint8_t; handing it the int32_t would
// leave the other three bytes as they were. The value is copied out whatever the status, so
// callers must look at the status or the pending error first.
template <typename Source>
int32_t call_value_out(const PyShEnumInfo& info, PyShEnumBuiltin which, Source source, int32_t* value) {
    if (info.byte_values) {
        uint8_t byte = 0;
        const int32_t status = reinterpret_cast<int32_t (*)(Source, uint8_t*)>(
            info.host().entry(static_cast<std::size_t>(info.builtins[which])))(source, &byte);
        *value = byte;
        return status;
    }
    return reinterpret_cast<int32_t (*)(Source, int32_t*)>(
        info.host().entry(static_cast<std::size_t>(info.builtins[which])))(source, value);
}

int32_t call_value_in(const PyShEnumInfo& info, PyShEnumBuiltin which, int32_t value, void** out) {
    // Only the low eight bits cross to a byte-based entry: 255 stays 255, while 300 would arrive
    // as 44.
    if (info.byte_values) {
        return entry<Btp_ByteEnumToHandle>(info, which)(static_cast<uint8_t>(value & 0xFF), out);
    }
    return entry<Btp_EnumToHandle>(info, which)(value, out);
}

// The member for a 32-bit value: the enumeration class called with it.
PyObject* member_of(const PyShEnumInfo& info, int32_t value) {
    PyObject* number = PyLong_FromLong(value);
    if (number == nullptr) return nullptr;
    PyObject* member = PyObject_CallOneArg(*info.enum_class, number);
    Py_DECREF(number);
    return member;
}

// A member's value through the interpreter's int conversion, within 32 bits.
bool value_of(PyObject* member, int32_t* value) {
    const long number = PyLong_AsLong(member);
    // -1 is also a legal member value, so only a pending error tells a failed conversion apart.
    if (number == -1 && PyErr_Occurred()) return false;
    // Matters where long has 64 bits; where it has 32, PyLong_AsLong has already raised
    // OverflowError for such a number.
    if (number < INT32_MIN || number > INT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "enumeration value does not fit 32 bits");
        return false;
    }
    *value = static_cast<int32_t>(number);
    return true;
}

PyObject* failed_cast() { return wrp_failed_cast(); }

// A cast status with its out value: 0 (False, None), negative with an error NULL, else
// (True, member).
PyObject* cast_result(const PyShEnumInfo& info, int32_t status, int32_t value) {
    if (status == 0 && !PyErr_Occurred()) return failed_cast();
    if (status < 0 || PyErr_Occurred()) {
        // NULL must never go back to the interpreter without an exception, so a negative status
        // that came without one gets a SystemError here.
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_SystemError, "cast failed with status %d and no error", status);
        }
        return nullptr;
    }
    PyObject* member = member_of(info, value);
    if (member == nullptr) return nullptr;
    PyObject* result = g_cast_result_api.create(1, member);
    Py_DECREF(member);
    return result;
}

// Takes over the handle: with no converter set it is freed here, otherwise it is passed on and not
// touched again. The converter pointers are filled in at run time, so null is a real case.
PyObject* wrap_handle(PyShClrToPyFn convert, void* handle, const char* what) {
    if (convert == nullptr) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        PyErr_Format(PyExc_TypeError, "the managed %s wrapper is not available", what);
        return nullptr;
    }
    return convert(handle);
}

// A status with an out handle: zero with an error NULL, else the handle wrapped.
PyObject* handle_result(int32_t status, void* handle, PyShClrToPyFn convert, const char* what) {
    // The pending error alone decides, not the status; a handle delivered along with an error is
    // freed so that it doesn't leak.
    if (PyErr_Occurred()) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    (void)status;
    return wrap_handle(convert, handle, what);
}

// IntEnum(name, members, module=...): the class names the module of its namespace (its full name
// without the class name), so its repr is right and pickle finds it there.
PyObject* new_enum_class(PyObject* int_enum, const PyShEnumInfo& info, PyObject* members) {
    const std::string_view full_name = info.full_name;
    // For "brevon.quorvel.Axis" and "Axis" this is 19 - (4 + 1) = 14, the length of
    // "brevon.quorvel". The min keeps the unsigned subtraction from wrapping when the full name
    // has no namespace; the module name is then empty.
    const auto module_length =
        static_cast<Py_ssize_t>(full_name.size() - std::min(full_name.size(), std::strlen(info.name) + 1));
    PyObject* arguments = Py_BuildValue("(sO)", info.name, members);
    PyObject* keywords = Py_BuildValue("{s:s#}", "module", info.full_name, module_length);
    PyObject* enum_class = arguments != nullptr && keywords != nullptr
                               ? PyObject_Call(int_enum, arguments, keywords) : nullptr;
    Py_XDECREF(arguments);
    Py_XDECREF(keywords);
    return enum_class;
}

}  // namespace

// Returns a new reference, while *info.enum_class receives the same pointer without a count of its
// own. That pointer is set only after each step has succeeded, so a failed build never leaves a
// half-equipped class behind for member_of.
PyObject* wrp_build_enum(const PyShEnumInfo& info, const PyMethodDef* definitions) {
    const GeneratedHostTable& host = info.host();
    if (host.is_not_valid()) {
        PyShlErr_EnumTypeInitialization(host.error_msg().c_str(), info.full_name);
        return nullptr;
    }
    PyObject* int_enum = PyShImport_ImportType("enum", PyWrpIdTypeName_IntEnum);
    if (int_enum == nullptr) return nullptr;
    PyObject* members = PyTuple_New(info.member_count);
    if (members == nullptr) {
        Py_DECREF(int_enum);
        return nullptr;
    }
    for (int i = 0; i < info.member_count; ++i) {
        const int32_t value = member_value(info, i);
        // The getters have no status to return, so an exception raised on the managed side shows
        // only as a pending error.
        PyObject* pair = PyErr_Occurred() ? nullptr : Py_BuildValue("(si)", info.member_names[i], value);
        if (pair == nullptr) {
            Py_DECREF(members);
            Py_DECREF(int_enum);
            return nullptr;
        }
        // The tuple takes over the pair, hence no release here; dropping a partly filled tuple on
        // the error path is fine because its unset slots are null.
        PyTuple_SET_ITEM(members, i, pair);
    }
    PyObject* enum_class = new_enum_class(int_enum, info, members);
    Py_DECREF(members);
    Py_DECREF(int_enum);
    if (enum_class == nullptr) return nullptr;
    // wrp_conv_interim_enum accepts an object as an enumeration member only if its class carries
    // exactly Ellipsis under this marker.
    if (PyObject_SetAttr(enum_class, PyWrpIdMarkattr_BrevonClrCastableObj, Py_Ellipsis) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitCastableMarker, info.full_name);
        Py_DECREF(enum_class);
        return nullptr;
    }
    auto* type = reinterpret_cast<PyTypeObject*>(enum_class);
    // The built-ins are set on the finished class, so the enum machinery doesn't take them for
    // members. The array must end with an entry whose ml_name is null.
    for (const PyMethodDef* definition = definitions; definition->ml_name != nullptr; ++definition) {
        PyObject* descriptor = (definition->ml_flags & METH_STATIC) != 0
                                   ? PyShDescr_NewStaticMethod(type, definition)
                                   : PyShDescr_NewInstanceMethod(type, definition);
        if (descriptor == nullptr ||
            PyObject_SetAttrString(enum_class, definition->ml_name, descriptor) < 0) {
            Py_XDECREF(descriptor);
            PyShlErr_TypeInitializationInternalError(kInitEnumBuiltin, info.full_name,
                                                     definition->ml_name);
            Py_DECREF(enum_class);
            return nullptr;
        }
        Py_DECREF(descriptor);
    }
    *info.enum_class = enum_class;  // borrowed: the module that receives the class owns it
    return enum_class;
}

PyObject* wrp_enum_type_of(const PyShEnumInfo& info) {
    void* type_handle = nullptr;
    const int32_t status = entry<Btp_TypeOf>(info, kEnumTypeOf)(&type_handle);
    return handle_result(status, type_handle, wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, "Type");
}

PyObject* wrp_enum_cast_to(const PyShEnumInfo& info, PyObject* object) {
    VariantArg source{0, nullptr};
    // An object with no managed counterpart is a failed cast, answered with (False, None), not an
    // exception.
    if (!fn_conv_py_obj_to_clr_gen_handle(object, &source)) return failed_cast();
    int32_t value = 0;
    const int32_t status = call_value_out<VariantArg*>(info, kEnumCastTo, &source, &value);
    return cast_result(info, status, value);
}

PyObject* wrp_enum_cast_from(const PyShEnumInfo&) { return failed_cast(); }

PyObject* wrp_enum_reinterpret_obj(const PyShEnumInfo& info, PyObject* object) {
    void* handle = nullptr;
    if (!wrp_translate_reinterpret_argument(object, &handle)) return nullptr;
    int32_t value = 0;
    // The status is ignored here; failure shows only as a pending error, and there is no (False,
    // None) answer.
    call_value_out<void*>(info, kEnumReInterpretObj, handle, &value);
    if (PyErr_Occurred()) return nullptr;
    return member_of(info, value);
}

PyObject* wrp_enum_as_uni_enum(const PyShEnumInfo& info, PyObject* member) {
    int32_t value = 0;
    if (!value_of(member, &value)) return nullptr;
    void* handle = nullptr;
    const int32_t status = call_value_in(info, kEnumAsUniEnum, value, &handle);
    return handle_result(status, handle, wrpPyl_convcaps_clr_to_py_738AFABA_Enum, "Enum");
}

PyObject* wrp_enum_cast_as(const PyShEnumInfo& info, PyObject* object) {
    void* handle = nullptr;
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) return failed_cast();
    int32_t value = 0;
    const int32_t status = call_value_out<void*>(info, kEnumCastAs, handle, &value);
    return cast_result(info, status, value);
}

PyObject* wrp_enum_is_assignable(const PyShEnumInfo& info, PyObject* object) {
    void* handle = nullptr;
    if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) Py_RETURN_FALSE;
    // The entry returns a plain bool, so false could also mean that the call raised; the error
    // check below separates the two.
    const bool assignable = entry<Btp_IsAssignableHandle>(info, kEnumIsAssignable)(handle);
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(assignable);
}

PyObject* wrp_enum_get_type(const PyShEnumInfo& info, PyObject* member) {
    // The member itself has no managed handle, so its number is sent and the host gives back the
    // type handle for it.
    int32_t value = 0;
    if (!value_of(member, &value)) return nullptr;
    void* type_handle = nullptr;
    const int32_t status = call_value_in(info, kEnumGetType, value, &type_handle);
    return handle_result(status, type_handle, wrpPyl_convcaps_clr_to_py_C08ECFAB_Type, "Type");
}
