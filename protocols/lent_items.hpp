// Items that managed code reads through a VariantArg record which only borrows them (the item
// callbacks of the list and sequence tables). The record gives the managed side no reference to
// release, yet Python code can run while the record is read (a decimal's as_tuple, a datetime's
// utcoffset, an element's __eq__) and could drop the item. So each such item is held here until
// the managed call that lent its container returns.
//
// A call site that lends a Python list, sequence or iterable to managed code keeps a
// PyShLentItemsScope on the stack for the managed call (as it keeps a PyBytesArgBuilder for a
// byte[]); the outermost scope of the thread releases every item kept meanwhile. Items kept outside
// any scope wait for the thread's next outermost scope to end.
#pragma once

#include "python.hpp"

class PyShLentItemsScope {
public:
    PyShLentItemsScope();
    ~PyShLentItemsScope();
    PyShLentItemsScope(const PyShLentItemsScope&) = delete;
    PyShLentItemsScope& operator=(const PyShLentItemsScope&) = delete;
};

// Takes over one reference to the item until the thread's outermost scope ends. Answers false
// (after releasing the item) with MemoryError when it cannot be kept.
bool fn_keep_lent_item(PyObject* item);

// How many items the thread holds (for tests).
Py_ssize_t fn_lent_items_count();
