// Round trips through the managed side: each echo_<kind>(value) hook parses its argument with the
// system's own "O&" converter, exactly as generated argument parsing does, calls the matching entry
// of "Brevon.Tamblo.Testing.Echo" and returns what the managed side built through the module's
// callbacks. static_table_layout() shows the static callback list as the managed side receives it.
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "bytes.hpp"
#include "convert_datetime.hpp"
#include "convert_decimal.hpp"
#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "convert_variant.hpp"
#include "generated_class.hpp"
#include "o_and_converter.hpp"
#include "static_callbacks.hpp"
#include "strings.hpp"
#include "value_callbacks.hpp"
#include "probe_groups.hpp"
#include "../../standin/assemblies/WrpInterop.Brevon.Probe/echo_entries.hpp"

namespace {

// The Echo class's entries, bound once like a generated class's host table.
class EchoHost : public GeneratedHostTableOf<echo::kEntryCount> {
public:
    static const EchoHost& get() {
        static const EchoHost host;
        return host;
    }

private:
    EchoHost() : GeneratedHostTableOf(echo::kType, echo::kMethodNames) {}
};

// What generated code passes for a converter's target: primitives by value, records by pointer,
// a TimeSpan as its ticks, a byte[] builder as its lent view.
template <typename T>
    requires std::is_arithmetic_v<T>
T pass(T& value) {
    return value;
}
template <typename Record>
    requires std::is_class_v<Record>
Record* pass(Record& record) {
    return &record;
}
int64_t pass(TimeSpan& span) { return span.ticks; }
PyBytesArg* pass(PyBytesArgBuilder& builder) { return builder.get_info(); }

// The managed side's answer: a new reference with nothing pending, or NULL with an error. Anything
// else is a fault of the callbacks and fails the test loudly.
PyObject* checked(PyObject* result, const char* method) {
    if (result == nullptr) {
        if (PyErr_Occurred()) return nullptr;
        return PyErr_Format(PyExc_AssertionError, "%s answered NULL with no error pending", method);
    }
    if (PyErr_Occurred()) {
        Py_DECREF(result);
        return PyErr_Format(PyExc_AssertionError, "%s answered a result with an error pending",
                            method);
    }
    return result;
}

// echo_<kind>(value)
template <auto Converter, echo::Entry Index>
PyObject* probe_echo(PyObject*, PyObject* args) {
    using Target = typename PyShConverterTarget<decltype(Converter)>::type;
    using Entry = typename echo::EntryType<Index>::type;
    static_assert(std::is_same_v<Entry, PyObject* (*)(decltype(pass(std::declval<Target&>())))>,
                  "the converter's target is not what the entry takes");
    const EchoHost& host = EchoHost::get();
    if (host.is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, host.error_msg().c_str());
        return nullptr;
    }
    Target value{};
    if (!PyArg_ParseTuple(args, "O&", PyShOAnd<Converter>, &value)) return nullptr;
    const auto entry = reinterpret_cast<Entry>(host.entry(Index));
    return checked(entry(pass(value)), echo::kMethodNames[Index]);
}

// [whether each slot is set] for a table of function pointers seen through its layout.
template <typename Table>
PyObject* slots_of(const void* table) {
    std::array<const void*, sizeof(Table) / sizeof(void*)> slots;
    std::memcpy(slots.data(), table, sizeof(Table));
    PyObject* flags = PyList_New(static_cast<Py_ssize_t>(slots.size()));
    if (flags == nullptr) return nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        PyList_SET_ITEM(flags, static_cast<Py_ssize_t>(i), PyBool_FromLong(slots[i] != nullptr));
    }
    return flags;
}

// The list's entries up to its null, named by table ("read", "write", "buffer", "typed-object",
// else "other"); a list without a null within 64 entries is reported as a fault.
PyObject* list_names(const void* const* list) {
    struct Known {
        const void* table;
        const char* name;
    };
    const Known known[] = {{&m_py_read_callbacks, "read"},
                           {&m_py_write_callbacks, "write"},
                           {&m_py_buffer_callbacks, "buffer"},
                           {&m_py_tpo_api_callbacks, "typed-object"}};
    PyObject* names = PyList_New(0);
    if (names == nullptr) return nullptr;
    for (std::size_t i = 0; list[i] != nullptr; ++i) {
        if (i == 64) {
            Py_DECREF(names);
            return PyErr_Format(PyExc_AssertionError, "the static list has no null entry");
        }
        const char* name = "other";
        for (const Known& entry : known) {
            if (entry.table == list[i]) name = entry.name;
        }
        PyObject* text = PyUnicode_FromString(name);
        if (text == nullptr || PyList_Append(names, text) < 0) {
            Py_XDECREF(text);
            Py_DECREF(names);
            return nullptr;
        }
        Py_DECREF(text);
    }
    return names;
}

// static_table_layout() -> {"list": [...], "read": [...], "write": [...], "buffer": [...],
// "typed-object": [...]}: the list handed to the managed side and each table's slots.
PyObject* probe_static_table_layout(PyObject*, PyObject*) {
    const void* const* list = get_all_py_wrapper_callbacks();
    return Py_BuildValue("{sNsNsNsNsN}", "list", list_names(list), "read",
                         slots_of<PyReadCallbacks>(list[kStaticRead]), "write",
                         slots_of<PyWriteCallbacks>(list[kStaticWrite]), "buffer",
                         slots_of<PyBufferCallbacks>(list[kStaticBuffer]), "typed-object",
                         slots_of<PyTpoCallbacks>(list[kStaticTypedObject]));
}

}  // namespace

PyMethodDef probe_echo_methods[] = {
    {"echo_bool", probe_echo<fn_conv_py_bool_to_clr_bool, echo::kBoolean>, METH_VARARGS, nullptr},
    {"echo_int8", probe_echo<fn_conv_py_long_to_clr_int8, echo::kSByte>, METH_VARARGS, nullptr},
    {"echo_uint8", probe_echo<fn_conv_py_ulong_to_clr_uint8, echo::kByte>, METH_VARARGS, nullptr},
    {"echo_int16", probe_echo<fn_conv_py_long_to_clr_int16, echo::kInt16>, METH_VARARGS, nullptr},
    {"echo_uint16", probe_echo<fn_conv_py_ulong_to_clr_uint16, echo::kUInt16>, METH_VARARGS,
     nullptr},
    {"echo_int32", probe_echo<fn_conv_py_long_to_clr_int32, echo::kInt32>, METH_VARARGS, nullptr},
    {"echo_uint32", probe_echo<fn_conv_py_ulong_to_clr_uint32, echo::kUInt32>, METH_VARARGS,
     nullptr},
    {"echo_int64", probe_echo<fn_conv_py_long_to_clr_int64, echo::kInt64>, METH_VARARGS, nullptr},
    {"echo_uint64", probe_echo<fn_conv_py_ulong_to_clr_uint64, echo::kUInt64>, METH_VARARGS,
     nullptr},
    {"echo_single", probe_echo<fn_conv_py_float_to_clr_float<float>, echo::kSingle>, METH_VARARGS,
     nullptr},
    {"echo_double", probe_echo<fn_conv_py_float_to_clr_float<double>, echo::kDouble>, METH_VARARGS,
     nullptr},
    {"echo_char", probe_echo<fn_conv_py_string_to_clr_char, echo::kChar>, METH_VARARGS, nullptr},
    {"echo_str", probe_echo<fn_conv_py_string_to_clr_string, echo::kString>, METH_VARARGS, nullptr},
    {"echo_bytes", probe_echo<fn_conv_py_bytes_to_clr_bytes, echo::kBytes>, METH_VARARGS, nullptr},
    {"echo_decimal", probe_echo<fn_conv_py_decimal_to_clr_decimal, echo::kDecimal>, METH_VARARGS,
     nullptr},
    {"echo_datetime", probe_echo<fn_conv_py_datetime_to_clr_datetime, echo::kDateTime>,
     METH_VARARGS, nullptr},
    {"echo_datetimeoffset",
     probe_echo<fn_conv_py_datetime_to_clr_datetimeoffset, echo::kDateTimeOffset>, METH_VARARGS,
     nullptr},
    {"echo_timespan", probe_echo<fn_conv_py_datetimedelta_to_clr_timespan, echo::kTimeSpan>,
     METH_VARARGS, nullptr},
    {"echo_guid", probe_echo<fn_conv_py_uuid_to_clr_guid, echo::kGuid>, METH_VARARGS, nullptr},
    {"echo_variant", probe_echo<fn_conv_py_variant_to_clr_variant, echo::kObject>, METH_VARARGS,
     nullptr},
    {"static_table_layout", probe_static_table_layout, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
