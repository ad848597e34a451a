/*
 * Builds the property-table entries for number fields, with one getter and setter pair per kind of
 * field instead of one per property. An entry's closure carries the address of its ValueField, and
 * the accessors add that field's offset to the object's address to reach the number. The setters
 * convert into a local first and store only after the conversion succeeded, so a failed assignment
 * leaves the old value in place. The two converters can also be called directly; when they return
 * false an exception is set and the target is untouched.
 */
#include "value_fields.hpp"

#include <cstring>
#include <limits>

#include "generated_members.hpp"

namespace limnar_values {
namespace {

const ValueField& field_of(void* closure) { return *static_cast<const ValueField*>(closure); }

// Nothing checks T against the field, so the table must pair an int32 offset with an int32
// accessor. The offset counts bytes from the start of the Python object, header included.
template <class T>
T* field_in(PyObject* object, void* closure) {
    return reinterpret_cast<T*>(reinterpret_cast<char*>(object) + field_of(closure).offset);
}

PyObject* get_int32(PyObject* self, void* closure) {
    return PyLong_FromLong(*field_in<int32_t>(self, closure));
}

int set_int32(PyObject* self, PyObject* value, void* closure) {
    // `del object.name` reaches a setter as a null value; it is caught first because the converter
    // reads the value's type.
    if (value == nullptr) return wrp_refuse_deletion(field_of(closure).name);
    int32_t converted = 0;
    if (!int32_from_int(value, &converted, kIntegerRequired)) return -1;
    *field_in<int32_t>(self, closure) = converted;
    return 0;
}

PyObject* get_double(PyObject* self, void* closure) {
    return PyFloat_FromDouble(*field_in<double>(self, closure));
}

int set_double(PyObject* self, PyObject* value, void* closure) {
    if (value == nullptr) return wrp_refuse_deletion(field_of(closure).name);
    double converted = 0;
    if (!double_from_real(value, &converted, kRealRequired)) return -1;
    *field_in<double>(self, closure) = converted;
    return 0;
}

PyObject* get_byte(PyObject* self, void* closure) {
    return PyLong_FromLong(*field_in<uint8_t>(self, closure));
}

// The entry keeps this address, not a copy, so the ValueField must live as long as the type.
void* closure_of(const ValueField& field) { return const_cast<ValueField*>(&field); }

}  // namespace

PyGetSetDef int32_field(const ValueField& field) {
    return {field.name, get_int32, set_int32, nullptr, closure_of(field)};
}

PyGetSetDef double_field(const ValueField& field) {
    return {field.name, get_double, set_double, nullptr, closure_of(field)};
}

PyGetSetDef byte_field(const ValueField& field) {
    return {field.name, get_byte, nullptr, nullptr, closure_of(field)};
}

bool int32_from_int(PyObject* value, int32_t* target, const char* type_error) {
    if (!PyLong_Check(value)) {
        PyErr_Format(PyExc_TypeError, type_error, Py_TYPE(value)->tp_name);
        return false;
    }
    // Beyond 64 bits the interpreter's own OverflowError; outside 32 bits ours: a value never
    // loses its high bits on the way into a field.
    const long long wide = PyLong_AsLongLong(value);
    // -1 is both a legal value and the error marker; only a pending exception tells them apart.
    if (wide == -1 && PyErr_Occurred()) return false;
    if (wide < std::numeric_limits<int32_t>::min()) {
        PyErr_SetString(PyExc_OverflowError, "value too small to convert to 'Int32'");
        return false;
    }
    // 2147483648 fits the 64-bit step but is one above the limit, so it ends here instead of
    // wrapping to -2147483648.
    if (wide > std::numeric_limits<int32_t>::max()) {
        PyErr_SetString(PyExc_OverflowError, "value too big to convert to 'Int32'");
        return false;
    }
    *target = static_cast<int32_t>(wide);
    return true;
}

bool double_from_real(PyObject* value, double* target, const char* type_error) {
    if (!PyFloat_Check(value) && !PyLong_Check(value)) {
        PyErr_Format(PyExc_TypeError, type_error, Py_TYPE(value)->tp_name);
        return false;
    }
    const double converted = PyFloat_AsDouble(value);
    if (converted == -1.0 && PyErr_Occurred()) return false;
    *target = converted;
    return true;
}

}  // namespace limnar_values
