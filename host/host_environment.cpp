/*
 * Finds the runtime and assembly folders, loads the gate library, binds its entries and creates
 * the application domain, all behind one process-wide object. Whoever loads the gate library first
 * owns the runtime: it loads coreclr, creates the domain and later shuts it down. Anyone who finds
 * the library already loaded only joins and asks whether the domain exists. The first-load flag of
 * the library handle decides between these two roles throughout.
 */
#include "host_environment.hpp"

#include <stdexcept>

#include "host_exception.hpp"
#include "pal.hpp"
#include "trace.hpp"

const char BrevonDomainName[] = "BrevonCLRHostDomain";
const char HostNotReady[] = "CLR Host is not ready";

namespace {

constexpr const char* kLibraryName = "libbrevon.embed.clrgate.so";
constexpr const char* kDebugLibraryName = "libbrevon.embed.clrgate.debug.so";
constexpr const char* kRuntimeLibraryName = "libcoreclr.so";

}  // namespace

// Only the call that performs the start uses the debug flag, product and folder overrides; once
// the library is loaded, later calls get the existing object whatever they pass. The runtime
// version and module name are ignored. If the start fails before the library is loaded, nothing is
// remembered and the next call tries again from the beginning.
HostEnvironment& HostEnvironment::instance(const char*, bool debug, const char* product,
                                           const char*, const char* runtime_folder_override,
                                           const char* assembly_folder_override) {
    static HostEnvironment environment;
    // Tested before the loaded check, because after a late failure the library counts as loaded
    // and the half-bound object would otherwise be returned.
    if (environment.start_failure_) std::rethrow_exception(environment.start_failure_);
    if (environment.wrapper_library_.is_loaded()) return environment;
    try {
        trace::initialize();
        // A null product becomes an empty string, since the folder searches build a std::string
        // from it.
        environment.initialize(debug, product != nullptr ? product : "", runtime_folder_override,
                               assembly_folder_override);
        if (environment.wrapper_library_.is_first_load()) {
            environment.create_default_app_domain();
        } else {
            // A joiner does not create a missing domain; it just records that none is ready, and
            // the call still succeeds.
            environment.domain_ready_ = environment.is_domain_initialized_() != 0;
        }
    } catch (...) {
        // Only a start that got as far as loading the library leaves a half-initialised singleton
        // behind; remember its failure so that a retry never reaches an unbound entry.
        if (environment.wrapper_library_.is_loaded()) {
            environment.start_failure_ = std::current_exception();
        }
        throw;
    }
    return environment;
}

// Does nothing if the domain was already shut down explicitly, because that cleared domain_ready_.
HostEnvironment::~HostEnvironment() { shutdown_if_owner(); }

std::string HostEnvironment::get_libclrgate_name() const {
    return debug_ ? kDebugLibraryName : kLibraryName;
}

// The override wins, then the environment variable whose name ends in the product, then the
// executable's folder. For product "X" the variable is NETCORE_WRAPPER_NETCORE_DIR_X. If it is set
// but no suitable folder is found under it, the search still falls back to the executable's
// folder.
std::string HostEnvironment::find_runtime_folder(const std::string& product,
                                                 const std::string& exe_folder,
                                                 const char* override_folder) const {
    if (override_folder != nullptr) return override_folder;
    std::string base;
    if (pal::getenv(("NETCORE_WRAPPER_NETCORE_DIR_" + product).c_str(), base)) {
        std::string found;
        if (pal::get_major_netcore_path(base, kLibraryName, found)) return found;
    }
    return exe_folder;
}

std::vector<std::string> HostEnvironment::find_assembly_folders(const std::string& product,
                                                                const std::string& exe_folder,
                                                                const char* override_folder) const {
    std::vector<std::string> folders;
    std::string base;
    if (override_folder != nullptr) {
        folders.emplace_back(override_folder);
    } else if (pal::getenv(("NETCORE_WRAPPER_ASSEMBLY_DIR_" + product).c_str(), base)) {
        pal::get_app_folders(base, debug_, folders);
    } else {
        folders.push_back(exe_folder);
    }
    return folders;
}

void HostEnvironment::initialize(bool debug, const char* product,
                                 const char* runtime_folder_override,
                                 const char* assembly_folder_override) {
    trace::info("Initializing .NET Core host...");
    entry_exe_ = pal::get_entry_point_exe();
    debug_ = debug;
    const std::string library_name = get_libclrgate_name();
    const std::string exe_folder = pal::path_get_directory(entry_exe_);

    runtime_folder_ = find_runtime_folder(product, exe_folder, runtime_folder_override);
    trace::info("NETCORE_DIR: '%s'", runtime_folder_.c_str());

    std::vector<std::string> folders =
        find_assembly_folders(product, exe_folder, assembly_folder_override);
    // Must precede the join, so that the runtime folder is part of the path list given to the
    // domain.
    complete_app_folders(folders, runtime_folder_);
    assembly_paths_ = pal::join(folders, ':', false);
    trace::info("PRODUCT_ASSEMBLY_DIR: '%s'", assembly_paths_.c_str());

    const std::string library_path = pal::build_path(runtime_folder_, library_name);
    trace::verbose("Loading: '%s'", library_path.c_str());
    // The temporary gives up its handle in the move, so its destructor does not unload the library
    // just loaded.
    wrapper_library_ = DynamicLibrary::load(library_path, library_name);
    trace::info("wrap dll loaded");
    // Set on the member itself, as moves do not carry the flag. The library then stays mapped
    // until the process ends, which keeps the function pointers taken from it below valid.
    wrapper_library_.set_can_free(false);

    initialize_ = wrapper_library_.get_symbol<clrgate_initialize_fn>("clrgate_initialize");
    create_delegate_ =
        wrapper_library_.get_symbol<clrgate_create_delegate_fn>("clrgate_create_delegate");
    shutdown_ = wrapper_library_.get_symbol<clrgate_shutdown_fn>("clrgate_shutdown");
    is_domain_initialized_ = wrapper_library_.get_symbol<clrgate_is_domain_initialized_fn>(
        "clrgate_is_domain_initialized");

    // Only the first loader points the gate at coreclr; a joiner relies on the load already done.
    // Here a result of 0 means failure, unlike the initialise call, where 0 is success.
    if (wrapper_library_.is_first_load()) {
        const auto load = wrapper_library_.get_symbol<clrgate_load_fn>("clrgate_load");
        const std::string runtime_path = pal::build_path(runtime_folder_, kRuntimeLibraryName);
        trace::verbose("Loading2: '%s'", runtime_path.c_str());
        if (load(runtime_path.c_str()) == 0) throw std::runtime_error("init coreclr wap");
    }
    trace::info(".NET Core host ready.");
}

// Appends the runtime folder unless it is already listed: {"/app"} with "/rt" becomes {"/app",
// "/rt"}, while {"/rt"} stays as it is. The comparison is on exact text, so "/rt" and "/rt/" count
// as different folders.
void HostEnvironment::complete_app_folders(std::vector<std::string>& folders,
                                           const std::string& runtime_folder) {
    for (const std::string& folder : folders) {
        if (folder == runtime_folder) return;
    }
    folders.push_back(runtime_folder);
}

// Passes the gate's status straight back. It needs a completed start, since the pointer is null
// before then, and it does not check whether the domain is ready.
int HostEnvironment::try_create_delegate(const char* assembly, const char* type_name,
                                         const char* method, void** out) const {
    return create_delegate_(assembly, type_name, method, out);
}

bool HostEnvironment::create_default_app_domain() {
    if (domain_ready_) return false;
    trace::info("Creating default AppDomain...");
    trace::verbose("APP_PATH: '%s'", assembly_paths_.c_str());
    trace::verbose("APP_NI_PATHS: '%s'", assembly_paths_.c_str());
    trace::verbose("NATIVE_DLL_SEARCH_DIRECTORIES: '%s'", assembly_paths_.c_str());

    // Keys and values pair up by position, and the count of 5 in the call below must change with
    // both arrays.
    const char* keys[] = {"TRUSTED_PLATFORM_ASSEMBLIES", "APP_PATHS", "APP_NI_PATHS",
                          "NATIVE_DLL_SEARCH_DIRECTORIES", "AppDomainCompatSwitch"};
    const char* values[] = {"", assembly_paths_.c_str(), assembly_paths_.c_str(),
                            assembly_paths_.c_str(), "UseLatestBehaviorWhenTFMNotSpecified"};
    const int status = initialize_(entry_exe_.c_str(), BrevonDomainName, 5, keys, values);
    if (status != 0) {
        // The status is reinterpreted as unsigned, the usual form of an HRESULT: -1 becomes
        // 0xFFFFFFFF. domain_ready_ stays false, so no shutdown is attempted for a domain that
        // never came up.
        throw HostException(static_cast<uint32_t>(status),
                            pal::to_error_string_with_status_code(
                                "coreclr_initialize failed - status:", status, ""));
    }
    domain_ready_ = true;
    trace::info("Default AppDomain ready.");
    return true;
}

// 0 means that the shutdown entry was called, not that it succeeded, as its result is only traced.
// -1 means that there was no ready domain or that this object does not own it.
int HostEnvironment::try_shutdown_default_app_domain() { return shutdown_if_owner() ? 0 : -1; }

bool HostEnvironment::shutdown_if_owner() {
    if (shutdown_ == nullptr || !domain_ready_) return false;
    // Cleared before the ownership test, so a second call stops at the first check and the runtime
    // is shut down at most once. A joiner also loses its ready mark here, though the runtime keeps
    // running.
    domain_ready_ = false;
    if (!wrapper_library_.is_loaded() || !wrapper_library_.is_first_load()) return false;
    trace::info("Shutdowning .NET Core host...");
    const int result = shutdown_();
    trace::info(".NET Core host is down: %d", result);
    return true;
}
