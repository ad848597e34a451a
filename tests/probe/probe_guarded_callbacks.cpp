// Test hook of the rule that every entry of the callback tables fails at once while a Python error
// is pending (callback_guard.hpp): each entry is called, as the managed side calls it, with null and
// zero arguments and an error set. A guarded entry answers its failure without looking at them; an
// entry that entered the interpreter would crash on them or change the pending error.
#include <string>
#include <type_traits>

#include "callback_tables.hpp"
#include "convert_numbers.hpp"
#include "generic_callbacks.hpp"
#include "generic_elements.hpp"
#include "probe_groups.hpp"
#include "protocol_callback_tables.hpp"
#include "static_callbacks.hpp"
#include "protocol_callbacks.hpp"
#include "strings.hpp"
#include "value_callbacks.hpp"

namespace {

using namespace generic_kinds;

struct Int32Element : ScalarElement<int32_t, fn_conv_py_long_to_clr_int32, fn_write_py_long> {};

// The answer of one entry called with an error pending: its result as a Python int (a pointer as
// 0 for null and 1 otherwise, nothing as None), or a text when the pending error did not survive
// the call unchanged.
class Answers {
public:
    explicit Answers(PyObject* list) : list_(list) {}

    template <class Result, class... Args>
    void add(Result (*entry)(Args...)) {
        if (list_ == nullptr) return;
        PyObject* error = PyErr_Occurred() != nullptr ? nullptr : PyExc_AssertionError;
        if (error != nullptr) PyErr_SetString(error, "no error pending before the call");
        PyObject *type, *value, *traceback;
        PyErr_Fetch(&type, &value, &traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        PyErr_Restore(Py_NewRef(type), Py_NewRef(value), Py_XNewRef(traceback));
        PyObject* answer = nullptr;
        if constexpr (std::is_void_v<Result>) {
            entry(Args{}...);
            answer = Py_NewRef(Py_None);
        } else if constexpr (std::is_pointer_v<Result>) {
            answer = PyLong_FromLong(entry(Args{}...) != nullptr);
        } else {
            answer = PyLong_FromLongLong(static_cast<long long>(entry(Args{}...)));
        }
        PyObject *after_type, *after_value, *after_traceback;
        PyErr_Fetch(&after_type, &after_value, &after_traceback);
        if (after_value != value) {
            Py_XDECREF(answer);
            answer = PyUnicode_FromString("the pending error changed");
        }
        Py_XDECREF(after_type);
        Py_XDECREF(after_value);
        Py_XDECREF(after_traceback);
        PyErr_Restore(type, value, traceback);
        if (answer == nullptr || PyList_Append(list_, answer) < 0) Py_CLEAR(list_);
        Py_XDECREF(answer);
    }

    PyObject* take() { return list_; }

private:
    PyObject* list_;
};

template <class Fill>
bool add_table(PyObject* result, const char* name, Fill fill) {
    Answers answers(PyList_New(0));
    fill(answers);
    PyObject* list = answers.take();
    if (list == nullptr) return false;
    const int added = PyDict_SetItemString(result, name, list);
    Py_DECREF(list);
    return added == 0;
}

// answers_with_error_pending(): {table: [answer of each guarded entry, in table order]}, called
// with a ValueError pending, which is cleared at the end. Entries that only give back or store what
// they are given (a buffer view's release, a stream's close, a fast list's store) and those that
// never enter the interpreter (the buffer size, a view's zero fill) are left out.
PyObject* probe_answers_with_error_pending(PyObject*, PyObject*) {
    PyObject* result = PyDict_New();
    if (result == nullptr) return nullptr;
    PyErr_SetString(PyExc_ValueError, "pending");
    const bool done =
        add_table(result, "read", [](Answers& a) {
            const auto& [s, b, l, d, m, t, dt, da, ti, de, g, end] = m_py_read_callbacks;
            a.add(s), a.add(b), a.add(l), a.add(d), a.add(m), a.add(t), a.add(dt), a.add(da),
                a.add(ti), a.add(de), a.add(g);
        }) &&
        add_table(result, "write", [](Answers& a) {
            const auto& [tpo, b, l, ul, ll, ull, d, m, dt, dto, de, g, c, end] = m_py_write_callbacks;
            a.add(tpo), a.add(b), a.add(l), a.add(ul), a.add(ll), a.add(ull), a.add(d), a.add(m),
                a.add(dt), a.add(dto), a.add(de), a.add(g), a.add(c);
        }) &&
        add_table(result, "buffer", [](Answers& a) { a.add(m_py_buffer_callbacks.read_buffer_view); }) &&
        add_table(result, "typed-object", [](Answers& a) { a.add(m_py_tpo_api_callbacks.try_write_tpo); }) &&
        add_table(result, "iterator", [](Answers& a) { a.add(m_py_iter_callbacks.next); }) &&
        add_table(result, "collection", [](Answers& a) {
            const auto& [ll, lll, ra, cl, sl, sll, en, ol, fl, fll, ub, end] = m_py_ucol_callbacks;
            a.add(ll), a.add(lll), a.add(ra), a.add(cl), a.add(sl), a.add(sll), a.add(en), a.add(ol),
                a.add(fl), a.add(fll), a.add(ub);
        }) &&
        add_table(result, "list", [](Answers& a) {
            const auto& [gi, si, ad, in, rm, co, io, fast, il, al, ar, end] = m_py_olist_callbacks;
            a.add(gi), a.add(si), a.add(ad), a.add(in), a.add(rm), a.add(co), a.add(io), a.add(il),
                a.add(al), a.add(ar);
        }) &&
        add_table(result, "sequence", [](Answers& a) {
            const auto& [gi, co, io, end] = m_py_oseq_callbacks;
            a.add(gi), a.add(co), a.add(io);
        }) &&
        add_table(result, "raw-stream", [](Answers& a) {
            const auto& [w, wb, r, rb, se, fl, close, rd, wr, sk, te, le] = m_py_rawio_callbacks;
            a.add(w), a.add(wb), a.add(r), a.add(rb), a.add(se), a.add(fl), a.add(rd), a.add(wr),
                a.add(sk), a.add(te), a.add(le);
        }) &&
        add_table(result, "generic-list", [](Answers& a) {
            const auto& t = ElementCallbacks<Int32Element>::kFullListTable;
            a.add(t.get_item), a.add(t.set_item), a.add(t.add), a.add(t.insert), a.add(t.remove),
                a.add(t.contains), a.add(t.index_of);
        }) &&
        add_table(result, "generic-sequence", [](Answers& a) {
            const auto& t = ElementCallbacks<StringElement>::kFullSequenceTable;
            a.add(t.get_item), a.add(t.contains), a.add(t.index_of);
        }) &&
        add_table(result, "generic-iterator", [](Answers& a) {
            a.add(ElementCallbacks<Int32Element>::kIteratorTable.iter_next);
        });
    PyErr_Clear();
    if (!done) Py_CLEAR(result);
    return result;
}

}  // namespace

PyMethodDef probe_guard_methods[] = {
    {"answers_with_error_pending", probe_answers_with_error_pending, METH_NOARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};
