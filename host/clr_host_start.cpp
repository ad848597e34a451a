/*
 * Brings up the managed side in a fixed order and turns each failure into a Python TypeError. The
 * runtime comes first, then the exchange host's entries, then the callbacks, then the managed
 * services, and the object host last if the options ask for it. Failures come by two routes:
 * binding errors set the TypeError where they occur, while C++ exceptions travel up to the public
 * function and are converted there.
 */
#include "clr_host_start.hpp"

#include <cxxabi.h>
#include <exception>

#include "error_bridge.hpp"
#include "exchange_host.hpp"
#include "host_environment.hpp"
#include "object_host.hpp"
#include "strings.hpp"

namespace {

int start(const char* runtime_version, const char* assembly_name, bool debug, const char* product,
          const char* module_name, const ClrHostStartOptions& options) {
    // The returned reference is not needed; the call matters for its effect, and it reports
    // failure only by throwing.
    HostEnvironment::instance(runtime_version, debug, product, module_name, nullptr, nullptr);
    ExchangeHost* exchange = ExchangeHost::get_instance();
    if (!exchange->initialize(assembly_name)) {
        PyErr_SetString(PyExc_TypeError, exchange->error_msg().c_str());
        return -1;
    }
    exchange->set_exception_callback(on_clr_exception);
    exchange->set_catch_and_clear_error_callback(fn_catch_and_clear_py_error);
    exchange->set_u16_bytes_builder_callback(fn_create_u16_buffer);
    exchange->set_py_str_builder_callback(fn_conv_clr_string_to_py_string);
    exchange->set_py_unraisable_str_builder(fn_conv_clr_string_to_py_unraisable);
    exchange->set_py_obj_api_callbacks(&m_py_obj_api_callbacks);
    // The bytes builder goes over only together with the two lists, so a module that leaves the
    // flag false registers none of the three.
    if (options.hand_over_callback_lists) {
        exchange->set_py_static_callbacks(options.static_callbacks);
        exchange->set_py_generic_callbacks(options.generic_callbacks);
        exchange->set_py_bytes_builder_callback(fn_conv_clr_bytes_to_py_bytes);
    }
    // The services start after the last callback is registered, so they find the full set in place
    // from their first step.
    exchange->init_services();
    if (options.bind_object_host) {
        const ObjectHost* object_host = ObjectHost::get_instance();
        if (object_host->is_not_valid()) {
            PyErr_SetString(PyExc_TypeError, object_host->error_msg().c_str());
            return -1;
        }
    }
    return 0;
}

}  // namespace

int initialize_clr_host(const char* runtime_version, const char* assembly_name, bool debug,
                        const char* product, const char* module_name,
                        const ClrHostStartOptions& options) {
    try {
        return start(runtime_version, assembly_name, debug, product, module_name, options);
    } catch (abi::__forced_unwind&) {
        // Must stay ahead of the catch-all handler: with glibc, a handler that swallows a forced
        // unwind instead of rethrowing it aborts the process.
        throw;  // the thread is being ended (pthread_exit): the unwind must go on
    } catch (const std::exception& failure) {
        PyErr_SetString(PyExc_TypeError, failure.what());
    } catch (...) {
        PyErr_SetString(PyExc_TypeError, "unknown failure while starting the managed host");
    }
    return -1;
}
