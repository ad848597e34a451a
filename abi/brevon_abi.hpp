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

// The kinds of a VariantArg for a value of managed type Object: which Python value the pointer
// leads to (None, a wrapped class or struct object, or the Python object itself).
enum VariantKind : int32_t {
    kVariantNone = 0,
    kVariantClass = 1,
    kVariantStruct = 2,
    kVariantStr = 3,
    kVariantBytes = 4,
    kVariantBool = 5,
    kVariantInt = 6,
    kVariantFloat = 7,
    kVariantDecimal = 8,
    kVariantDecimalTuple = 9,
    kVariantDateTime = 10,
    kVariantDate = 11,
    kVariantTime = 12,
    kVariantTimeDelta = 13,
    kVariantUuid = 14,
    kVariantList = 15,
    kVariantTuple = 16,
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

extern "C" {

// A managed object on its way back: the handle (owned by the receiver) and a key of the object's
// managed runtime type (equal keys mean the same type for the life of the process).
struct PyObjectOutArg {
    void* handle;
    int64_t type_key;
};

// A collection result: kind 0 class handle, 1 struct handle, 2 a Python object that travelled into
// managed code and comes back unchanged (carried, not owned, in the handle field).
struct PyCollectionArg {
    int32_t kind;
    PyObjectOutArg object;
};

}  // extern "C"

static_assert(sizeof(PyObjectOutArg) == 16 && offsetof(PyObjectOutArg, type_key) == 8,
              "PyObjectOutArg layout");
static_assert(sizeof(PyCollectionArg) == 24 && offsetof(PyCollectionArg, object) == 8,
              "PyCollectionArg layout");

extern "C" {

// A managed DateTime. `ticks` holds 100 ns ticks since 0001-01-01 00:00:00 in bits 0-61 and the
// kind in bits 62-63 (0 unspecified, 1 UTC, 2 local; 3 reads as local). `offset` is the UTC offset
// in ticks that the managed side writes after a local value; it is 0 on the way in. The managed
// side writes both words, so every DateTime record is 16 bytes.
struct DateTime {
    int64_t ticks;
    int64_t offset;
};

// A managed DateTimeOffset: the clock time as ticks (with kind bits) and the UTC offset in ticks.
struct DateTimeOffset {
    int64_t ticks;
    int64_t offset;
};

// A managed TimeSpan: signed 100 ns ticks.
struct TimeSpan {
    int64_t ticks;
};

}  // extern "C"

static_assert(sizeof(DateTime) == 16 && offsetof(DateTime, offset) == 8, "DateTime layout");
static_assert(sizeof(DateTimeOffset) == 16 && offsetof(DateTimeOffset, offset) == 8,
              "DateTimeOffset layout");
static_assert(sizeof(TimeSpan) == 8, "TimeSpan layout");

extern "C" {

// A managed Decimal: the 96-bit unsigned mantissa in lo, mid and hi (lo least significant) and the
// flags word: the scale (decimal digits behind the point, 0 to 28) in bits 16-23, the sign in bit 31,
// every other bit 0. The value is (-1)^sign * mantissa / 10^scale. A flags word of exactly 1, which
// no real decimal has, marks a record whose first eight bytes hold an IEEE double (hi is 0) that the
// managed side converts itself.
struct Decimal {
    uint32_t lo;
    uint32_t mid;
    uint32_t hi;
    uint32_t flags;
};

// A managed Guid: 16 bytes in managed memory order (a little-endian 32-bit field, two little-endian
// 16-bit fields, then 8 bytes), which is the bytes_le form of a Python UUID.
struct Guid {
    uint8_t bytes[16];
};

}  // extern "C"

namespace brevon_abi {
constexpr uint32_t kDecimalScaleShift = 16;
constexpr uint32_t kDecimalScaleMask = 0x00FF0000u;
constexpr uint32_t kDecimalSignBit = 0x80000000u;
constexpr uint32_t kDecimalMaxScale = 28;
constexpr uint32_t kDecimalDoubleMarker = 1;
}  // namespace brevon_abi

static_assert(sizeof(Decimal) == 16 && offsetof(Decimal, mid) == 4 && offsetof(Decimal, hi) == 8 &&
                  offsetof(Decimal, flags) == 12,
              "Decimal layout");
static_assert(sizeof(Guid) == 16 && alignof(Guid) == 1, "Guid layout");
