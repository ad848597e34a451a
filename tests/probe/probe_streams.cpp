// Streams and the protocol callback tables: the probe's own `_tamblo._interop` (with the stream
// wrapper), scripted managed memory streams ("Brevon.Tamblo.Testing.StreamLab"), the stream
// converter as generated code calls it, and managed code that drives Python lists, sequences,
// iterators and file objects through the callback tables ("Brevon.Tamblo.Testing.PyConsumers").
#include "convert_variant.hpp"
#include "generated_class.hpp"
#include "lent_items.hpp"
#include "stream_wrapper.hpp"
#include "tamblo_setup.hpp"
#include "type_registry.hpp"
#include "probe_groups.hpp"
#include "../../standin/assemblies/WrpInterop.Brevon.Probe/stream_lab_entries.hpp"

namespace {

class StreamLabHost : public GeneratedHostTableOf<stream_lab::kEntryCount> {
public:
    static const StreamLabHost& get() {
        static const StreamLabHost host;
        return host;
    }
    template <typename Function>
    Function at(stream_lab::Entry entry) const {
        return reinterpret_cast<Function>(this->entry(entry));
    }

private:
    StreamLabHost() : GeneratedHostTableOf(stream_lab::kType, stream_lab::kMethodNames) {}
};

class ConsumersHost : public GeneratedHostTableOf<py_consumers::kEntryCount> {
public:
    static const ConsumersHost& get() {
        static const ConsumersHost host;
        return host;
    }
    template <typename Function>
    Function at(py_consumers::Entry entry) const {
        return reinterpret_cast<Function>(this->entry(entry));
    }

private:
    ConsumersHost() : GeneratedHostTableOf(py_consumers::kType, py_consumers::kMethodNames) {}
};

template <typename Host>
const Host* bound_host() {
    const Host& host = Host::get();
    if (!host.is_not_valid()) return &host;
    PyErr_SetString(PyExc_TypeError, host.error_msg().c_str());
    return nullptr;
}

// A managed answer: a new reference with nothing pending, or NULL with an error.
PyObject* checked(PyObject* result) {
    if (result == nullptr) {
        if (PyErr_Occurred()) return nullptr;
        return PyErr_Format(PyExc_AssertionError, "the managed side answered NULL with no error");
    }
    if (PyErr_Occurred()) {
        Py_DECREF(result);
        return PyErr_Format(PyExc_AssertionError,
                            "the managed side answered with an error pending");
    }
    return result;
}

// ---- Set-up ------------------------------------------------------------------------------------

// The reflection converters and the cast-result API that the stream wrapper's built-ins call, as
// a hosting module imports them at start-up.
int import_wrapper_services() {
    if (import_cast_result_api() < 0) return -1;
    PyObject* speculo = PyImport_ImportModule("brevon.speculo");
    if (speculo == nullptr) return -1;
    Py_DECREF(speculo);
    auto* const type =
        static_cast<void* const*>(PyCapsule_Import("brevon.speculo._C_APIT_Type", 0));
    auto* const object =
        static_cast<void* const*>(PyCapsule_Import("brevon.speculo._C_APIT_Object", 0));
    if (type == nullptr || object == nullptr) return -1;
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = reinterpret_cast<ClrTypeToPyConverter>(type[1]);
    wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = reinterpret_cast<PyShTranslateFn>(type[2]);
    wrpPyl_convcaps_clr_to_py_359C4ED8_Object = reinterpret_cast<PyShClrToPyFn>(object[1]);
    wrpPyl_trancaps_py_to_clr_359C4ED8_Object = reinterpret_cast<PyShTranslateFn>(object[2]);
    return 0;
}

PyObject* g_interop = nullptr;

// streams_setup() -> the probe's `_brevon_probe._tamblo._interop`, built on the first call.
PyObject* probe_streams_setup(PyObject*, PyObject*) {
    if (g_interop == nullptr) {
        if (import_wrapper_services() < 0) return nullptr;
        g_interop = wrpPye_mlit_FFFFFFFF_interop_wrappers("_brevon_probe");
        if (g_interop == nullptr) return nullptr;
    }
    return Py_NewRef(g_interop);
}

bool ensure_setup() {
    PyObject* interop = probe_streams_setup(nullptr, nullptr);
    Py_XDECREF(interop);
    return interop != nullptr;
}

// ---- Managed streams ---------------------------------------------------------------------------

// new_stream(contents=b"", capabilities=7, chunk=0): capabilities 1 read, 2 write, 4 seek; chunk
// the most bytes one Read delivers (0: no limit). A _StreamWrapper.
PyObject* probe_new_stream(PyObject*, PyObject* args) {
    Py_buffer contents{};
    int capabilities = 7;
    int chunk = 0;
    if (!PyArg_ParseTuple(args, "|y*ii", &contents, &capabilities, &chunk)) return nullptr;
    const PyBytesArg record{0, static_cast<int32_t>(contents.len), contents.buf};
    const StreamLabHost* host = ensure_setup() ? bound_host<StreamLabHost>() : nullptr;
    void* handle = host != nullptr ? host->at<StreamLab_NewStream>(stream_lab::kNewStream)(
                                         &record, capabilities, chunk)
                                   : nullptr;
    if (contents.obj != nullptr) PyBuffer_Release(&contents);
    if (host == nullptr) return nullptr;
    return wrp_handle_result(handle, [](void* h) -> PyObject* {
        return fn_conv_clr_clsobj_to_py_clsobj(h, wrpPye_stream_wrapper_type());
    });
}

// The handle of a stream wrapper argument; NULL with TypeError for anything else.
void* stream_handle(PyObject* object) {
    if (PyObject_TypeCheck(object, wrpPye_stream_wrapper_type())) return clr_handle(object);
    PyErr_Format(PyExc_TypeError, "expected a _StreamWrapper, got '%s'", Py_TYPE(object)->tp_name);
    return nullptr;
}

template <typename Function, stream_lab::Entry Entry>
PyObject* probe_stream_query(PyObject*, PyObject* stream) {
    void* handle = stream_handle(stream);
    const StreamLabHost* host = handle != nullptr ? bound_host<StreamLabHost>() : nullptr;
    if (host == nullptr) return nullptr;
    return checked(host->at<Function>(Entry)(handle));
}

// close_managed(stream): closes the managed stream behind the wrapper's back.
PyObject* probe_close_managed(PyObject*, PyObject* stream) {
    void* handle = stream_handle(stream);
    const StreamLabHost* host = handle != nullptr ? bound_host<StreamLabHost>() : nullptr;
    if (host == nullptr) return nullptr;
    host->at<StreamLab_CloseManaged>(stream_lab::kCloseManaged)(handle);
    if (PyErr_Occurred()) return nullptr;
    Py_RETURN_NONE;
}

// convert_stream(obj) -> (kind, "null" | "object" | "handle"): the stream converter's record.
PyObject* probe_convert_stream(PyObject*, PyObject* object) {
    if (!ensure_setup()) return nullptr;
    VariantArg record{-1, nullptr};
    if (!wrpPye_conv_py_to_clr_stream(object, &record)) return nullptr;
    const char* value = record.value == nullptr  ? "null"
                        : record.value == object ? "object"
                                                 : "handle";
    return Py_BuildValue("(is)", record.kind, value);
}

// stream_validity() -> the stream wrapper's binding message, or None when it is usable.
PyObject* probe_stream_validity(PyObject*, PyObject*) {
    std::string message;
    if (!wrpPye_is_not_valid_stream(&message)) Py_RETURN_NONE;
    return PyUnicode_FromString(message.c_str());
}

// ---- Managed consumers -------------------------------------------------------------------------

// read_stream(stream, chunk): the managed side reads a Python file object to its end.
PyObject* probe_read_stream(PyObject*, PyObject* args) {
    PyObject* stream;
    int chunk;
    VariantArg record{};
    if (!PyArg_ParseTuple(args, "Oi", &stream, &chunk) ||
        !wrpPye_conv_py_to_clr_stream(stream, &record)) {
        return nullptr;
    }
    const ConsumersHost* host = bound_host<ConsumersHost>();
    if (host == nullptr) return nullptr;
    return checked(host->at<PyConsumers_ReadStream>(py_consumers::kReadStream)(&record, chunk));
}

// write_stream(stream, data, chunk): the managed side writes the bytes, then flushes.
PyObject* probe_write_stream(PyObject*, PyObject* args) {
    PyObject* stream;
    Py_buffer data{};
    int chunk;
    VariantArg record{};
    if (!PyArg_ParseTuple(args, "Oy*i", &stream, &data, &chunk)) return nullptr;
    const PyBytesArg bytes{1, static_cast<int32_t>(data.len), data.buf};
    const ConsumersHost* host =
        wrpPye_conv_py_to_clr_stream(stream, &record) ? bound_host<ConsumersHost>() : nullptr;
    const int64_t written =
        host != nullptr
            ? host->at<PyConsumers_WriteStream>(py_consumers::kWriteStream)(&record, &bytes, chunk)
            : -1;
    PyBuffer_Release(&data);
    if (host == nullptr || PyErr_Occurred()) return nullptr;
    return PyLong_FromLongLong(written);
}

// copy_list(list), copy_sequence(sequence), drain(iterator), enumerate(iterable): the object lent
// as itself (kind 2, or 3 for a sequence) for the managed call, as the collection converters lend
// it; the items the managed side read are held until the call returns.
template <py_consumers::Entry Entry, int32_t Kind>
PyObject* probe_collect(PyObject*, PyObject* object) {
    const ConsumersHost* host = bound_host<ConsumersHost>();
    if (host == nullptr) return nullptr;
    const VariantArg record{Kind, object};
    const PyShLentItemsScope lent;
    return checked(host->at<PyConsumers_Collect>(Entry)(&record));
}

// call(target, entry, a=0, b=0, item=None) -> [result, product or None, error text or None]: one
// table entry ("olist.add", "rawio.length", ...) run by managed code on the lent target.
PyObject* probe_call(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"target", "entry", "a", "b", "item", nullptr};
    PyObject *target, *item = Py_None;
    const char* entry;
    Py_ssize_t entry_length;
    long long a = 0, b = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "Os#|LLO", const_cast<char**>(keywords), &target,
                                     &entry, &entry_length, &a, &b, &item)) {
        return nullptr;
    }
    VariantArg item_record{};
    if (!fn_conv_py_variant_to_clr_variant(item, &item_record)) return nullptr;
    const ConsumersHost* host = bound_host<ConsumersHost>();
    if (host == nullptr) return nullptr;
    const VariantArg record{2, target};
    const PyStringArg name{static_cast<int32_t>(entry_length), 1, entry};
    const PyShLentItemsScope lent;
    return checked(
        host->at<PyConsumers_Call>(py_consumers::kCall)(&record, &name, a, b, &item_record));
}

// lent_items() -> how many lent items the thread holds outside the hooks' scopes.
PyObject* probe_lent_items(PyObject*, PyObject*) {
    return PyLong_FromSsize_t(fn_lent_items_count());
}

}  // namespace

PyMethodDef probe_stream_methods[] = {
    {"streams_setup", probe_streams_setup, METH_NOARGS, nullptr},
    {"new_stream", probe_new_stream, METH_VARARGS, nullptr},
    {"stream_log", probe_stream_query<StreamLab_TakeLog, stream_lab::kTakeLog>, METH_O, nullptr},
    {"stream_contents", probe_stream_query<StreamLab_Contents, stream_lab::kContents>, METH_O,
     nullptr},
    {"close_managed", probe_close_managed, METH_O, nullptr},
    {"convert_stream", probe_convert_stream, METH_O, nullptr},
    {"stream_validity", probe_stream_validity, METH_NOARGS, nullptr},
    {"read_stream", probe_read_stream, METH_VARARGS, nullptr},
    {"write_stream", probe_write_stream, METH_VARARGS, nullptr},
    {"copy_list", probe_collect<py_consumers::kCopyList, 2>, METH_O, nullptr},
    {"copy_sequence", probe_collect<py_consumers::kCopySequence, 3>, METH_O, nullptr},
    {"drain", probe_collect<py_consumers::kDrain, 2>, METH_O, nullptr},
    {"enumerate", probe_collect<py_consumers::kEnumerate, 2>, METH_O, nullptr},
    {"call", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(probe_call)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"lent_items", probe_lent_items, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
