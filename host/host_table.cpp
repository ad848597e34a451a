/*
 * Looks up managed entry points through the shared HostEnvironment and stores a message for the
 * first lookup that fails.
 */
#include "host_table.hpp"

#include "host_environment.hpp"

std::string missing_method_error_message(const char* assembly, const char* type_name,
                                         const char* method, int status) {
    return std::string("While initializing the host for the '") + type_name +
           " (Assembly=" + assembly + ")' type, an error occurred - Method '" + method +
           "' not found (error=" + std::to_string(status) + ")";
}

// Keeps both pointers without copying the text, so the strings must outlive the binder.
EntryBinder::EntryBinder(const char* assembly, const char* type_name)
    : assembly_(assembly), type_name_(type_name) {}

bool EntryBinder::bind_address(const char* method, void** address) {
    // Skipping later lookups keeps error_ on the first missing method.
    if (failed_) return false;
    // The null arguments carry no settings; an earlier call is expected to have initialised the
    // environment.
    const HostEnvironment& environment =
        HostEnvironment::instance(nullptr, false, nullptr, nullptr, nullptr, nullptr);
    const int status = environment.try_create_delegate(assembly_, type_name_, method, address);
    if (status == 0) return true;
    failed_ = true;
    error_ = missing_method_error_message(assembly_, type_name_, method, status);
    return false;
}
