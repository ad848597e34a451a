// The module's table of "Brevon.Tamblo.Interop.ExchangeHost": callback registration, type names,
// release and boxing of handles, and the start of the managed services.
#pragma once

#include <string>

#include "host_entries.hpp"

// A process-wide table of function pointers into the managed class, each with a thin wrapper that
// forwards its arguments unchanged. The pointers start null and the wrappers do not check them, so
// initialize() must have returned true before any of them is called. After that the object is only
// read, which is why the wrappers are const.
class ExchangeHost {
public:
    // The single object is created on the first call; the private constructor rules out others.
    static ExchangeHost* get_instance();

    // Binds the 15 entries of the class in the given assembly (the pointer is kept for the life of
    // the process). Binding happens once; a later call answers as the first did.
    bool initialize(const char* assembly_name);
    // Null until initialize() is first called; afterwards the name from that first call, even if
    // binding failed.
    const char* get_assembly_name() const { return assembly_name_; }
    const std::string& error_msg() const { return error_; }

    void* get_type_name(void* handle) const { return get_type_name_(handle); }
    void set_exception_callback(ClrExceptionCallback cb) const { set_exception_callback_(cb); }
    void set_catch_and_clear_error_callback(CatchAndClearErrorCallback cb) const {
        set_catch_and_clear_error_callback_(cb);
    }
    // Reaches the managed side's UTF-16 string builder setter, although the name here speaks of
    // bytes.
    void set_u16_bytes_builder_callback(U16BufferBuilderCallback cb) const {
        set_u16_str_builder_callback_(cb);
    }
    void set_py_str_builder_callback(PyStrBuilderCallback cb) const { set_py_str_builder_(cb); }
    // Takes the same callback type as the plain string builder above, so the compiler will not
    // notice if the two are swapped.
    void set_py_unraisable_str_builder(PyStrBuilderCallback cb) const {
        set_py_unraisable_str_builder_(cb);
    }
    void set_py_bytes_builder_callback(PyBytesBuilderCallback cb) const {
        set_py_bytes_builder_(cb);
    }
    void set_py_obj_api_callbacks(const PyObjApiCallbacks* table) const {
        set_py_obj_api_callbacks_(table);
    }
    void set_py_static_callbacks(const void* const* tables) const {
        set_py_static_callbacks_(tables);
    }
    // Same parameter type as the static list, so here too only the method name keeps the two
    // apart.
    void set_py_generic_callbacks(const void* const* tables) const {
        set_py_generic_callbacks_(tables);
    }
    void free_pending_args(VariantArg* args, int32_t count) const {
        free_pending_args_(args, count);
    }
    void free_instance(void* handle) const { free_instance_(handle); }
    // Ends in the same managed entry as free_instance().
    void free_struct(void* handle) const { free_struct_(handle); }
    void init_services() const { init_services_(); }
    void* box_stc_target(void* struct_handle) const { return box_stc_target_(struct_handle); }

private:
    ExchangeHost() = default;

    ExHost_GetTypeName get_type_name_ = nullptr;
    ExHost_SetExceptionCallback set_exception_callback_ = nullptr;
    ExHost_SetCatchAndClearErrorCallback set_catch_and_clear_error_callback_ = nullptr;
    ExHost_SetU16StrBuilderCallback set_u16_str_builder_callback_ = nullptr;
    ExHost_SetPyStrBuilderCallback set_py_str_builder_ = nullptr;
    ExHost_SetPyUnraisableStrBuilderCallback set_py_unraisable_str_builder_ = nullptr;
    ExHost_SetPyBytesBuilderCallback set_py_bytes_builder_ = nullptr;
    ExHost_SetPyObjApiCallbacks set_py_obj_api_callbacks_ = nullptr;
    ExHost_SetPyStaticCallbacks set_py_static_callbacks_ = nullptr;
    ExHost_SetPyGenericCallbacks set_py_generic_callbacks_ = nullptr;
    ExHost_FreePendingArgs free_pending_args_ = nullptr;
    ExHost_FreeInstance free_instance_ = nullptr;
    ExHost_FreeInstance free_struct_ = nullptr;
    ExHost_InitServices init_services_ = nullptr;
    ExHost_BoxStcTarget box_stc_target_ = nullptr;
    // Not owned: only the pointer is stored, so the caller's string has to outlive this object.
    const char* assembly_name_ = nullptr;
    std::string error_;
    // Leaves unbound once, for bound or failed, and never changes again.
    enum class State { unbound, bound, failed } state_ = State::unbound;
};
