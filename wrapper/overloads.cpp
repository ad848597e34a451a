#include "overloads.hpp"

#include <memory>

namespace {

PyShArgClass argument_class(PyObject* object) {
    const PyTypeObject* type = Py_TYPE(object);
    if (object == Py_None) return kArgNone;
    if (type == &PyBool_Type) return kArgBool;
    if (type == &PyLong_Type) return kArgInt;
    if (type == &PyUnicode_Type) return kArgStr;
    if (type == &PyFloat_Type) return kArgFloat;
    if (type == &PyBytes_Type) return kArgBytes;
    return kArgOther;
}

// Whether the form certainly fails to parse these arguments (see overloads.hpp).
bool form_cannot_match(const PyShOverloadForm& form, const PyShCallArgs& call) {
    // Keyword calls always take the parser's path.
    if (form.parameters < 0 || call.has_keywords()) return false;
    const Py_ssize_t given = call.positional();
    // Too many arguments: the parser refuses them before any converter runs.
    if (given > form.parameters) return true;
    for (Py_ssize_t k = 0; k < given; ++k) {
        const PyShArgClass found = argument_class(call.item(k));
        if ((form.accepts[k] & found) == 0) return true;
        // Its converter may run code, which the form's failure further on must not skip.
        if (found == kArgOther) return false;
    }
    // Every argument converts without running code: the form fails when some are missing.
    return given < form.parameters;
}

// The loop's view of a form: a bare function takes the tuple and has no look at the arguments, so
// it is always run.
int run(PyShOverloadFn form, PyObject* self, PyShCallArgs& call, PyObject** result) {
    PyObject* args;
    PyObject* kwargs;
    if (!call.as_tuple(&args, &kwargs)) return 0;
    return form(self, args, kwargs, result);
}

int run(const PyShOverloadForm& form, PyObject* self, PyShCallArgs& call, PyObject** result) {
    return form.parse_and_call(self, call, result);
}

bool cannot_match(PyShOverloadFn, const PyShCallArgs&) { return false; }

bool cannot_match(const PyShOverloadForm& form, const PyShCallArgs& call) {
    return form_cannot_match(form, call);
}

// The error of each form, by form: kept as the normalised exception when the form failed, not yet
// made while the form was passed over. Whatever is kept is released with the object. The slots
// are set up at the first error: a group whose forms are passed over costs nothing here.
class FormErrors {
public:
    explicit FormErrors(std::size_t count) : count_(count) {}
    FormErrors(const FormErrors&) = delete;
    FormErrors& operator=(const FormErrors&) = delete;
    ~FormErrors() {
        if (slots_ == nullptr) return;
        for (std::size_t i = 0; i < count_; ++i) PyShReleaseInDestructor(slots_[i].value);
    }

    bool made(std::size_t i) const { return slots_ != nullptr && slots_[i].made; }

    // Takes the pending error (its value; the type and traceback are released) as form i's.
    void keep(std::size_t i) {
        if (slots_ == nullptr) set_up();
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        Py_XDECREF(type);
        Py_XDECREF(traceback);
        slots_[i] = Slot{value, true};
    }

    // TypeError whose single argument is the list of the errors' texts, in form order (a text that
    // cannot be made is the error's type name). Every form has been made.
    void raise() {
        PyObject* messages = PyList_New(static_cast<Py_ssize_t>(count_));
        if (messages == nullptr) return;
        for (std::size_t i = 0; i < count_; ++i) {
            PyObject* value = slots_[i].value;
            PyObject* text = value != nullptr ? PyObject_Str(value) : nullptr;
            if (text == nullptr) {
                PyErr_Clear();
                text = PyUnicode_FromString(value != nullptr ? Py_TYPE(value)->tp_name
                                                             : "unknown error");
            }
            if (text == nullptr) {  // out of memory: its error stays pending
                Py_DECREF(messages);
                return;
            }
            PyList_SET_ITEM(messages, static_cast<Py_ssize_t>(i), text);
        }
        PyObject* error = PyObject_CallOneArg(PyExc_TypeError, messages);
        Py_DECREF(messages);
        if (error != nullptr) {
            PyErr_SetObject(PyExc_TypeError, error);
            Py_DECREF(error);
        }
    }

private:
    struct Slot {
        PyObject* value;
        bool made;
    };
    static constexpr std::size_t kInline = 8;

    void set_up() {
        if (count_ > kInline) {
            heap_ = std::make_unique<Slot[]>(count_);
            slots_ = heap_.get();
        } else {
            slots_ = inline_;
        }
        for (std::size_t i = 0; i < count_; ++i) slots_[i] = Slot{nullptr, false};
    }

    std::size_t count_;
    Slot inline_[kInline];
    std::unique_ptr<Slot[]> heap_;
    Slot* slots_ = nullptr;
};

// A RuntimeWarning that form `index` was passed over although it converts. A warning turned into
// an error replaces the form's result.
void report_passed_over(std::size_t index, PyObject** result) {
    if (PyErr_Occurred()) return;  // the call's own error stays the outcome
    if (PyErr_WarnFormat(PyExc_RuntimeWarning, 1,
                         "overload form %zu was passed over but converts its arguments",
                         index) < 0) {
        Py_CLEAR(*result);
    }
}

template <typename Form>
int try_forms(const Form* forms, std::size_t count, PyObject* self, PyShCallArgs& call,
              PyObject** result) {
    // One candidate fails with its own parser's or converter's error.
    if (count == 1) return run(forms[0], self, call, result);
    // The errors of the forms that do not match are kept as they are and turned into texts only
    // when no form matches: a later match costs no formatting.
    FormErrors errors(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (cannot_match(forms[i], call)) continue;
        if (run(forms[i], self, call, result)) return 1;
        errors.keep(i);
    }
    // No form matched: the forms passed over are run now, in order, for their errors. Should one
    // convert after all (a set of accepted classes that is too narrow), it is called, as the loop
    // would have done, and the fault is reported.
    for (std::size_t i = 0; i < count; ++i) {
        if (errors.made(i)) continue;
        if (run(forms[i], self, call, result)) {
            report_passed_over(i, result);
            return 1;
        }
        errors.keep(i);
    }
    errors.raise();
    return 0;
}

template <typename Form>
PyObject* call_forms(const Form* forms, std::size_t count, PyObject* self, PyShCallArgs& call) {
    PyObject* result = nullptr;
    return try_forms(forms, count, self, call, &result) ? result : nullptr;
}

}  // namespace

bool PyShCallArgs::as_tuple(PyObject** args, PyObject** kwargs) {
    if (args_ == nullptr) {
        // Made once, as the interpreter makes them for a METH_VARARGS | METH_KEYWORDS function:
        // the keywords in the order of their names, no dictionary when there are none.
        PyObject* tuple = PyTuple_New(count_);
        if (tuple == nullptr) return false;
        for (Py_ssize_t k = 0; k < count_; ++k) PyTuple_SET_ITEM(tuple, k, Py_NewRef(items_[k]));
        PyObject* dict = nullptr;
        const Py_ssize_t named = kwnames_ != nullptr ? PyTuple_GET_SIZE(kwnames_) : 0;
        if (named != 0) {
            dict = PyDict_New();
            for (Py_ssize_t k = 0; dict != nullptr && k < named; ++k) {
                if (PyDict_SetItem(dict, PyTuple_GET_ITEM(kwnames_, k), items_[count_ + k]) < 0) {
                    Py_CLEAR(dict);
                }
            }
            if (dict == nullptr) {
                Py_DECREF(tuple);
                return false;
            }
        }
        args_ = tuple;
        kwargs_ = dict;
        owned_ = true;
    }
    *args = args_;
    *kwargs = kwargs_;
    return true;
}

int wrp_try_overloads(const PyShOverloadFn* overloads, std::size_t count, PyObject* self,
                      PyObject* args, PyObject* kwargs, PyObject** result) {
    PyShCallArgs call(args, kwargs);
    return try_forms(overloads, count, self, call, result);
}

int wrp_try_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                      PyShCallArgs& call, PyObject** result) {
    return try_forms(forms, count, self, call, result);
}

PyObject* wrp_call_overloads(const PyShOverloadFn* overloads, std::size_t count, PyObject* self,
                             PyObject* args, PyObject* kwargs) {
    PyShCallArgs call(args, kwargs);
    return call_forms(overloads, count, self, call);
}

PyObject* wrp_call_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                             PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    PyShCallArgs call(args, nargs, kwnames);
    return call_forms(forms, count, self, call);
}

int wrp_init_overloads(const PyShOverloadForm* forms, std::size_t count, PyObject* self,
                       PyObject* args, PyObject* kwargs) {
    PyShCallArgs call(args, kwargs);
    PyObject* result = call_forms(forms, count, self, call);
    if (result == nullptr) return -1;
    Py_DECREF(result);
    return 0;
}

PyObject* wrp_no_args() {
    static PyObject* const empty = PyTuple_New(0);
    return empty;
}
