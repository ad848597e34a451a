// The static callback tables through which managed code drives Python objects that were handed to
// it as themselves: iterators, lists, other sequences and file objects for bytes. They follow the
// four value tables in the module's static list. Managed code calls the entries by position, so the
// field order of every table is part of the contract.
//
// Objects passed in are borrowed from the managed side's argument records. An item that managed
// code passes into a list or sequence entry is a new reference that the entry takes over in every
// outcome. Results: 0 success, -1 Python error pending, -2 index out of range (IndexError pending),
// unless an entry says otherwise.
#pragma once

#include "brevon_abi.hpp"

extern "C" {

// Iterator table: exactly 1 entry.
struct PyIterCallbacks {
    // 0 an item (a new reference in *item, its value in *value), 1 the end, 2 an error.
    int32_t (*next)(struct _object* iterator, struct _object** item, VariantArg* value);
};

// Collection table: 11 entries, then a null pointer.
struct PyUcolCallbacks {
    int32_t (*list_length)(struct _object* list);
    int64_t (*list_longlength)(struct _object* list);
    int32_t (*remove_at)(struct _object* object, int32_t index);
    int32_t (*clear)(struct _object* object);
    int32_t (*sequence_length)(struct _object* object);
    int64_t (*sequence_longlength)(struct _object* object);
    // A new reference to iter(object), or NULL with an error.
    struct _object* (*get_enumerator)(struct _object* object);
    int32_t (*object_length)(struct _object* object);
    // A new list of `count` empty slots in *list and its item array (filled through the list
    // table's set_fast_item), or NULL with *list null and the error pending.
    struct _object** (*create_fast_list)(int32_t count, struct _object** list);
    struct _object** (*create_fast_longlist)(int64_t count, struct _object** list);
    // 1 with the UTF-16 units of a str lent through *owner (a new reference), or 0 with an error.
    int32_t (*get_unicode_bytes)(struct _object* str, struct _object** owner, int32_t* count,
                                 const char16_t** units);
    const void* end;
};

// List table: 11 entries, then a null pointer.
struct PyOlistCallbacks {
    int32_t (*get_item)(struct _object* list, int32_t index, VariantArg* value);
    int32_t (*set_item)(struct _object* list, int32_t index, struct _object* item);
    int32_t (*add)(struct _object* list, struct _object* item);  // the new length, or -1
    int32_t (*insert)(struct _object* list, int32_t index, struct _object* item);
    int32_t (*remove)(struct _object* list, struct _object* item);
    int32_t (*contains)(struct _object* list, struct _object* item);  // 1, 0, -1
    int32_t (*index_of)(struct _object* list, struct _object* item);  // index, -1 absent, -2 error
    void (*set_fast_item)(struct _object** items, int32_t index, struct _object* item);
    // New wrappers owning the handle, or NULL with an error (the handle then released).
    struct _object* (*write_clr_ilist)(void* handle);
    struct _object* (*write_clr_arrlist)(void* handle);
    struct _object* (*write_clr_array)(void* handle);
    const void* end;
};

// Sequence table: 3 entries, then a null pointer.
struct PyOseqCallbacks {
    int32_t (*get_item)(struct _object* sequence, int32_t index, VariantArg* value);
    int32_t (*contains)(struct _object* sequence, struct _object* item);  // 1, 0, -1
    int32_t (*index_of)(struct _object* sequence, struct _object* item);  // index, -1, -2
    const void* end;
};

// Raw-stream table: exactly 12 entries, over a Python file object for bytes.
struct PyRawIoCallbacks {
    int32_t (*write)(struct _object* stream, const uint8_t* source, int32_t count);  // count, -1
    int32_t (*write_byte)(struct _object* stream, int32_t value);
    int32_t (*read)(struct _object* stream, uint8_t* destination, int32_t count);  // count, -1
    int32_t (*read_byte)(struct _object* stream);  // the byte, -1 at the end, -2 error
    int64_t (*seek)(struct _object* stream, int64_t offset, int32_t whence);  // position, -1
    int32_t (*flush)(struct _object* stream);
    void (*close)(struct _object* stream);        // never leaves an error of its own
    int32_t (*readable)(struct _object* stream);  // 1, 0 (also when closed), -1
    int32_t (*writable)(struct _object* stream);
    int32_t (*seekable)(struct _object* stream);
    int64_t (*tell)(struct _object* stream);    // position, -1
    int64_t (*length)(struct _object* stream);  // length, -3 closed, -2 unseekable, -1 error
};

// Positions of these tables in the null-terminated static list (after the four value tables).
enum PyProtocolTable : int {
    kStaticIter = 4,
    kStaticCollection = 5,
    kStaticList = 6,
    kStaticSequence = 7,
    kStaticRawIo = 8,
    kStaticTableCount = 9,  // the null entry's position
};

}  // extern "C"

static_assert(sizeof(PyIterCallbacks) == 1 * sizeof(void*), "1 iterator entry");
static_assert(sizeof(PyUcolCallbacks) == 12 * sizeof(void*), "11 collection entries and a null");
static_assert(sizeof(PyOlistCallbacks) == 12 * sizeof(void*), "11 list entries and a null");
static_assert(sizeof(PyOseqCallbacks) == 4 * sizeof(void*), "3 sequence entries and a null");
static_assert(sizeof(PyRawIoCallbacks) == 12 * sizeof(void*), "12 raw-stream entries");
