/*
 * Binds the managed class's static entries to the function pointers through which the header's
 * wrappers call. Binding is attempted once and the outcome is kept, whether good or bad.
 */
#include "exchange_host.hpp"

#include "host_table.hpp"

namespace {
constexpr const char* kTypeName = "Brevon.Tamblo.Interop.ExchangeHost";
}

ExchangeHost* ExchangeHost::get_instance() {
    static ExchangeHost host;
    return &host;
}

bool ExchangeHost::initialize(const char* assembly_name) {
    // A repeated call ignores its argument: after a failure it returns false again without a new
    // attempt, and error_msg() still holds the first error.
    if (state_ != State::unbound) return state_ == State::bound;
    assembly_name_ = assembly_name;
    EntryBinder bind(assembly_name, kTypeName);
    // The unraisable-str builder setter binds before the str builder setter.
    bind("GetTypeName", get_type_name_)
        ("SetExceptionCallback", set_exception_callback_)
        ("SetCatchAndClearErrorCallback", set_catch_and_clear_error_callback_)
        ("SetU16StrBuilderCallback", set_u16_str_builder_callback_)
        ("SetPyUnraisableStrBuilderCallback", set_py_unraisable_str_builder_)
        ("SetPyStrBuilderCallback", set_py_str_builder_)
        ("SetPyBytesBuilderCallback", set_py_bytes_builder_)
        ("SetPyObjApiCallbacks", set_py_obj_api_callbacks_)
        ("SetPyStaticCallbacks", set_py_static_callbacks_)
        ("SetPyGenericCallbacks", set_py_generic_callbacks_)
        ("FreePendingArgs", free_pending_args_)
        ("FreeInstance", free_instance_)
        ("FreeInstance", free_struct_)
        ("InitServices", init_services_)
        ("BoxStcTarget", box_stc_target_);
    // One check after the whole chain is enough, as the binder carries any failure along with its
    // text.
    error_ = bind.error();
    state_ = bind.failed() ? State::failed : State::bound;
    return state_ == State::bound;
}
