// The eight cast built-ins of the value types (the record in place of the handle), and the method
// table that every value type builds: `empty`, its own members, the built-ins.
#pragma once

#include <array>
#include <cstdint>

#include "value_calls.hpp"

namespace limnar_values {

// Shared by every type's built-ins.
// The outcome of a cast entry's status: -1 NULL (the entry's error pending, or SystemError for a
// negative status without one), 0 the failed cast, 1 success.
int value_cast_outcome(int32_t status);
// The cast result (status, item); takes the item's reference. NULL when the item is NULL.
PyObject* value_cast_success(int32_t status, PyObject* item);
// A Type or Object handle from an entry: NULL (the handle released) with the entry's error, or
// SystemError when the status says failure without one; else the handle taken over by `wrap`.
PyObject* value_handle_result(int32_t status, void* handle, PyObject* (*wrap)(void*),
                              const char* builtin);
// A managed object handle (taken over) as the reflection module's Object wrapper.
PyObject* value_wrap_object_handle(void* handle);
// The argument of _cast_from through the strict Type translation; false with TypeError
// "_cast_from() expects a .Net Type argument, got a %.100s object".
bool value_translate_type_argument(PyObject* object, void** type);
// A status that must not read as success without a result: false with the entry's error, or
// SystemError when none is pending.
bool value_status_succeeded(int32_t status, const char* builtin);

template <class Record>
struct ValueBuiltins {
    using V = ValueType<Record>;
    using T = ValueTraits<Record>;

    template <std::size_t Index>
    static auto entry() {
        return V::host().template function<EntrySignature<Record, Index>>(Index);
    }

    static PyObject* type_of(PyObject*, PyObject*) {
        if (!V::usable()) return nullptr;
        void* type = nullptr;
        const int32_t status = entry<T::btp_TypeOf>()(&type);
        return value_handle_result(status, type, wrp_wrap_type_handle, "_type_of");
    }

    static PyObject* cast_to(PyObject*, PyObject* object) {
        if (!V::usable()) return nullptr;
        VariantArg source{0, nullptr};
        if (!fn_conv_py_obj_to_clr_gen_handle(object, &source)) return wrp_failed_cast();
        Record out{};
        return record_cast_result(entry<T::btp_CastTo>()(&source, &out), out);
    }

    // Only Point, Size and SizeF reach the managed side; the others have no btp_CastFrom.
    static PyObject* cast_from(PyObject* self, PyObject* object) {
        if constexpr (!T::kHasCastFrom) {
            (void)self;
            (void)object;
            return wrp_failed_cast();
        } else {
            if (!V::usable()) return nullptr;
            void* type = nullptr;
            if (!value_translate_type_argument(object, &type)) return nullptr;
            const Record value = V::record(self);
            void* out = nullptr;
            const int32_t status = entry<T::btp_CastFrom>()(&value, type, &out);
            const int outcome = value_cast_outcome(status);
            if (outcome <= 0) {
                if (out != nullptr) fn_free_clr_handle(out);
                return outcome == 0 ? wrp_failed_cast() : nullptr;
            }
            PyObject* item = value_handle_result(status, out, value_wrap_object_handle, "_cast_from");
            return value_cast_success(status, item);
        }
    }

    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        if (!V::usable()) return nullptr;
        void* handle = nullptr;
        if (!wrp_translate_reinterpret_argument(object, &handle)) return nullptr;
        Record out{};
        const int32_t status = entry<T::btp_ReInterpretObj>()(handle, &out);
        if (!value_status_succeeded(status, "_reinterpret_obj")) return nullptr;
        return V::from_record(out);
    }

    static PyObject* as_uni_obj(PyObject* self, PyObject*) {
        if (!V::usable()) return nullptr;
        const Record value = V::record(self);
        void* out = nullptr;
        const int32_t status = entry<T::btp_AsUniObj>()(&value, &out);
        return value_handle_result(status, out, value_wrap_object_handle, "_as_uni_obj");
    }

    static PyObject* cast_as(PyObject*, PyObject* object) {
        if (!V::usable()) return nullptr;
        void* handle = nullptr;
        if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) return wrp_failed_cast();
        Record out{};
        return record_cast_result(entry<T::btp_CastAs>()(handle, &out), out);
    }

    static PyObject* is_assignable(PyObject*, PyObject* object) {
        if (!V::usable()) return nullptr;
        void* handle = nullptr;
        if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) Py_RETURN_FALSE;
        const int32_t answer = entry<T::btp_IsAssignable>()(handle);
        if (PyErr_Occurred()) return nullptr;
        return PyBool_FromLong(answer != 0);
    }

    static PyObject* get_type(PyObject* self, PyObject*) {
        if (!V::usable()) return nullptr;
        const Record value = V::record(self);
        void* type = nullptr;
        const int32_t status = entry<T::btp_GetType>()(&value, &type);
        return value_handle_result(status, type, wrp_wrap_type_handle, "get_type");
    }

private:
    static PyObject* record_cast_result(int32_t status, const Record& out) {
        const int outcome = value_cast_outcome(status);
        if (outcome <= 0) return outcome == 0 ? wrp_failed_cast() : nullptr;
        return value_cast_success(status, V::from_record(out));
    }
};

// `empty` first, then the type's own members, then the eight cast built-ins, then the sentinel.
template <class Record, std::size_t N>
std::array<PyMethodDef, N + 10> value_method_table(const PyMethodDef (&own)[N]) {
    using B = ValueBuiltins<Record>;
    std::array<PyMethodDef, N + 10> table{};
    std::size_t i = 0;
    table[i++] = {"empty", ValueType<Record>::wrpPye_bltp_empty, METH_NOARGS | METH_CLASS, nullptr};
    for (const PyMethodDef& member : own) table[i++] = member;
    table[i++] = {"_type_of", B::type_of, METH_NOARGS | METH_CLASS, nullptr};
    table[i++] = {"_cast_to", B::cast_to, METH_O | METH_CLASS, nullptr};
    table[i++] = {"_cast_from", B::cast_from, METH_O, nullptr};
    table[i++] = {"_reinterpret_obj", B::reinterpret_obj, METH_O | METH_CLASS, nullptr};
    table[i++] = {"_as_uni_obj", B::as_uni_obj, METH_NOARGS, nullptr};
    table[i++] = {"_cast_as", B::cast_as, METH_O | METH_CLASS, nullptr};
    table[i++] = {"_is_assignable", B::is_assignable, METH_O | METH_CLASS, nullptr};
    table[i++] = {"get_type", B::get_type, METH_NOARGS, nullptr};
    table[i] = {nullptr, nullptr, 0, nullptr};
    return table;
}

}  // namespace limnar_values
