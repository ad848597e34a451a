// The sequence table: reading items of any Python sequence and searching it by equality.
#include <limits>

#include "callback_support.hpp"
#include "convert_variant.hpp"
#include "lent_items.hpp"
#include "protocol_callbacks.hpp"

namespace {

// A fetch that failed without saying why.
void raise_item_is_null() {
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_IndexError, "item is null");
}

// The fetched item is what the record describes; it is held until the lending call returns.
int32_t fn_clbk_oseq_get_item(PyObject* sequence, int32_t index, VariantArg* value) {
    if (fn_clbk_is_null(value, "value record") || fn_clbk_is_null(sequence, "sequence")) return -1;
    PyObject* item = PySequence_GetItem(sequence, index);
    if (item == nullptr) {
        raise_item_is_null();
        return fn_clbk_index_failure();
    }
    if (!fn_conv_py_variant_to_clr_variant(item, value)) {
        Py_DECREF(item);
        return -1;
    }
    return fn_keep_lent_item(item) ? 0 : -1;
}

constexpr Py_ssize_t kNotFound = -1;
constexpr Py_ssize_t kSearchFailed = -2;

// Walks the sequence from index 0 comparing each element (on the left) with the item by ==. The
// membership test reads the length before every step, the index search once.
Py_ssize_t search(PyObject* sequence, PyObject* item, bool length_each_step) {
    Py_ssize_t length = PySequence_Size(sequence);
    for (Py_ssize_t index = 0;; ++index) {
        if (length < 0) return kSearchFailed;
        if (index >= length) return kNotFound;
        PyObject* element = PySequence_GetItem(sequence, index);
        if (element == nullptr) {
            raise_item_is_null();
            return kSearchFailed;
        }
        const int equal = PyObject_RichCompareBool(element, item, Py_EQ);
        Py_DECREF(element);
        if (equal < 0) return kSearchFailed;
        if (equal > 0) return index;
        if (length_each_step) length = PySequence_Size(sequence);
    }
}

// The search with the item taken over and released in every outcome.
Py_ssize_t search_and_release(PyObject* sequence, PyObject* item, bool length_each_step) {
    if (fn_clbk_is_null(item, "item")) return kSearchFailed;
    Py_ssize_t found = kSearchFailed;
    if (!fn_clbk_is_null(sequence, "sequence")) found = search(sequence, item, length_each_step);
    Py_DECREF(item);
    return found;
}

int32_t fn_clbk_oseq_contains(PyObject* sequence, PyObject* item) {
    const Py_ssize_t found = search_and_release(sequence, item, true);
    if (found == kSearchFailed) return -1;
    return found == kNotFound ? 0 : 1;
}

int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* item) {
    const Py_ssize_t found = search_and_release(sequence, item, false);
    if (found == kSearchFailed) return -2;
    if (found > std::numeric_limits<int32_t>::max()) {
        PyErr_Format(PyExc_IndexError, "%s too big to convert to '%s'", "index", "Int32");
        return -2;
    }
    return static_cast<int32_t>(found);
}

}  // namespace

const PyOseqCallbacks m_py_oseq_callbacks = {
    fn_clbk_oseq_get_item,
    fn_clbk_oseq_contains,
    fn_clbk_oseq_index_of,
    nullptr,
};
