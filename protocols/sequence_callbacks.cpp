// The sequence table: reading items of any Python sequence and searching it by equality.
#include "callback_guard.hpp"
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

int32_t fn_clbk_oseq_contains(PyObject* sequence, PyObject* item) {
    return fn_clbk_sequence_contains(sequence, item);
}

int32_t fn_clbk_oseq_index_of(PyObject* sequence, PyObject* item) {
    return fn_clbk_sequence_index_of(sequence, item);
}

}  // namespace

// Every entry is guarded (callback_guard.hpp); the items passed in are taken over in every outcome.
const PyOseqCallbacks m_py_oseq_callbacks = {
    PyShGuarded<fn_clbk_oseq_get_item, PyShFails<-1>>,
    PyShGuarded<fn_clbk_oseq_contains, PyShFailsReleasingItem<-1, 1>>,
    PyShGuarded<fn_clbk_oseq_index_of, PyShFailsReleasingItem<-2, 1>>,
    nullptr,
};
