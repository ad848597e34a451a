// The iterator table and the collection table: stepping a Python iterator, lengths, removal by
// index, clearing, iteration, fast lists and the UTF-16 loan of a str.
#include <limits>

#include "callback_guard.hpp"
#include "callback_support.hpp"
#include "convert_variant.hpp"
#include "identifiers.hpp"
#include "protocol_callbacks.hpp"

namespace {

// ---- Iterator table ----------------------------------------------------------------------------

int32_t fn_clbk_iter_next(PyObject* iterator, PyObject** item_out, VariantArg* value) {
    // Returns 0 with an item, 1 at the end of the iteration and 2 on failure. Both out slots are
    // checked before the first write through them.
    if (fn_clbk_is_null(item_out, "item slot") || fn_clbk_is_null(value, "value record")) return 2;
    *item_out = nullptr;
    if (fn_clbk_is_null(iterator, "iterator")) return 2;
    // PyIter_Next calls the type's next slot without testing it, so an object that is no iterator
    // has to be refused first.
    if (!PyIter_Check(iterator)) {
        PyErr_Format(PyExc_TypeError, "'%.200s' object is not an iterator",
                     Py_TYPE(iterator)->tp_name);
        return 2;
    }
    PyObject* item = PyIter_Next(iterator);
    // A null item means either the end or an exception, and the pending error tells them apart; an
    // exception already set on entry would turn a normal end into a failure.
    if (item == nullptr) return PyErr_Occurred() ? 2 : 1;
    // The item is a new reference owned here until the conversion succeeds; on failure it is
    // dropped and the item slot stays null.
    if (!fn_conv_py_variant_to_clr_variant(item, value)) {
        Py_DECREF(item);
        return 2;
    }
    *item_out = item;  // the managed side releases it through the object API
    return 0;
}

// ---- Collection table --------------------------------------------------------------------------

int32_t fn_clbk_ucol_list_length(PyObject* list) {
    if (fn_clbk_is_null(list, "list")) return -1;
    return fn_clbk_int32_count(PyList_Size(list), "length");
}

int64_t fn_clbk_ucol_list_longlength(PyObject* list) {
    if (fn_clbk_is_null(list, "list")) return -1;
    // A non-list makes PyList_Size set SystemError and return -1, which doubles as this entry's
    // failure value.
    return PyList_Size(list);
}

int32_t fn_clbk_ucol_remove_at(PyObject* object, int32_t index) {
    if (fn_clbk_is_null(object, "object")) return -1;
    // The index is passed on as given, negative values included; its range is judged by the
    // object's own method.
    PyObject* position = PyLong_FromLong(index);
    if (position == nullptr) return -1;
    PyObject* removed = PyObject_CallMethodOneArg(object, PyWrpIdList_Pop, position);
    Py_DECREF(position);
    if (removed == nullptr) return fn_clbk_index_failure();
    Py_DECREF(removed);
    return 0;
}

int32_t fn_clbk_ucol_clear(PyObject* object) {
    if (fn_clbk_is_null(object, "object")) return -1;
    PyObject* result = PyObject_CallMethodNoArgs(object, PyWrpIdList_Clear);
    if (result == nullptr) return -1;
    Py_DECREF(result);
    return 0;
}

int32_t fn_clbk_ucol_sequence_length(PyObject* object) {
    if (fn_clbk_is_null(object, "sequence")) return -1;
    return fn_clbk_int32_count(PySequence_Size(object), "length");
}

int64_t fn_clbk_ucol_sequence_longlength(PyObject* object) {
    if (fn_clbk_is_null(object, "sequence")) return -1;
    return PySequence_Size(object);
}

PyObject* fn_clbk_ucol_get_enumerator(PyObject* object) {
    if (fn_clbk_is_null(object, "object")) return nullptr;
    PyObject* iterator = PyObject_GetIter(object);
    // An exception from PyObject_GetIter is kept; the message below covers a null without an
    // exception and an object that fails PyIter_Check.
    if (iterator == nullptr && PyErr_Occurred()) return nullptr;
    // A working next slot: present and not the interpreter's not-implemented placeholder.
    if (iterator != nullptr && PyIter_Check(iterator)) return iterator;
    Py_XDECREF(iterator);
    PyErr_Format(PyExc_TypeError, "No iterator in '%s'", Py_TYPE(object)->tp_name);
    return nullptr;
}

int32_t fn_clbk_ucol_object_length(PyObject* object) {
    if (fn_clbk_is_null(object, "object")) return -1;
    // PyObject_Size also accepts mappings, so a dict has a length here while PySequence_Size
    // refuses it.
    return fn_clbk_int32_count(PyObject_Size(object), "length");
}

// The list's item array is handed out for direct stores: one allocation, no per-item append.
PyObject** create_fast_list(int64_t count, PyObject** list_out) {
    if (fn_clbk_is_null(list_out, "list slot")) return nullptr;
    *list_out = nullptr;
    if (fn_clbk_negative_count(count)) return nullptr;
    // Tested before the cast, which could otherwise cut the count. Where Py_ssize_t has 32 bits,
    // 3,000,000,000 exceeds 2,147,483,647 and ends in MemoryError; with 64 bits the test can't be
    // true.
    if (count > std::numeric_limits<Py_ssize_t>::max()) {
        PyErr_NoMemory();
        return nullptr;
    }
    // PyList_New leaves the slots null, so the caller must fill the whole list before Python code
    // reads it; a stored pointer hands its reference to the list.
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(count));
    if (list == nullptr) return nullptr;
    *list_out = list;
    // The array belongs to the list and is valid until the list is resized or freed. For a count
    // of 0 CPython allocates no array, so null comes back although the list slot is set.
    return reinterpret_cast<PyListObject*>(list)->ob_item;
}

PyObject** fn_clbk_ucol_create_fast_list(int32_t count, PyObject** list_out) {
    return create_fast_list(count, list_out);
}

PyObject** fn_clbk_ucol_create_fast_longlist(int64_t count, PyObject** list_out) {
    return create_fast_list(count, list_out);
}

// The UTF-16 encoder writes a byte-order mark first; the units that follow are in machine order.
constexpr Py_ssize_t kByteOrderMarkSize = 2;

// Returns 1 on success and 0 on failure, unlike the length entries. The units point into the bytes
// object in the owner slot, so they are valid while that reference is held.
int32_t fn_clbk_ucol_get_unicode_bytes(PyObject* str, PyObject** owner, int32_t* count,
                                       const char16_t** units) {
    if (fn_clbk_is_null(owner, "owner slot") || fn_clbk_is_null(count, "count slot") ||
        fn_clbk_is_null(units, "units slot")) {
        return 0;
    }
    *owner = nullptr;
    *count = 0;
    *units = nullptr;
    if (fn_clbk_is_null(str, "str")) return 0;
    if (!PyUnicode_Check(str)) {
        PyErr_Format(PyExc_TypeError, "can't build Char from '%s'", Py_TYPE(str)->tp_name);
        return 0;
    }
    if (PyUnicode_READY(str) < 0) {
        PyErr_Clear();
        PyErr_SetString(PyExc_TypeError, "unicode object is not ready");
        return 0;
    }
    // A lone surrogate can't be encoded, so such a str fails here with UnicodeEncodeError, which
    // is kept; the TypeError is set when no exception is pending.
    PyObject* encoded = PyUnicode_AsUTF16String(str);
    if (encoded == nullptr) {
        if (!PyErr_Occurred()) {
            PyErr_SetString(PyExc_TypeError, "cannot convert unicode object to byte string");
        }
        return 0;
    }
    if (!PyBytes_Check(encoded)) {
        PyErr_Format(PyExc_TypeError, "converted string must be bytes-like object, not '%s'",
                     Py_TYPE(encoded)->tp_name);
        Py_DECREF(encoded);
        return 0;
    }
    // For "hi" the encoder gives 6 bytes, so (6 - 2) / 2 = 2 units; an empty str gives 2 bytes and
    // 0 units. A character above U+FFFF takes two units, so the count can exceed the str's Python
    // length.
    const Py_ssize_t unit_count = (PyBytes_GET_SIZE(encoded) - kByteOrderMarkSize) / 2;
    if (unit_count > std::numeric_limits<int32_t>::max()) {
        PyErr_Format(PyExc_OverflowError, "%s too big to convert to '%s'", "length", "Int32");
        Py_DECREF(encoded);
        return 0;
    }
    *owner = encoded;  // the managed side releases it through the object API
    *count = static_cast<int32_t>(unit_count);
    *units = reinterpret_cast<const char16_t*>(PyBytes_AS_STRING(encoded) + kByteOrderMarkSize);
    return 1;
}

}  // namespace

namespace {

// A fast list refused at once: no list, and its slot says so.
template <class Count>
PyObject** no_fast_list(Count, PyObject** list_out) {
    if (list_out != nullptr) *list_out = nullptr;
    return nullptr;
}

}  // namespace

// Every entry is guarded (callback_guard.hpp).
const PyIterCallbacks m_py_iter_callbacks = {PyShGuarded<fn_clbk_iter_next, PyShFails<2>>};

// The initialisers are matched to the table's members by position. The fail values follow the
// entries' own conventions: -1 for lengths and actions, null for pointers, 0 for the UTF-16 loan.
const PyUcolCallbacks m_py_ucol_callbacks = {
    PyShGuarded<fn_clbk_ucol_list_length, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_list_longlength, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_remove_at, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_clear, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_sequence_length, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_sequence_longlength, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_get_enumerator, PyShFails<nullptr>>,
    PyShGuarded<fn_clbk_ucol_object_length, PyShFails<-1>>,
    PyShGuarded<fn_clbk_ucol_create_fast_list, PyShFailsAs<no_fast_list<int32_t>>>,
    PyShGuarded<fn_clbk_ucol_create_fast_longlist, PyShFailsAs<no_fast_list<int64_t>>>,
    PyShGuarded<fn_clbk_ucol_get_unicode_bytes, PyShFails<0>>,
    nullptr,
};
