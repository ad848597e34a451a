/*
 * Turns an assembly name into a loaded shared library and its bind function. A name already in the
 * map is answered at once; otherwise the folders are searched in order and the first match is
 * loaded, attached and remembered.
 */
#include "assembly_loader.hpp"

#include <dlfcn.h>
#include <sys/stat.h>

#include "standin/status.hpp"

namespace si::runtime {
namespace {

// A name that stays inside its folder.
bool is_plain_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string child_path(const std::string& folder, const std::string& file) {
    if (folder.empty() || folder.back() == '/') return folder + file;
    return folder + "/" + file;
}

}  // namespace

const LoadedAssembly* AssemblyLoader::find(const std::string& name,
                                           const std::vector<std::string>& folders,
                                           int32_t* status) {
    // A known name ignores the folders passed now. Failures are not remembered, so a later call
    // searches again.
    if (const auto known = loaded_.find(name); known != loaded_.end()) {
        *status = status::ok;
        return &known->second;
    }
    if (is_plain_name(name)) {
        for (const std::string& folder : folders) {
            const std::string path = child_path(folder, name + ".so");
            // The first regular file decides: if it does not load, later folders are not tried.
            if (is_regular_file(path)) return load(name, path, status);
        }
    }
    if (journal_.enabled()) journal_.write("assembly-missing " + name);
    *status = status::file_not_found;
    return nullptr;
}

const LoadedAssembly* AssemblyLoader::load(const std::string& name, const std::string& path,
                                           int32_t* status) {
    *status = status::bad_image;
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // assemblies that export the same names apart.
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        const char* reason = ::dlerror();
        journal_.write("error assembly " + name + " not loadable: " + (reason ? reason : "?"));
        return nullptr;
    }
    const auto attach = reinterpret_cast<si_assembly_attach_fn>(::dlsym(library, "si_assembly_attach"));
    const auto bind = reinterpret_cast<si_assembly_bind_fn>(::dlsym(library, "si_assembly_bind"));
    if (attach == nullptr || bind == nullptr) {
        journal_.write("error assembly " + name + " lacks si_assembly_attach or si_assembly_bind");
        ::dlclose(library);
        return nullptr;
    }
    if (journal_.enabled()) journal_.write("assembly " + name + " " + path);
    // Attaching comes before the bind function is handed out, so an assembly has its services
    // before anyone asks it for an entry.
    attach(&services_);
    *status = status::ok;
    // Map nodes do not move on later inserts, so the returned pointer stays valid as more
    // assemblies load.
    return &loaded_.emplace(name, LoadedAssembly{path, bind}).first->second;
}

}  // namespace si::runtime
