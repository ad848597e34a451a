// Test hooks of the number, decimal and GUID conversions. Converters run through
// PyArg_ParseTuple's "O&" exactly as generated argument parsing calls them; callbacks are called
// as managed code calls them.
#include <cstring>
#include <type_traits>

#include "convert_decimal.hpp"
#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "o_and_converter.hpp"
#include "probe_groups.hpp"

namespace {

// Lets Python tests run one native conversion at a time and look at what it produced. Each hook
// parses its arguments into native values, runs a single converter or callback on them and builds
// Python objects from the outcome. The method table at the end instantiates the templated hooks,
// one per converter, reader or writer. Failures travel as the pending Python exception: a hook
// returns null with it set, except that the bool and GUID readers hand it back inside their
// result. The hooks share no other state, so tests may call them in any order.
template <typename T>
PyObject* to_python(T value) {
    // The order of these tests matters. bool counts as unsigned and would come out as 1 instead of
    // True, and floating-point types count as signed, so 1.5 would be cut to 1.
    if constexpr (std::is_same_v<T, bool>) {
        return PyBool_FromLong(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return PyFloat_FromDouble(value);
    } else if constexpr (std::is_signed_v<T>) {
        return PyLong_FromLongLong(value);
    } else {
        return PyLong_FromUnsignedLongLong(value);
    }
}

// Derives the native type from the converter's own signature, so the storage a hook declares fits
// what the converter writes.
template <auto Converter>
using TargetOf = typename PyShConverterTarget<decltype(Converter)>::type;

// to_<kind>(object): the converted native value, or the converter's exception.
template <auto Converter>
PyObject* probe_convert(PyObject*, PyObject* args) {
    TargetOf<Converter> value{};
    // "O&" passes the address on as an untyped pointer, so the compiler cannot check it against
    // the converter; TargetOf keeps the two in step.
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<Converter>, &value)) return nullptr;
    return to_python(value);
}

// write_<kind>(value): the value, made native by the converter of the callback's argument type,
// through the write callback.
template <auto Converter, auto Writer>
PyObject* probe_write(PyObject*, PyObject* args) {
    TargetOf<Converter> value{};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<Converter>, &value)) return nullptr;
    // The writer's new reference, or its null with the error set, goes straight back to the
    // interpreter.
    return Writer(value);
}

// The pending exception (taken and cleared), or None.
PyObject* take_pending() {
    if (!PyErr_Occurred()) Py_RETURN_NONE;
    PyObject *type, *value, *traceback;
    // Fetching clears the error indicator and hands over all three references. Normalizing then
    // makes sure the value is an exception instance, not a bare message or null.
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);
    Py_XDECREF(type);
    // The traceback may be null, hence the X form. Only the exception instance is returned, as an
    // owned reference like the None above.
    Py_XDECREF(traceback);
    return value;
}

PyObject* raise_lost_error() {
    // Returning null with no exception set would surface as the interpreter's SystemError, so a
    // callback that fails silently is named here.
    PyErr_SetString(PyExc_AssertionError, "failure reported with no error pending");
    return nullptr;
}

// read_bool(object) -> (value, pending exception or None)
PyObject* probe_read_bool(PyObject*, PyObject* object) {
    // The bool alone does not show a failure, so the pending exception is returned beside it.
    const bool value = fn_read_py_bool(object);
    return Py_BuildValue("(NN)", PyBool_FromLong(value), take_pending());
}

// read_vers_long(object) -> (tag, value); tag 0 raises its error.
PyObject* probe_read_vers_long(PyObject*, PyObject* object) {
    int64_t value = 0;
    const int tag = fn_read_py_vers_long(object, &value);
    if (tag == 0) return PyErr_Occurred() ? nullptr : raise_lost_error();
    // Tag 3 marks the 64 bits as unsigned: a stored -1 is reported as 18446744073709551615. Other
    // nonzero tags are read as signed.
    if (tag == 3) return Py_BuildValue("(iK)", tag, static_cast<unsigned long long>(value));
    return Py_BuildValue("(iL)", tag, static_cast<long long>(value));
}

PyObject* probe_read_double(PyObject*, PyObject* object) {
    double value = 0;
    if (!fn_read_py_double(object, &value)) return PyErr_Occurred() ? nullptr : raise_lost_error();
    return PyFloat_FromDouble(value);
}

PyObject* decimal_words(const Decimal& record) {
    // "k" reads an unsigned long from the variable arguments, so each word is widened to exactly
    // that type. A flags word of 0x80000000 comes out as 2147483648, not as a negative number.
    return Py_BuildValue("(kkkk)", static_cast<unsigned long>(record.lo),
                         static_cast<unsigned long>(record.mid),
                         static_cast<unsigned long>(record.hi),
                         static_cast<unsigned long>(record.flags));
}

// to_decimal(object) -> (lo, mid, hi, flags)
PyObject* probe_to_decimal(PyObject*, PyObject* args) {
    Decimal record{};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_decimal_to_clr_decimal>, &record)) {
        return nullptr;
    }
    return decimal_words(record);
}

// read_decimal(object) and read_decimal_tuple(tuple) -> (lo, mid, hi, flags), through the read
// callbacks on a record full of garbage.
template <int (*Reader)(PyObject*, Decimal*)>
PyObject* probe_read_decimal(PyObject*, PyObject* object) {
    Decimal record;
    // A word the reader leaves unwritten shows up as 0xA5A5A5A5, which a zeroed record would hide.
    std::memset(&record, 0xA5, sizeof record);
    if (!Reader(object, &record)) return PyErr_Occurred() ? nullptr : raise_lost_error();
    return decimal_words(record);
}

// write_decimal(lo, mid, hi, flags) -> (Decimal, the record's words afterwards)
PyObject* probe_write_decimal(PyObject*, PyObject* args) {
    unsigned int lo, mid, hi, flags;
    // "I" does no overflow check: 2**32 + 1 arrives as 1, so callers must pass words that fit 32
    // bits.
    if (!PyArg_ParseTuple(args, "IIII", &lo, &mid, &hi, &flags)) return nullptr;
    const Decimal record{lo, mid, hi, flags};
    PyObject* value = fn_write_py_decimal(&record);
    if (value == nullptr) return nullptr;
    // Reading the words again after the call shows whether the callback changed its input. "N"
    // takes over both references.
    return Py_BuildValue("(NN)", value, decimal_words(record));
}

PyObject* guid_bytes(const Guid& guid) {
    // The length is explicit because a GUID may contain zero bytes, which must not end the copy.
    return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(guid.bytes), sizeof guid);
}

// to_guid(object) -> the 16 bytes
PyObject* probe_to_guid(PyObject*, PyObject* args) {
    Guid guid{};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_uuid_to_clr_guid>, &guid)) {
        return nullptr;
    }
    return guid_bytes(guid);
}

// read_guid(object) -> (the 16 bytes, pending exception or None), on a target full of garbage.
PyObject* probe_read_guid(PyObject*, PyObject* object) {
    Guid guid;
    std::memset(&guid, 0xA5, sizeof guid);
    fn_read_py_guid(object, &guid);
    // Taken before any result object is built, since the Python API should not be called with an
    // exception pending and the evaluation order of arguments is unspecified.
    PyObject* pending = take_pending();
    return Py_BuildValue("(NN)", guid_bytes(guid), pending);
}

// write_guid(16 bytes) -> UUID
PyObject* probe_write_guid(PyObject*, PyObject* args) {
    const char* data;
    Py_ssize_t length;
    if (!PyArg_ParseTuple(args, "y#", &data, &length)) return nullptr;
    // The copy below reads a full Guid whatever the input length, so 15 bytes would be read past
    // their end.
    if (length != sizeof(Guid)) {
        PyErr_SetString(PyExc_ValueError, "a Guid is 16 bytes");
        return nullptr;
    }
    Guid guid;
    std::memcpy(guid.bytes, data, sizeof guid);
    return fn_write_py_guid(&guid);
}

}  // namespace

// METH_VARARGS hooks receive the argument tuple that "O&" parsing needs, while METH_O hooks get
// the bare object. The null entry ends the table and must stay last.
PyMethodDef probe_number_methods[] = {
    {"to_bool", probe_convert<fn_conv_py_bool_to_clr_bool>, METH_VARARGS, nullptr},
    {"to_int8", probe_convert<fn_conv_py_long_to_clr_int8>, METH_VARARGS, nullptr},
    {"to_uint8", probe_convert<fn_conv_py_ulong_to_clr_uint8>, METH_VARARGS, nullptr},
    {"to_int16", probe_convert<fn_conv_py_long_to_clr_int16>, METH_VARARGS, nullptr},
    {"to_uint16", probe_convert<fn_conv_py_ulong_to_clr_uint16>, METH_VARARGS, nullptr},
    {"to_int32", probe_convert<fn_conv_py_long_to_clr_int32>, METH_VARARGS, nullptr},
    {"to_uint32", probe_convert<fn_conv_py_ulong_to_clr_uint32>, METH_VARARGS, nullptr},
    {"to_int64", probe_convert<fn_conv_py_long_to_clr_int64>, METH_VARARGS, nullptr},
    {"to_uint64", probe_convert<fn_conv_py_ulong_to_clr_uint64>, METH_VARARGS, nullptr},
    {"to_single", probe_convert<fn_conv_py_float_to_clr_float<float>>, METH_VARARGS, nullptr},
    {"to_double", probe_convert<fn_conv_py_float_to_clr_float<double>>, METH_VARARGS, nullptr},
    {"read_bool", probe_read_bool, METH_O, nullptr},
    {"read_vers_long", probe_read_vers_long, METH_O, nullptr},
    {"read_double", probe_read_double, METH_O, nullptr},
    {"write_bool", probe_write<fn_conv_py_ulong_to_clr_uint32, fn_write_py_bool>, METH_VARARGS,
     nullptr},
    {"write_long", probe_write<fn_conv_py_long_to_clr_int32, fn_write_py_long>, METH_VARARGS,
     nullptr},
    {"write_ulong", probe_write<fn_conv_py_ulong_to_clr_uint32, fn_write_py_ulong>, METH_VARARGS,
     nullptr},
    {"write_longlong", probe_write<fn_conv_py_long_to_clr_int64, fn_write_py_longlong>,
     METH_VARARGS, nullptr},
    {"write_ulonglong", probe_write<fn_conv_py_ulong_to_clr_uint64, fn_write_py_ulonglong>,
     METH_VARARGS, nullptr},
    {"write_double", probe_write<fn_conv_py_float_to_clr_float<double>, fn_write_py_double>,
     METH_VARARGS, nullptr},
    {"to_decimal", probe_to_decimal, METH_VARARGS, nullptr},
    {"read_decimal", probe_read_decimal<fn_read_py_decimal>, METH_O, nullptr},
    {"read_decimal_tuple", probe_read_decimal<fn_read_py_decimal_tuple>, METH_O, nullptr},
    {"write_decimal", probe_write_decimal, METH_VARARGS, nullptr},
    {"to_guid", probe_to_guid, METH_VARARGS, nullptr},
    {"read_guid", probe_read_guid, METH_O, nullptr},
    {"write_guid", probe_write_guid, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
