#include "builders.hpp"
#include "callbacks.hpp"
#include "common_hosts.hpp"
#include "handles.hpp"
#include "host_entries.hpp"
#include "trace.hpp"

namespace si::interop {
namespace {

// Serves both as the name of the Class below and as the first argument of each call_fails here, so
// the two cannot drift apart.
constexpr const char* kType = "Brevon.Tamblo.Interop.ExchangeHost";

void* get_type_name(void* handle) {
    if (call_fails(kType, "GetTypeName")) return nullptr;
    // The Ref keeps the object alive while its name is converted from UTF-8 to UTF-16; a handle
    // that does not resolve gives null.
    const Ref<> object = resolve(handle);
    return object ? new_u16_buffer(utf16_from_utf8(object->type_name())) : nullptr;
}

void set_exception_callback(ClrExceptionCallback callback) {
    if (call_fails(kType, "SetExceptionCallback")) return;
    callbacks().exception = callback;
}

void set_catch_and_clear_error_callback(CatchAndClearErrorCallback callback) {
    if (call_fails(kType, "SetCatchAndClearErrorCallback")) return;
    callbacks().catch_and_clear_error = callback;
}

void set_u16_str_builder_callback(U16BufferBuilderCallback callback) {
    if (call_fails(kType, "SetU16StrBuilderCallback")) return;
    callbacks().u16_builder = callback;
}

void set_py_str_builder_callback(PyStrBuilderCallback callback) {
    if (call_fails(kType, "SetPyStrBuilderCallback")) return;
    callbacks().str_builder = callback;
}

void set_py_unraisable_str_builder_callback(PyStrBuilderCallback callback) {
    if (call_fails(kType, "SetPyUnraisableStrBuilderCallback")) return;
    callbacks().unraisable_str_builder = callback;
}

void set_py_bytes_builder_callback(PyBytesBuilderCallback callback) {
    if (call_fails(kType, "SetPyBytesBuilderCallback")) return;
    callbacks().bytes_builder = callback;
}

// Takes a whole table of callbacks through set_object_api, where the neighbouring setters assign a
// single member of callbacks().
void set_py_obj_api_callbacks(const PyObjApiCallbacks* api) {
    if (call_fails(kType, "SetPyObjApiCallbacks")) return;
    set_object_api(api);
}

// Only the pointer is stored, so the tables must stay alive for as long as callbacks are looked up
// through it. The same holds for the generic tables below.
void set_py_static_callbacks(const void* const* tables) {
    if (call_fails(kType, "SetPyStaticCallbacks")) return;
    callbacks().static_tables = tables;
}

void set_py_generic_callbacks(const void* const* tables) {
    if (call_fails(kType, "SetPyGenericCallbacks")) return;
    callbacks().generic_tables = tables;
}

// Arguments are never left pending by the stand-in's entries: nothing to free.
void free_pending_args(VariantArg* /*args*/, int32_t /*count*/) {
    // The answer can be ignored because there is no work to skip.
    call_fails(kType, "FreePendingArgs");
}

// Releases one handle, not every handle to its object: after box_stc_target the struct's handle
// and the boxed one each need their own call.
void free_instance(void* handle) {
    if (call_fails(kType, "FreeInstance")) return;
    free_handle(handle);
}

void init_services() {
    if (call_fails(kType, "InitServices")) return;
    callbacks().services_started = true;
}

// A boxed struct is a second handle to the same object; the struct's handle stays the caller's.
void* box_stc_target(void* struct_handle) {
    if (call_fails(kType, "BoxStcTarget")) return nullptr;
    const Ref<> object = resolve(struct_handle);
    return object ? new_handle(object) : nullptr;
}

// The name in each row should match the one its function passes to call_fails, since nothing ties
// the two strings together.
const Entry kEntries[] = {
    entry<ExHost_GetTypeName, get_type_name>("GetTypeName"),
    entry<ExHost_SetExceptionCallback, set_exception_callback>("SetExceptionCallback"),
    entry<ExHost_SetCatchAndClearErrorCallback, set_catch_and_clear_error_callback>(
        "SetCatchAndClearErrorCallback"),
    entry<ExHost_SetU16StrBuilderCallback, set_u16_str_builder_callback>("SetU16StrBuilderCallback"),
    entry<ExHost_SetPyStrBuilderCallback, set_py_str_builder_callback>("SetPyStrBuilderCallback"),
    entry<ExHost_SetPyUnraisableStrBuilderCallback, set_py_unraisable_str_builder_callback>(
        "SetPyUnraisableStrBuilderCallback"),
    entry<ExHost_SetPyBytesBuilderCallback, set_py_bytes_builder_callback>("SetPyBytesBuilderCallback"),
    entry<ExHost_SetPyObjApiCallbacks, set_py_obj_api_callbacks>("SetPyObjApiCallbacks"),
    entry<ExHost_SetPyStaticCallbacks, set_py_static_callbacks>("SetPyStaticCallbacks"),
    entry<ExHost_SetPyGenericCallbacks, set_py_generic_callbacks>("SetPyGenericCallbacks"),
    entry<ExHost_FreePendingArgs, free_pending_args>("FreePendingArgs"),
    entry<ExHost_FreeInstance, free_instance>("FreeInstance"),
    entry<ExHost_InitServices, init_services>("InitServices"),
    entry<ExHost_BoxStcTarget, box_stc_target>("BoxStcTarget"),
};

}  // namespace

// A namespace-scope const has internal linkage unless declared extern, and other translation units
// refer to this object by the declaration in common_hosts.hpp.
extern const Class exchange_host_class = {kType, kEntries};

}  // namespace si::interop
