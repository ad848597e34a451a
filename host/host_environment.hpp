// The per-module host environment: finds the runtime and assembly folders, loads the runtime-wrapper
// library, creates or joins the default application domain and binds managed entry points by name.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "dynamic_library.hpp"
#include "host_entries.hpp"

extern "C" {
// Exported by every hosting module: the default domain's friendly name, and a text nothing reads.
__attribute__((visibility("default"))) extern const char BrevonDomainName[];
__attribute__((visibility("default"))) extern const char HostNotReady[];
}

class HostEnvironment {
public:
    HostEnvironment(const HostEnvironment&) = delete;
    HostEnvironment& operator=(const HostEnvironment&) = delete;
    ~HostEnvironment();

    // The singleton, initialised on the first call. Failures are thrown; a start that failed
    // part-way throws the same failure again on every later call, so that nothing unbound is used.
    static HostEnvironment& instance(const char* runtime_version, bool debug, const char* product,
                                     const char* module_name, const char* runtime_folder_override,
                                     const char* assembly_folder_override);

    int try_create_delegate(const char* assembly, const char* type_name, const char* method,
                            void** out) const;
    bool create_default_app_domain();
    int try_shutdown_default_app_domain();
    std::string get_libclrgate_name() const;

    static void complete_app_folders(std::vector<std::string>& folders,
                                     const std::string& runtime_folder);

    bool is_domain_ready() const { return domain_ready_; }
    const std::string& runtime_folder() const { return runtime_folder_; }
    const std::string& assembly_paths() const { return assembly_paths_; }

private:
    HostEnvironment() = default;

    void initialize(bool debug, const char* product, const char* runtime_folder_override,
                    const char* assembly_folder_override);
    std::string find_runtime_folder(const std::string& product, const std::string& exe_folder,
                                    const char* override_folder) const;
    std::vector<std::string> find_assembly_folders(const std::string& product,
                                                   const std::string& exe_folder,
                                                   const char* override_folder) const;
    bool shutdown_if_owner();

    std::string entry_exe_;
    std::string runtime_folder_;
    std::string assembly_paths_;
    DynamicLibrary wrapper_library_;
    clrgate_initialize_fn initialize_ = nullptr;
    clrgate_create_delegate_fn create_delegate_ = nullptr;
    clrgate_shutdown_fn shutdown_ = nullptr;
    clrgate_is_domain_initialized_fn is_domain_initialized_ = nullptr;
    bool domain_ready_ = false;
    bool debug_ = false;
    std::exception_ptr start_failure_;
};
