// The binary contract between the Python modules and the managed side.
//
// Both sides compile against this header: the modules (which include Python.h) and the stand-in
// platform (which must not). Python objects therefore appear here only as the opaque `struct _object`
// that Python.h also uses for PyObject. Every record is plain data with a fixed layout; the
// static_asserts pin the layout that the other side relies on.
#pragma once

#include <cstddef>
#include <cstdint>

struct _object;  // PyObject on the module side, opaque on the managed side

namespace brevon_abi {
using PyObj = struct _object;
}

extern "C" {

// A Python str lent to managed code without copying: length in code units (-1 for None), the size of
// one code unit (1, 2 or 4 bytes, the str's canonical storage) and the characters.
struct PyStringArg {
    int32_t length;
    int32_t unit_size;
    const void* data;
};

// A byte buffer lent to managed code: held is 1 once a buffer view was taken (it must be released),
// length in bytes (-1 for None), the bytes.
struct PyBytesArg {
    int32_t held;
    int32_t length;
    const void* data;
};

// A value of managed type Object on its way to managed code: a kind and a pointer whose meaning the
// kind gives (a handle, a Python object, ...).
struct VariantArg {
    int32_t kind;
    void* value;
};

// ---- Callbacks that a module hands to the managed side through its exchange host --------------

// Turns a managed exception into a pending Python error; takes over both references (either may be
// null).
typedef void (*ClrExceptionCallback)(struct _object* type_name, struct _object* message);
// Takes the pending Python error as text (0) or answers -1; never leaves an error pending.
typedef int (*CatchAndClearErrorCallback)(struct _object** text_owner, PyStringArg* text);
// Copies UTF-16 text into a native string object that the native caller owns and deletes.
typedef void* (*U16BufferBuilderCallback)(const char16_t* data, int32_t count);
// Builds a new Python str from UTF-16 text (NULL with an error set, or for the unraisable form with
// no error pending).
typedef struct _object* (*PyStrBuilderCallback)(const char16_t* data, int32_t count);
// Builds a new Python bytearray holding a copy of the bytes.
typedef struct _object* (*PyBytesBuilderCallback)(const uint8_t* data, int32_t length);

// The object API: a new reference to None, increment and decrement of a reference (null ignored).
struct PyObjApiCallbacks {
    struct _object* (*get_none)();
    void (*xinc_ref)(struct _object*);
    void (*xdec_ref)(struct _object*);
};

// The interpreter-lock callbacks: the size of one saved lock state, ensure and release.
struct PyGilCallbacks {
    int (*state_size)();
    int (*ensure)(int* state);
    void (*release)(int* state);
};

}  // extern "C"

static_assert(sizeof(PyStringArg) == 16 && offsetof(PyStringArg, unit_size) == 4 &&
                  offsetof(PyStringArg, data) == 8,
              "PyStringArg layout");
static_assert(sizeof(PyBytesArg) == 16 && offsetof(PyBytesArg, length) == 4 &&
                  offsetof(PyBytesArg, data) == 8,
              "PyBytesArg layout");
static_assert(sizeof(VariantArg) == 16 && offsetof(VariantArg, value) == 8, "VariantArg layout");
static_assert(sizeof(PyObjApiCallbacks) == 3 * sizeof(void*), "object API is a table of three");
static_assert(sizeof(PyGilCallbacks) == 3 * sizeof(void*), "lock API is a table of three");
