// Native signatures of the built-in entries that every generated wrapper class binds
// ("btp_TypeOf", "btp_CastTo", ...). Both the modules and the stand-in compile against them.
#pragma once

#include "brevon_abi.hpp"

extern "C" {

typedef int32_t (*Btp_TypeOf)(void** type_handle);
// Classes, structs and interfaces: the object as a VariantArg.
typedef int32_t (*Btp_CastTo)(VariantArg* object, void** out);
typedef int32_t (*Btp_CastFrom)(void* handle, void* type_handle, void** out);
typedef int32_t (*Btp_ReInterpretObj)(void* handle, void** out);
// Classes take a handle; structs and interfaces a VariantArg.
typedef int32_t (*Btp_CastAsHandle)(void* handle, void** out);
typedef int32_t (*Btp_CastAsVariant)(VariantArg* object, void** out);
typedef bool (*Btp_IsAssignableHandle)(void* handle);
typedef bool (*Btp_IsAssignableVariant)(VariantArg* object);
// The class kinds of the protocol and generic collection adapters (arrays, array lists, collection
// bases, streams) answer from a handle with a 32-bit integer, non-zero when assignable.
typedef int32_t (*Btp_IsAssignableInt32)(void* handle);

}  // extern "C"

extern "C" {

// The built-ins of an enumeration: members cross as 32-bit values.
typedef int32_t (*Btp_EnumCastTo)(VariantArg* object, int32_t* value);
typedef int32_t (*Btp_EnumFromHandle)(void* handle, int32_t* value);  // ReInterpretObj, CastAs
typedef int32_t (*Btp_EnumToHandle)(int32_t value, void** out);       // AsUniEnum, GetType

// The same built-ins of a byte-based enumeration: members cross as unsigned bytes.
typedef int32_t (*Btp_ByteEnumCastTo)(VariantArg* object, uint8_t* value);
typedef int32_t (*Btp_ByteEnumFromHandle)(void* handle, uint8_t* value);
typedef int32_t (*Btp_ByteEnumToHandle)(uint8_t value, void** out);

}  // extern "C"
