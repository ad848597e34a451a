// Native signatures of "Brevon.Tamblo.Testing.Echo", test tooling of the probe assembly, compiled by
// both sides: the stand-in implements the entries with exactly these types and the probe module
// calls the bound pointers as them.
//
// Each entry takes one value as generated code passes a parameter of that managed type and answers
// the value rebuilt as a new Python object, made only through the callbacks that the module
// registered (NULL with the Python error pending, or with a managed exception raised).
#pragma once

#include <cstddef>
#include <cstdint>

#include "brevon_abi.hpp"

// X(method suffix, the parameter as the entry receives it), in binding order.
#define BREVON_ECHO_ENTRIES(X)            \
    X(Boolean, bool)                      \
    X(SByte, int8_t)                      \
    X(Byte, uint8_t)                      \
    X(Int16, int16_t)                     \
    X(UInt16, uint16_t)                   \
    X(Int32, int32_t)                     \
    X(UInt32, uint32_t)                   \
    X(Int64, int64_t)                     \
    X(UInt64, uint64_t)                   \
    X(Single, float)                      \
    X(Double, double)                     \
    X(Char, char16_t)                     \
    X(String, PyStringArg*)               \
    X(Bytes, PyBytesArg*)                 \
    X(Decimal, Decimal*)                  \
    X(DateTime, DateTime*)                \
    X(DateTimeOffset, DateTimeOffset*)    \
    X(TimeSpan, int64_t)                  \
    X(Guid, Guid*)                        \
    X(Object, VariantArg*)

namespace echo {

constexpr const char* kType = "Brevon.Tamblo.Testing.Echo";

enum Entry : std::size_t {
#define BREVON_ECHO_INDEX(method, parameter) k##method,
    BREVON_ECHO_ENTRIES(BREVON_ECHO_INDEX)
#undef BREVON_ECHO_INDEX
    kEntryCount
};

// The managed method names ("EchoInt32", ...), by Entry.
inline constexpr const char* kMethodNames[] = {
#define BREVON_ECHO_NAME(method, parameter) "Echo" #method,
    BREVON_ECHO_ENTRIES(BREVON_ECHO_NAME)
#undef BREVON_ECHO_NAME
};
static_assert(sizeof(kMethodNames) / sizeof(kMethodNames[0]) == kEntryCount);

// The function type of each entry: EntryType<kInt32>::type is PyObj* (*)(int32_t).
template <std::size_t Index>
struct EntryType;
#define BREVON_ECHO_TYPE(method, parameter)                 \
    template <>                                             \
    struct EntryType<k##method> {                           \
        using type = brevon_abi::PyObj* (*)(parameter);     \
    };
BREVON_ECHO_ENTRIES(BREVON_ECHO_TYPE)
#undef BREVON_ECHO_TYPE

}  // namespace echo
