/*
 * Raises the ImportErrors of module start-up and carries errors both ways between Python and
 * managed code. The start-up helpers share one rule: an error already pending becomes the cause of
 * the new one, so the first failure stays visible below the later messages. In the other
 * direction, fn_catch_and_clear_py_error takes the pending exception, has the traceback module
 * format it, falls back to plain str forms and hands the string over. The state they all share is
 * the pending-error indicator, so the order of fetching, calling and restoring matters.
 */
#include "error_bridge.hpp"

#include <cstdarg>

#include "identifiers.hpp"
#include "strings.hpp"

void PyShlErr_ChainFormat(PyObject* exception_type, const char* format, ...) {
    PyObject *old_type, *old_value, *old_traceback;
    // Fetching clears the indicator, so the formatting below runs with no error set, and leaves
    // this function owning the three references. Normalizing turns a stored type and argument into
    // a real exception instance, which a cause has to be.
    PyErr_Fetch(&old_type, &old_value, &old_traceback);
    PyErr_NormalizeException(&old_type, &old_value, &old_traceback);
    // The fetched traceback is separate from the value; unless it is stored there, the cause would
    // be printed without its stack. PyException_SetTraceback takes its own reference, so the
    // fetched one is still released below.
    if (old_traceback != nullptr && old_value != nullptr) {
        PyException_SetTraceback(old_value, old_traceback);
    }
    Py_XDECREF(old_traceback);
    Py_XDECREF(old_type);

    va_list args;
    va_start(args, format);
    PyErr_FormatV(exception_type, format, args);
    va_end(args);

    PyObject *new_type, *new_value, *new_traceback;
    // The new error is fetched back as an instance, because cause and context are set on the
    // exception object and not on the indicator.
    PyErr_Fetch(&new_type, &new_value, &new_traceback);
    PyErr_NormalizeException(&new_type, &new_value, &new_traceback);
    if (new_value != nullptr && old_value != nullptr) {
        // PyException_SetCause and PyException_SetContext each steal a reference. The fetch
        // supplied one and this adds the second; without it the old exception would be released
        // once too often.
        Py_INCREF(old_value);
        PyException_SetCause(new_value, old_value);
        PyException_SetContext(new_value, old_value);
    } else {
        Py_XDECREF(old_value);
    }
    PyErr_Restore(new_type, new_value, new_traceback);
}

void PyShlErr_ChainOrFormat(PyObject* exception_type, const char* message) {
    if (PyErr_Occurred()) {
        // The message goes through "%s", so a percent sign in it stays text and is not read as a
        // format directive.
        PyShlErr_ChainFormat(exception_type, "%s", message);
    } else {
        PyErr_SetString(exception_type, message);
    }
}

// Chains onto a pending error when there is one, else raises plainly.
#define BREVON_RAISE_CHAINED(exception_type, ...)                  \
    do {                                                           \
        if (PyErr_Occurred()) {                                    \
            PyShlErr_ChainFormat(exception_type, __VA_ARGS__);     \
        } else {                                                   \
            PyErr_Format(exception_type, __VA_ARGS__);             \
        }                                                          \
    } while (0)

// With code -1003 and nothing pending, the text is "Module initialization internal error (-1003)".
// The overloads add the names in angle brackets, as in "(-1003) <a,b>".
void PyShlErr_ModuleInitializationInternalError(int code) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "Module initialization internal error (%i)", code);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "Module initialization internal error (%i) <%s>", code,
                         name);
}

void PyShlErr_ModuleInitializationInternalError(int code, const char* name, const char* name2) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "Module initialization internal error (%i) <%s,%s>",
                         code, name, name2);
}

// Called after one of the step errors above, this becomes the outermost ImportError: it names the
// module, and the step's error hangs below it as the cause.
void PyShlErr_ModulePyInitError(const char* module_name, int code) {
    BREVON_RAISE_CHAINED(PyExc_ImportError,
                         "One or more errors occurred while loading the module '%s' (%i)",
                         module_name, code);
}

void PyShlErr_DependencyImportError(const char* module_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError,
                         "Unable to import module dependencies. Cannot import the %s module. The "
                         "module not found or errors occurred while initializing it.",
                         module_name);
}

void PyShlErr_UnableToImportModule(const char* module_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError,
                         "Unable to import the specified module %s. The module not found or errors "
                         "occurred while initializing it.",
                         module_name);
}

void PyShlErr_CapsuleImportError(const char* capsule_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "can't import capsule '%s'", capsule_name);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* type_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "Type initialization internal error (%i) <%s>", code,
                         type_name);
}

void PyShlErr_TypeInitializationInternalError(int code, const char* module_name,
                                              const char* type_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError, "Type initialization internal error (%i) <%s,%s>",
                         code, module_name, type_name);
}

// attribute_name is formatted with %U and so must be a str object, while the module name is a C
// string.
void PyShlErr_UnableToImportType(PyObject* attribute_name, const char* module_name) {
    BREVON_RAISE_CHAINED(PyExc_ImportError,
                         "Unable to import the specified type %U from the module %s. The type not "
                         "found or errors occurred while initializing it.",
                         attribute_name, module_name);
}

void PyShlErr_EnumTypeInitialization(const char* message, const char* enum_name) {
    // Setting the TypeError first meets ChainFormat's need for a pending error. The caller sees an
    // ImportError naming the enum, with the message as its cause.
    PyErr_SetString(PyExc_TypeError, message);
    PyShlErr_ChainFormat(PyExc_ImportError, "enum type '%s' is not initialized", enum_name);
}

#undef BREVON_RAISE_CHAINED

// Consumes one reference to each argument, and either may be NULL, in which case the borrowed
// "unknown" text takes its place. The references are dropped only after formatting has read them.
// An error already pending is replaced, not chained.
void on_clr_exception(PyObject* type_name, PyObject* message) {
    PyObject* unknown = PyWrpIdTraceBack_Unknown;
    PyErr_Format(PyExc_RuntimeError, "Proxy error(%U): %U", type_name ? type_name : unknown,
                 message ? message : unknown);
    Py_XDECREF(type_name);
    Py_XDECREF(message);
}

namespace {

// The text of format_exception (with a traceback) or format_exception_only, joined; NULL with the
// error of whatever step failed.
PyObject* format_with_traceback_module(PyObject* type, PyObject* value, PyObject* traceback) {
    PyObject* module = PyImport_ImportModule("traceback");
    if (module == nullptr) {
        PyShlErr_UnableToImportModule("traceback");
        return nullptr;
    }
    // format_exception takes the traceback as a third argument and format_exception_only does not,
    // so the function picked here must match the argument list of the call below.
    PyObject* format = PyObject_GetAttr(module, traceback ? PyWrpIdTraceBack_FormatException
                                                          : PyWrpIdTraceBack_FormatExceptionOnly);
    Py_DECREF(module);
    if (format == nullptr) return nullptr;
    PyObject* lines = nullptr;
    if (PyCallable_Check(format)) {
        lines = traceback ? PyObject_CallFunctionObjArgs(format, type, value, traceback, nullptr)
                          : PyObject_CallFunctionObjArgs(format, type, value, nullptr);
    } else {
        PyErr_SetString(PyExc_TypeError, "traceback formatter is not callable");
    }
    Py_DECREF(format);
    if (lines == nullptr) return nullptr;
    // Both formatters return a list of strings that carry their own newlines, so they are joined
    // with the empty-string separator.
    PyObject* text = PyUnicode_Join(PyWrpIdStr_Empty, lines);
    Py_DECREF(lines);
    return text;
}

// "<name>:", "<name>: <message>" or "<name>: <message>\n<traceback>" from the str forms; NULL
// (with no error pending) when the name or the message cannot be made.
PyObject* fallback_text(PyObject* type, PyObject* value, PyObject* traceback) {
    PyObject* name = type ? PyObject_GetAttr(type, PyWrpIdType_Qualname) : nullptr;
    // A missing type, a failed lookup and a qualified name that is not a str all end in str() of
    // the type, or of None. The check is needed because %U below accepts only str objects.
    if (name == nullptr || !PyUnicode_Check(name)) {
        PyErr_Clear();
        Py_XDECREF(name);
        name = PyObject_Str(type ? type : Py_None);
        if (name == nullptr) {
            PyErr_Clear();
            return nullptr;
        }
    }
    PyObject* message = nullptr;
    if (value != nullptr) {
        message = PyObject_Str(value);
        if (message == nullptr) {
            PyErr_Clear();
            Py_DECREF(name);
            return nullptr;
        }
    }
    PyObject* traceback_text = nullptr;
    if (traceback != nullptr) {
        traceback_text = PyObject_Str(traceback);
        // The traceback text is optional: if it cannot be made, the error is dropped and the
        // shorter form is used, whereas a failing name or message ends the fallback.
        if (traceback_text == nullptr) PyErr_Clear();
    }
    // For ValueError("bad") without a traceback this gives "ValueError: bad"; with no value at all
    // it gives "ValueError:".
    PyObject* text;
    if (message == nullptr) {
        text = PyUnicode_FromFormat("%U:", name);
    } else if (traceback_text == nullptr || PyUnicode_GetLength(traceback_text) == 0) {
        text = PyUnicode_FromFormat("%U: %U", name, message);
    } else {
        text = PyUnicode_FromFormat("%U: %U\n%U", name, message, traceback_text);
    }
    if (text == nullptr) PyErr_Clear();
    Py_DECREF(name);
    Py_XDECREF(message);
    Py_XDECREF(traceback_text);
    return text;
}

}  // namespace

int fn_catch_and_clear_py_error(PyObject** text_owner, PyStringArg* text_view) {
    // Nothing pending is reported as -1, the same result as a failed conversion, and neither
    // output is written.
    if (!PyErr_Occurred()) return -1;
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyErr_NormalizeException(&type, &value, &traceback);

    PyObject *format_error_type = nullptr, *format_error_value = nullptr,
             *format_error_traceback = nullptr;
    PyObject* text = nullptr;
    if (value != nullptr) {
        text = format_with_traceback_module(type, value, traceback);
        if (text == nullptr) {
            // The formatter's own error is set aside so that the fallback starts with a clear
            // indicator; it is reported at the end even when the fallback succeeds.
            PyErr_Fetch(&format_error_type, &format_error_value, &format_error_traceback);
        }
    }
    if (text == nullptr) text = fallback_text(type, value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(value);
    Py_XDECREF(traceback);

    int result = -1;
    if (text != nullptr) {
        // On success the string reference passes to text_owner and the caller must release it. On
        // failure it is released here and text_owner is left as it was.
        if (fn_conv_py_string_to_clr_string_value(text, text_view)) {
            *text_owner = text;
            result = 0;
        } else {
            Py_DECREF(text);
        }
    }
    if (format_error_type != nullptr || format_error_value != nullptr) {
        // Only one error can be reported. One left by the string conversion wins and the
        // formatter's is dropped; otherwise the formatter's is put back.
        if (PyErr_Occurred()) {
            Py_XDECREF(format_error_type);
            Py_XDECREF(format_error_value);
            Py_XDECREF(format_error_traceback);
        } else {
            PyErr_Restore(format_error_type, format_error_value, format_error_traceback);
        }
    }
    // PyErr_WriteUnraisable prints the error and clears it, so the managed caller gets control
    // back with no Python error pending, whatever the result.
    if (PyErr_Occurred()) PyErr_WriteUnraisable(PyWrpIdTraceBack_FormatExceptionWarning);
    return result;
}
