// Native signatures of the managed entry points behind the central host method tables.
//
// The managed classes are bound by full name and method name; the function types below are what a
// bound pointer is called as. The module side casts the bound pointers to them; the stand-in
// implements its entries with exactly these types.
#pragma once

#include "brevon_abi.hpp"

extern "C" {

// "Brevon.Tamblo.Interop.ExchangeHost"
typedef void* (*ExHost_GetTypeName)(void* handle);  // a native UTF-16 string object (builder-made)
typedef void (*ExHost_SetExceptionCallback)(ClrExceptionCallback);
typedef void (*ExHost_SetCatchAndClearErrorCallback)(CatchAndClearErrorCallback);
typedef void (*ExHost_SetU16StrBuilderCallback)(U16BufferBuilderCallback);
typedef void (*ExHost_SetPyStrBuilderCallback)(PyStrBuilderCallback);
typedef void (*ExHost_SetPyUnraisableStrBuilderCallback)(PyStrBuilderCallback);
typedef void (*ExHost_SetPyBytesBuilderCallback)(PyBytesBuilderCallback);
typedef void (*ExHost_SetPyObjApiCallbacks)(const PyObjApiCallbacks*);
typedef void (*ExHost_SetPyStaticCallbacks)(const void* const* tables);   // null-terminated
typedef void (*ExHost_SetPyGenericCallbacks)(const void* const* tables);  // fixed length
typedef void (*ExHost_FreePendingArgs)(VariantArg* args, int32_t count);
typedef void (*ExHost_FreeInstance)(void* handle);
typedef void (*ExHost_InitServices)();
typedef void* (*ExHost_BoxStcTarget)(void* struct_handle);

// "Brevon.Tamblo.Interop.ObjectHost"
typedef int32_t (*ObjHost_ToStringOf)(void* handle, struct _object** out);
typedef int32_t (*ObjHost_GetHashOf)(void* handle);
typedef int32_t (*ObjHost_IsEqualsOf)(void* a, void* b);
typedef int32_t (*ObjHost_IsTypeOf)(void* type_handle, VariantArg* object);
typedef int32_t (*ObjHost_GetTypeName)(VariantArg* object, struct _object** out);
typedef int32_t (*ObjHost_GetTypeOf)(void* handle, void** type_handle);
typedef void (*ObjHost_Dispose)(void* handle);

// "Brevon.Vacuon.GcHost" and "Brevon.Vacuon.PyGilHost"
typedef void (*GcHost_Initialize)();
typedef void (*GcHost_Join)();
typedef void (*PyGilHost_SetPyGilCallbacks)(const PyGilCallbacks*);

// The exports of the native runtime-wrapper library.
typedef int (*clrgate_initialize_fn)(const char* exe_path, const char* domain_name,
                                     int property_count, const char** keys,
                                     const char** values);
typedef int (*clrgate_create_delegate_fn)(const char* assembly, const char* type_name,
                                          const char* method, void** out);
typedef int (*clrgate_shutdown_fn)();
typedef int (*clrgate_is_domain_initialized_fn)();
typedef int (*clrgate_load_fn)(const char* runtime_path);

}  // extern "C"
