// Test hooks for text, bytes, dates, times and time spans: each drives one converter or callback
// the way generated code or managed code does and hands back what the native side saw.
#include <cstring>

#include "bytes.hpp"
#include "convert_datetime.hpp"
#include "strings.hpp"
#include "probe_groups.hpp"

namespace {

// A pattern that no conversion writes, so that a field left unwritten shows up.
constexpr int64_t kGarbage = 0x5A5A5A5A5A5A5A5A;

// (length, code-unit size, text read back from the view or None, whether the view is the str's own
// storage).
PyObject* string_view_result(PyObject* object, const PyStringArg& view) {
    if (view.length < 0) {
        return Py_BuildValue("(iiOO)", view.length, view.unit_size, Py_None, Py_False);
    }
    PyObject* text = PyUnicode_FromKindAndData(view.unit_size, view.data, view.length);
    if (text == nullptr) return nullptr;
    const bool own_storage = PyUnicode_Check(object) && view.data == PyUnicode_DATA(object);
    return Py_BuildValue("(iiNN)", view.length, view.unit_size, text, PyBool_FromLong(own_storage));
}

// lend_string(object): the String converter.
PyObject* probe_lend_string(PyObject*, PyObject* object) {
    PyStringArg view{};
    if (!fn_conv_py_string_to_clr_string(object, &view)) return nullptr;
    return string_view_result(object, view);
}

// read_string(object): the read callback.
PyObject* probe_read_string(PyObject*, PyObject* object) {
    PyStringArg view{};
    if (!fn_read_py_string(object, &view)) return nullptr;
    return string_view_result(object, view);
}

// string_length(object): only the lent length, for strings too large to read back.
PyObject* probe_string_length(PyObject*, PyObject* object) {
    PyStringArg view{};
    if (!fn_conv_py_string_to_clr_string(object, &view)) return nullptr;
    return PyLong_FromLong(view.length);
}

// to_char(object): the Char converter's code unit.
PyObject* probe_to_char(PyObject*, PyObject* object) {
    char16_t unit = 0;
    if (!fn_conv_py_string_to_clr_char(object, &unit)) return nullptr;
    return PyLong_FromLong(unit);
}

// write_char(unit): the write callback for one code unit.
PyObject* probe_write_char(PyObject*, PyObject* args) {
    unsigned short unit;
    if (!PyArg_ParseTuple(args, "H", &unit)) return nullptr;
    return fn_write_py_char(static_cast<char16_t>(unit));
}

// build_bytes(bytes): the bytes builder on a native copy of the bytes.
PyObject* probe_build_bytes(PyObject*, PyObject* args) {
    const char* data;
    Py_ssize_t length;
    if (!PyArg_ParseTuple(args, "y#", &data, &length)) return nullptr;
    return fn_conv_clr_bytes_to_py_bytes(reinterpret_cast<const uint8_t*>(data),
                                         static_cast<int32_t>(length));
}

// (held, length, bytes copied from the view or None).
PyObject* bytes_view_result(const PyBytesArg& info) {
    if (info.length < 0) return Py_BuildValue("(iiO)", info.held, info.length, Py_None);
    return Py_BuildValue("(iiy#)", info.held, info.length, static_cast<const char*>(info.data),
                         static_cast<Py_ssize_t>(info.length));
}

// lend_bytes(object): the byte[] converter with its scoped builder, as generated code uses it; the
// builder releases the view when the hook returns.
PyObject* probe_lend_bytes(PyObject*, PyObject* object) {
    PyBytesArgBuilder builder;
    if (!fn_conv_py_bytes_to_clr_bytes(object, &builder)) return nullptr;
    return bytes_view_result(*builder.get_info());
}

// read_buffer(object, second_name): the buffer callbacks as managed code drives them: asks for the
// size, provides that much storage, has it zero-filled, lends the object through it and releases it
// when the held flag is set. Gives (size, zero-filled, (held, length, bytes)). A failure that leaves
// the held flag set is reported as AssertionError: the callback must not leave a view behind.
PyObject* probe_read_buffer(PyObject*, PyObject* args) {
    PyObject* object;
    int second_name = 0;
    if (!PyArg_ParseTuple(args, "O|p", &object, &second_name)) return nullptr;
    const int size = fn_get_sizeof_py_byffer();
    alignas(Py_buffer) unsigned char storage[sizeof(Py_buffer)];
    if (size != static_cast<int>(sizeof(storage))) {
        return PyErr_Format(PyExc_AssertionError, "buffer view size %d", size);
    }
    std::memset(storage, 0xA5, sizeof(storage));
    auto* view = reinterpret_cast<Py_buffer*>(storage);
    fn_create_py_byffer(view);
    bool zeroed = true;
    for (unsigned char byte : storage) zeroed = zeroed && byte == 0;

    PyBytesArg info{static_cast<int32_t>(kGarbage), static_cast<int32_t>(kGarbage), nullptr};
    const int ok = second_name ? fn_read_py_buffer(object, view, &info)
                               : fn_read_py_buffer_view(object, view, &info);
    PyObject* result = ok ? bytes_view_result(info) : nullptr;
    if (info.held) fn_release_py_buffer(view);
    if (!ok && info.held) {
        PyErr_SetString(PyExc_AssertionError, "a failed read left its view held");
        return nullptr;
    }
    if (result == nullptr) return nullptr;
    return Py_BuildValue("(iNN)", size, PyBool_FromLong(zeroed), result);
}

// ---- dates, times, time spans ------------------------------------------------------------------

template <typename Record>
using RecordConverter = int (*)(PyObject*, Record*);

struct NamedDateTimeConverter {
    const char* form;
    RecordConverter<DateTime> to_datetime;
    RecordConverter<DateTimeOffset> to_offset;
};

// "any" is the converter with the type tests; the others take one kind each.
const NamedDateTimeConverter kDateTimeConverters[] = {
    {"any", fn_conv_py_datetime_to_clr_datetime, fn_conv_py_datetime_to_clr_datetimeoffset},
    {"datetime", fn_conv_py_datetime_ex_to_clr_datetime,
     fn_conv_py_datetime_ex_to_clr_datetimeoffset},
    {"date", fn_conv_py_date_to_clr_datetime, fn_conv_py_date_to_clr_datetimeoffset},
    {"time", fn_conv_py_time_to_clr_datetime, fn_conv_py_time_to_clr_datetimeoffset},
};

const NamedDateTimeConverter* find_converter(const char* form) {
    for (const auto& entry : kDateTimeConverters) {
        if (std::strcmp(entry.form, form) == 0) return &entry;
    }
    PyErr_Format(PyExc_ValueError, "no converter form '%s'", form);
    return nullptr;
}

// to_datetime(object, form="any") and to_datetimeoffset(object, form="any"): the two words of the
// record (which starts out filled with garbage).
template <typename Record, RecordConverter<Record> NamedDateTimeConverter::*member>
PyObject* probe_to_record(PyObject*, PyObject* args) {
    PyObject* object;
    const char* form = "any";
    if (!PyArg_ParseTuple(args, "O|s", &object, &form)) return nullptr;
    const NamedDateTimeConverter* converter = find_converter(form);
    if (converter == nullptr) return nullptr;
    Record record{kGarbage, kGarbage};
    if (!(converter->*member)(object, &record)) return nullptr;
    return Py_BuildValue("(LL)", static_cast<long long>(record.ticks),
                         static_cast<long long>(record.offset));
}

// to_timespan(object, value_form=False)
PyObject* probe_to_timespan(PyObject*, PyObject* args) {
    PyObject* object;
    int value_form = 0;
    if (!PyArg_ParseTuple(args, "O|p", &object, &value_form)) return nullptr;
    TimeSpan span{kGarbage};
    const int ok = value_form ? fn_conv_py_datetimedelta_to_clr_timespan_value(object, &span)
                              : fn_conv_py_datetimedelta_to_clr_timespan(object, &span);
    if (!ok) return nullptr;
    return PyLong_FromLongLong(span.ticks);
}

// write_date_time(word, offset), write_date_time_offset(word, offset), write_timedelta(ticks)
PyObject* probe_write_date_time(PyObject*, PyObject* args) {
    DateTime record{};
    if (!PyArg_ParseTuple(args, "LL", &record.ticks, &record.offset)) return nullptr;
    return fn_write_py_date_time(&record);
}

PyObject* probe_write_date_time_offset(PyObject*, PyObject* args) {
    DateTimeOffset record{};
    if (!PyArg_ParseTuple(args, "LL", &record.ticks, &record.offset)) return nullptr;
    return fn_write_py_date_time_offset(&record);
}

PyObject* probe_write_timedelta(PyObject*, PyObject* args) {
    long long ticks;
    if (!PyArg_ParseTuple(args, "L", &ticks)) return nullptr;
    return fn_write_py_datetimedelta(ticks);
}

// read_value(object, kind): a read callback ("datetime", "date", "time" or "timedelta") on two words
// that start out as garbage: (answer, word 0, word 1). A failed read raises its error.
PyObject* probe_read_value(PyObject*, PyObject* args) {
    PyObject* object;
    const char* kind;
    if (!PyArg_ParseTuple(args, "Os", &object, &kind)) return nullptr;
    int64_t words[2] = {kGarbage, kGarbage};
    int answer;
    if (std::strcmp(kind, "datetime") == 0) {
        answer = fn_read_py_vers_datetime(object, words);
    } else if (std::strcmp(kind, "date") == 0) {
        answer = fn_read_py_vers_date(object, words);
    } else if (std::strcmp(kind, "time") == 0) {
        answer = fn_read_py_vers_time(object, words);
    } else if (std::strcmp(kind, "timedelta") == 0) {
        answer = fn_read_py_datetimedelta(object, words);
    } else {
        return PyErr_Format(PyExc_ValueError, "no reader '%s'", kind);
    }
    if (answer == 0) {
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_AssertionError, "0 with no error set");
        return nullptr;
    }
    return Py_BuildValue("(iLL)", answer, static_cast<long long>(words[0]),
                         static_cast<long long>(words[1]));
}

}  // namespace

PyMethodDef probe_text_methods[] = {
    {"lend_string", probe_lend_string, METH_O, nullptr},
    {"read_string", probe_read_string, METH_O, nullptr},
    {"string_length", probe_string_length, METH_O, nullptr},
    {"to_char", probe_to_char, METH_O, nullptr},
    {"write_char", probe_write_char, METH_VARARGS, nullptr},
    {"build_bytes", probe_build_bytes, METH_VARARGS, nullptr},
    {"lend_bytes", probe_lend_bytes, METH_O, nullptr},
    {"read_buffer", probe_read_buffer, METH_VARARGS, nullptr},
    {"to_datetime", probe_to_record<DateTime, &NamedDateTimeConverter::to_datetime>, METH_VARARGS,
     nullptr},
    {"to_datetimeoffset", probe_to_record<DateTimeOffset, &NamedDateTimeConverter::to_offset>,
     METH_VARARGS, nullptr},
    {"to_timespan", probe_to_timespan, METH_VARARGS, nullptr},
    {"write_date_time", probe_write_date_time, METH_VARARGS, nullptr},
    {"write_date_time_offset", probe_write_date_time_offset, METH_VARARGS, nullptr},
    {"write_timedelta", probe_write_timedelta, METH_VARARGS, nullptr},
    {"read_value", probe_read_value, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
