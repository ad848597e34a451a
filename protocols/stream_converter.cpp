// The stream converter: a managed stream passes its handle; a Python file object for bytes passes
// itself, for managed code to drive through the raw-stream callbacks.
#include "class_protocol_builtins.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"
#include "stream_host.hpp"
#include "stream_wrapper.hpp"

namespace {

// A class that Python file objects are tested against. It is fetched on first use (only then is
// its module imported) and kept for the life of the process; a failed fetch is tried again on the
// next use.
class FileClass {
public:
    constexpr FileClass(const char* module_name, PyObject* const* attribute_name)
        : module_name_(module_name), attribute_name_(attribute_name) {}

    // 1, 0, or -1 with the fetch's or the test's error.
    int is_instance(PyObject* object) {
        if (type_ == nullptr) {
            PyObject* type = PyShImport_ImportType(module_name_, *attribute_name_);
            if (type == nullptr) return -1;
            // The import ran Python code, which may have fetched the class meanwhile.
            if (type_ == nullptr) {
                type_ = type;
            } else {
                Py_DECREF(type);
            }
        }
        return PyObject_IsInstance(object, type_);
    }

private:
    const char* module_name_;
    PyObject* const* attribute_name_;
    PyObject* type_ = nullptr;
};

// In the order of the tests: the standard module io first, brevon.fluxet only when io says no.
FileClass g_raw_io_base("io", &PyWrpIdTypeName_RawIOBase);
FileClass g_buffered_io_base("io", &PyWrpIdTypeName_BufferedIOBase);
FileClass g_buffer_stream("brevon.fluxet", &PyWrpIdTypeName_BufferStream);

int cannot_build(PyObject* object) {
    PyErr_Format(PyExc_TypeError, kStreamInfo.cannot_build, Py_TYPE(object)->tp_name);
    return 0;
}

int pass_handle(void* handle, VariantArg* target) {
    target->kind = 0;
    target->value = handle;
    return 1;
}

}  // namespace

int wrpPye_conv_py_to_clr_stream(PyObject* object, VariantArg* target) {
    if (object == Py_None) return pass_handle(nullptr, target);
    if (PyObject_TypeCheck(object, wrpPye_stream_wrapper_type())) {
        return pass_handle(clr_handle(object), target);
    }
    void* handle = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) {
        if (wrp_protocol_invalidate(kStreamInfo)) return 0;
        const bool assignable = wrp_class_protocol_assignable(kStreamInfo, handle);
        if (PyErr_Occurred()) return 0;
        return assignable ? pass_handle(handle, target) : cannot_build(object);
    }
    for (FileClass* file_class : {&g_raw_io_base, &g_buffered_io_base, &g_buffer_stream}) {
        const int found = file_class->is_instance(object);
        if (found < 0) return 0;
        if (found > 0) {
            target->kind = 2;
            target->value = object;
            return 1;
        }
    }
    return cannot_build(object);
}
