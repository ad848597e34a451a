// The static callback tables through which managed code reads Python values, builds Python values,
// borrows Python buffers and has handles wrapped. Their order is the contract with the managed side;
// each table is a plain array of function pointers, seen here as a struct of typed fields.
#pragma once

#include "brevon_abi.hpp"

extern "C" {

// Read group: 11 entries, then a null pointer.
struct PyReadCallbacks {
    int (*read_string)(struct _object* str, PyStringArg* view);
    bool (*read_bool)(struct _object* object);
    int (*read_vers_long)(struct _object* integer, int64_t* value);  // 1 Int32, 2 Int64, 3 UInt64
    int (*read_double)(struct _object* object, double* value);
    int (*read_decimal)(struct _object* decimal, Decimal* value);
    int (*read_decimal_tuple)(struct _object* tuple, Decimal* value);
    int (*read_vers_datetime)(struct _object* datetime, int64_t* words);  // 1 DateTime, 2 offset
    int (*read_vers_date)(struct _object* date, int64_t* word);
    int (*read_vers_time)(struct _object* time, int64_t* words);
    int (*read_datetimedelta)(struct _object* delta, int64_t* ticks);
    void (*read_guid)(struct _object* uuid, Guid* value);
    const void* end;
};

// Write group: 13 entries, then a null pointer; each returns a new reference or NULL.
struct PyWriteCallbacks {
    struct _object* (*write_tpo)(void* handle, int64_t type_key);
    struct _object* (*write_bool)(uint32_t value);
    struct _object* (*write_long)(int32_t value);
    struct _object* (*write_ulong)(uint32_t value);
    struct _object* (*write_longlong)(int64_t value);
    struct _object* (*write_ulonglong)(uint64_t value);
    struct _object* (*write_double)(double value);
    struct _object* (*write_decimal)(const Decimal* value);
    struct _object* (*write_date_time)(const DateTime* value);
    struct _object* (*write_date_time_offset)(const DateTimeOffset* value);
    struct _object* (*write_datetimedelta)(int64_t ticks);
    struct _object* (*write_guid)(const Guid* value);
    struct _object* (*write_char)(char16_t unit);
    const void* end;
};

// Buffer group: exactly 4 entries. A buffer view is opaque storage of the size the first entry gives.
struct PyBufferCallbacks {
    int (*sizeof_buffer)();
    void (*create_buffer)(void* view);
    int (*read_buffer_view)(struct _object* object, void* view, PyBytesArg* info);
    void (*release_buffer)(void* view);
};

// Typed-object group: exactly 1 entry: 1 wrapped, 0 no type known (handle freed), -1 failure.
struct PyTpoCallbacks {
    int (*try_write_tpo)(void* handle, int64_t type_key, struct _object** out);
};

// Positions in the null-terminated list of static tables.
enum PyStaticTable : int {
    kStaticRead = 0,
    kStaticWrite = 1,
    kStaticBuffer = 2,
    kStaticTypedObject = 3,
};

}  // extern "C"

static_assert(sizeof(PyReadCallbacks) == 12 * sizeof(void*), "11 read entries and a null");
static_assert(sizeof(PyWriteCallbacks) == 14 * sizeof(void*), "13 write entries and a null");
static_assert(sizeof(PyBufferCallbacks) == 4 * sizeof(void*), "4 buffer entries");
static_assert(sizeof(PyTpoCallbacks) == sizeof(void*), "1 typed-object entry");
