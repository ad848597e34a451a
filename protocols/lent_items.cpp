#include "lent_items.hpp"

#include <cstdlib>

namespace {

// Plain data, so nothing runs at thread exit (when the interpreter lock may not be held).
struct LentItems {
    PyObject** items;
    Py_ssize_t size;
    Py_ssize_t capacity;
    int depth;
};

thread_local LentItems t_lent = {nullptr, 0, 0, 0};

// Releases from the top down: a finaliser that runs may keep new items, which are released too.
void release_all(LentItems& lent) {
    while (lent.size > 0) {
        PyObject* item = lent.items[--lent.size];
        Py_DECREF(item);
    }
}

}  // namespace

PyShLentItemsScope::PyShLentItemsScope() { ++t_lent.depth; }

PyShLentItemsScope::~PyShLentItemsScope() {
    if (--t_lent.depth == 0 && t_lent.size > 0 && PyShLockHeld()) release_all(t_lent);
}

bool fn_keep_lent_item(PyObject* item) {
    LentItems& lent = t_lent;
    if (lent.size == lent.capacity) {
        const Py_ssize_t capacity = lent.capacity == 0 ? 16 : lent.capacity * 2;
        auto* grown = static_cast<PyObject**>(
            std::realloc(lent.items, static_cast<std::size_t>(capacity) * sizeof(PyObject*)));
        if (grown == nullptr) {
            Py_DECREF(item);
            PyErr_NoMemory();
            return false;
        }
        lent.items = grown;
        lent.capacity = capacity;
    }
    lent.items[lent.size++] = item;
    return true;
}

Py_ssize_t fn_lent_items_count() { return t_lent.size; }
