// The scheme that all seven value types share, written once over the record: the host table of
// the type's managed wrapper class, its once-computed state, object creation, the converters,
// equality and `empty()`. ValueTraits<Record> (value_traits.hpp) supplies what differs per type.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>

#include "drawing_value_entries.hpp"
#include "generated_class.hpp"
#include "value_types.hpp"

namespace limnar_values {

template <class... Ts>
struct TypeList {};

template <std::size_t Index, class List>
struct TypeAt;
template <std::size_t Index, class T, class... Ts>
struct TypeAt<Index, TypeList<T, Ts...>> : TypeAt<Index - 1, TypeList<Ts...>> {};
template <class T, class... Ts>
struct TypeAt<0, TypeList<T, Ts...>> {
    using type = T;
};

// Names, entries and constants of one value type, by its record (value_traits.hpp).
template <class Record>
struct ValueTraits;

template <class Record>
concept ValueRecord = requires { ValueTraits<Record>::kEntryCount; };

// The signature of entry `Index` of the type's managed wrapper class.
template <class Record, std::size_t Index>
using EntrySignature = typename TypeAt<Index, typename ValueTraits<Record>::Signatures>::type;

// The host table of a value type: the entries of its managed wrapper class, bound by name in
// binding order on first use; binding stops at the first missing entry.
template <class Record>
class ValueHostTable final : public GeneratedHostTableOf<ValueTraits<Record>::kEntryCount> {
public:
    static const ValueHostTable& get_instance() {
        static const ValueHostTable host;
        return host;
    }
    // The bound entry, as the function type its index has (callers check validity first).
    template <class Function>
    Function function(std::size_t index) const {
        return this->template at<Function>(index);
    }

private:
    ValueHostTable()
        : GeneratedHostTableOf<ValueTraits<Record>::kEntryCount>(ValueTraits<Record>::kWrapperClass,
                                                                 ValueTraits<Record>::kEntryNames) {}
};

template <class Record>
struct ValueType {
    using Traits = ValueTraits<Record>;
    using Object = PyShValueObject<Record>;

    static PyTypeObject* type() { return &Traits::type(); }
    static Record& record(PyObject* object) { return reinterpret_cast<Object*>(object)->value; }

    static const ValueHostTable<Record>& host() { return ValueHostTable<Record>::get_instance(); }
    // The type's state, from its own table alone: a value type builds on no other wrapped type.
    static const PyHostState& wrpPy_tybm_get_aggregate_host_state() {
        static const PyHostState state = build_host_state(host(), nullptr, 0);
        return state;
    }
    // False, with the binding message as TypeError, when the type's table failed to bind.
    static bool usable() { return !raise_if_invalid(wrpPy_tybm_get_aggregate_host_state()); }
    static bool is_not_valid(std::string* message) {
        return copy_if_invalid(wrpPy_tybm_get_aggregate_host_state(), message);
    }

    // A new object holding a copy of the record: generic allocation, no state check, no __init__.
    static PyObject* from_record(const Record& value) {
        PyTypeObject* const value_type = type();
        PyObject* object = value_type->tp_alloc(value_type, 0);
        if (object != nullptr) record(object) = value;
        return object;
    }

    static bool is_instance(PyObject* object) { return Py_TYPE(object) == type(); }

    // The converters accept exactly the type's instances (it has no subclasses).
    static int by_pointer(PyObject* object, Record** target) {
        if (!is_instance(object)) return refuse(object);
        *target = &record(object);
        return 1;
    }
    static int by_value(PyObject* object, Record* target) {
        if (!is_instance(object)) return refuse(object);
        *target = record(object);
        return 1;
    }

    // tp_new: the state check, then an object whose record is all zero.
    static PyObject* wrpPye_tybm_tp_new(PyTypeObject* subtype, PyObject*, PyObject*) {
        if (!usable()) return nullptr;
        return subtype->tp_alloc(subtype, 0);
    }

    // == and != with another object of the type compare every field; anything else is not ours.
    static PyObject* wrpPye_tybm_tp_richcompare(PyObject* self, PyObject* other, int op) {
        if ((op != Py_EQ && op != Py_NE) || !is_instance(other)) Py_RETURN_NOTIMPLEMENTED;
        const bool equal = equal_records(record(self), record(other));
        return PyBool_FromLong(equal == (op == Py_EQ));
    }

    // empty(): a new object with the type's empty record.
    static PyObject* wrpPye_bltp_empty(PyObject*, PyObject*) { return from_record(Traits::kEmpty); }

private:
    static int refuse(PyObject* object) {
        PyErr_Format(PyExc_TypeError, "argument should be %s, not '%.200s'", Traits::kName,
                     Py_TYPE(object)->tp_name);
        return 0;
    }

    // Records of 64-bit floats compare as floats (NaN is unequal to itself); the others field by
    // field, which for records without padding is their bytes.
    static bool equal_records(const Record& a, const Record& b) {
        if constexpr (std::is_same_v<typename Traits::Scalar, double>) {
            constexpr std::size_t count = sizeof(Record) / sizeof(double);
            double left[count];
            double right[count];
            std::memcpy(left, &a, sizeof(Record));
            std::memcpy(right, &b, sizeof(Record));
            for (std::size_t i = 0; i < count; ++i) {
                if (!(left[i] == right[i])) return false;
            }
            return true;
        } else {
            return std::memcmp(&a, &b, sizeof(Record)) == 0;
        }
    }
};

// The type object of a value type: the interpreter's default flags only (no subclassing, no
// garbage collection), the record inside the object, no deallocator, representation or hash of
// its own (a rich comparison without a hash makes the type unhashable).
template <class Record>
PyTypeObject value_type_object(const char* name, PyMethodDef* methods, PyGetSetDef* properties,
                               initproc init) {
    PyTypeObject type = {PyVarObject_HEAD_INIT(nullptr, 0)};
    type.tp_name = name;
    type.tp_basicsize = sizeof(PyShValueObject<Record>);
    type.tp_flags = Py_TPFLAGS_DEFAULT;
    type.tp_richcompare = ValueType<Record>::wrpPye_tybm_tp_richcompare;
    type.tp_methods = methods;
    type.tp_getset = properties;
    type.tp_init = init;
    type.tp_new = ValueType<Record>::wrpPye_tybm_tp_new;
    return type;
}

}  // namespace limnar_values
