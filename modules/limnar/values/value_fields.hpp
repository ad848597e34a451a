// The native fields of the value types: a property that reads or writes one field of the record
// inside the object, found by its offset, with no managed call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "python.hpp"
#include "value_types.hpp"

namespace limnar_values {

// A field's Python name and its offset inside the Python object.
struct ValueField {
    const char* name;
    std::size_t offset;
};

// The offset inside the object of a field at `field_offset` inside the record.
template <class Record>
constexpr std::size_t field_offset(std::size_t offset_in_record) {
    return offsetof(PyShValueObject<Record>, value) + offset_in_record;
}

// Read-write properties. An int32 field takes an int (or subclass, bool included); a float field a
// float or an int (or subclasses). Deleting either raises AttributeError.
PyGetSetDef int32_field(const ValueField& field);
PyGetSetDef double_field(const ValueField& field);
// A read-only property of an unsigned 8-bit field (the colour channels).
PyGetSetDef byte_field(const ValueField& field);

// An int (or subclass) in the signed 32-bit range: true with the value; false with TypeError
// `type_error` (one "%s" for the type name) for anything else, OverflowError outside the range.
bool int32_from_int(PyObject* value, int32_t* target, const char* type_error);
// A float or an int (or subclasses) as a 64-bit float: true with the value; false with TypeError
// `type_error` for anything else, the interpreter's OverflowError for an int too large.
bool double_from_real(PyObject* value, double* target, const char* type_error);

// The property-assignment texts of the integer and float fields.
constexpr const char kIntegerRequired[] = "integer is required (got type '%s')";
constexpr const char kRealRequired[] = "real is required (got type '%s')";

}  // namespace limnar_values
