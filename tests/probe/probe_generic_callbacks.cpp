// Test hooks of the per-element callbacks of the generic collections, called as managed code calls
// them: the readers of lists, sequences and iterators for one element form per family, and the
// writing and searching callbacks of the full tables.
#include <cstring>
#include <string_view>
#include <type_traits>

#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "convert_variant.hpp"
#include "generic_callbacks.hpp"
#include "generic_elements.hpp"
#include "probe_groups.hpp"

namespace {

using namespace generic_kinds;

struct Int32Element : ScalarElement<int32_t, fn_conv_py_long_to_clr_int32, fn_write_py_long> {};
struct SingleElement
    : ScalarElement<float, fn_conv_py_float_to_clr_float<float>, fn_write_py_double> {};
struct BooleanElement : ScalarElement<bool, fn_conv_py_bool_to_clr_bool, PyBool_FromLong> {};
struct ObjectElement : VariantElement<fn_conv_py_variant_to_clr_variant, nullptr> {};

// The pending exception (cleared) as an instance, or NULL when none is pending.
PyObject* take_error() {
    PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
    PyErr_Fetch(&type, &value, &traceback);
    if (type == nullptr) return nullptr;
    PyErr_NormalizeException(&type, &value, &traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return value;
}

// The record a reader wrote, as a Python value the tests can compare.
template <class Record>
PyObject* record_to_python(const Record& record) {
    if constexpr (std::is_same_v<Record, bool>) {
        return PyBool_FromLong(record);
    } else if constexpr (std::is_floating_point_v<Record>) {
        return PyFloat_FromDouble(record);
    } else if constexpr (std::is_integral_v<Record>) {
        return PyLong_FromLongLong(record);
    } else if constexpr (std::is_same_v<Record, PyStringArg>) {
        if (record.length < 0) return Py_NewRef(Py_None);
        return PyUnicode_FromKindAndData(record.unit_size, record.data, record.length);
    } else if constexpr (std::is_same_v<Record, Guid>) {
        return PyBytes_FromStringAndSize(reinterpret_cast<const char*>(&record), sizeof(Guid));
    } else if constexpr (std::is_same_v<Record, VariantArg>) {
        return PyLong_FromLong(record.kind);
    } else {  // PyBytesArg
        PyObject* data = record.length < 0
                             ? Py_NewRef(Py_None)
                             : PyBytes_FromStringAndSize(static_cast<const char*>(record.data),
                                                         record.length);
        return data != nullptr ? Py_BuildValue("(iiN)", record.held, record.length, data) : nullptr;
    }
}

// (result, value or None, exception or None, whether an item was handed over in keep); the
// pending error is taken, the kept item and a held buffer view released.
template <class Record>
PyObject* reader_outcome(int32_t result, const Record* record, PyObject* keep) {
    PyObject* error = take_error();
    PyObject* value = result == 0 && error == nullptr ? record_to_python(*record) : Py_NewRef(Py_None);
    const bool kept = keep != nullptr;
    Py_XDECREF(keep);
    if (value == nullptr) {
        Py_XDECREF(error);
        return nullptr;
    }
    return Py_BuildValue("(iNNO)", result, value, error != nullptr ? error : Py_NewRef(Py_None),
                         kept ? Py_True : Py_False);
}

template <class Element>
PyObject* read_with(std::string_view family, PyObject* source, int32_t index) {
    using Callbacks = ElementCallbacks<Element>;
    typename Element::Record record{};
    PyObject* keep = nullptr;
    int32_t result = 0;
    if constexpr (std::is_same_v<Element, BytesElement>) {
        Py_buffer view{};
        result = family == "list"
                     ? Callbacks::kListTable.get_item(source, index, &view, &record)
                     : Callbacks::kSequenceTable.get_item(source, index, &keep, &view, &record);
        PyObject* outcome = reader_outcome(result, &record, keep);
        if (record.held) PyBuffer_Release(&view);
        return outcome;
    } else {
        if (family == "list") {
            result = Callbacks::kListTable.get_item(source, index, &record);
        } else if (family == "sequence") {
            result = Callbacks::kSequenceTable.get_item(source, index, &keep, &record);
        } else {
            result = Callbacks::kIteratorTable.iter_next(source, &keep, &record);
        }
        return reader_outcome(result, &record, keep);
    }
}

// read(form, family, source, index): a reader of family "list", "sequence" or "iterator" for the
// element form "int32", "single", "boolean", "string", "bytes", "guid" or "object".
PyObject* probe_gn_read(PyObject*, PyObject* args) {
    const char* form = nullptr;
    const char* family = nullptr;
    PyObject* source = nullptr;
    int index = 0;
    if (!PyArg_ParseTuple(args, "ssO|i", &form, &family, &source, &index)) return nullptr;
    const std::string_view f(form);
    if (f == "int32") return read_with<Int32Element>(family, source, index);
    if (f == "single") return read_with<SingleElement>(family, source, index);
    if (f == "boolean") return read_with<BooleanElement>(family, source, index);
    if (f == "string") return read_with<StringElement>(family, source, index);
    if (f == "bytes") return read_with<BytesElement>(family, source, index);
    if (f == "guid") return read_with<GuidElement>(family, source, index);
    if (f == "object") return read_with<ObjectElement>(family, source, index);
    PyErr_Format(PyExc_ValueError, "unknown element form %s", form);
    return nullptr;
}

// The managed value of an Int32 or String element made from a Python value, as a writing
// callback receives it: an int32, or a new str the callback takes over.
template <class Element>
bool managed_value(PyObject* value, typename Element::Value* out) {
    if constexpr (std::is_same_v<Element, StringElement>) {
        *out = value == Py_None ? nullptr : Py_NewRef(value);
        return true;
    } else {
        return Element::read(value, out) == 1;
    }
}

// (result, exception or None).
PyObject* writer_outcome(int32_t result) {
    PyObject* error = take_error();
    return Py_BuildValue("(iN)", result, error != nullptr ? error : Py_NewRef(Py_None));
}

template <class Element>
PyObject* write_with(std::string_view operation, PyObject* target, PyObject* value, int32_t index) {
    using Callbacks = ElementCallbacks<Element>;
    typename Element::Value managed{};
    if (!managed_value<Element>(value, &managed)) return nullptr;
    const auto& list = Callbacks::kFullListTable;
    const auto& sequence = Callbacks::kFullSequenceTable;
    if (operation == "set_item") return writer_outcome(list.set_item(target, index, managed));
    if (operation == "add") return writer_outcome(list.add(target, managed));
    if (operation == "insert") return writer_outcome(list.insert(target, index, managed));
    if (operation == "remove") return writer_outcome(list.remove(target, managed));
    if (operation == "contains") return writer_outcome(list.contains(target, managed));
    if (operation == "index_of") return writer_outcome(list.index_of(target, managed));
    if (operation == "seq_contains") return writer_outcome(sequence.contains(target, managed));
    if (operation == "seq_index_of") return writer_outcome(sequence.index_of(target, managed));
    if constexpr (std::is_same_v<Element, StringElement>) Py_XDECREF(managed);
    PyErr_Format(PyExc_ValueError, "unknown operation %.100s", operation.data());
    return nullptr;
}

// write(form, operation, target, value, index=0): a callback of the full list or sequence table
// ("set_item", "add", "insert", "remove", "contains", "index_of", "seq_contains",
// "seq_index_of") of the element form "int32" or "string".
PyObject* probe_gn_write(PyObject*, PyObject* args) {
    const char* form = nullptr;
    const char* operation = nullptr;
    PyObject* target = nullptr;
    PyObject* value = nullptr;
    int index = 0;
    if (!PyArg_ParseTuple(args, "ssOO|i", &form, &operation, &target, &value, &index)) return nullptr;
    const std::string_view f(form);
    if (f == "int32") return write_with<Int32Element>(operation, target, value, index);
    if (f == "string") return write_with<StringElement>(operation, target, value, index);
    PyErr_Format(PyExc_ValueError, "unknown element form %s", form);
    return nullptr;
}

}  // namespace

PyMethodDef probe_generic_methods[] = {
    {"gn_read", probe_gn_read, METH_VARARGS, nullptr},
    {"gn_write", probe_gn_write, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
