// Finds, loads and keeps the interop assemblies: `<folder>/<name>.so` in the first folder of the
// domain's APP_PATHS that has it. A loaded assembly stays loaded for the process.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "journal.hpp"
#include "standin/services.hpp"

namespace si::runtime {

struct LoadedAssembly {
    std::string path;
    si_assembly_bind_fn bind = nullptr;
};

class AssemblyLoader {
public:
    AssemblyLoader(Journal& journal, const SiRuntimeServices& services)
        : journal_(journal), services_(services) {}

    // The assembly of that name, loading it on first use; null with the status when it is missing
    // or cannot be loaded. Not thread-safe: the domain serialises its callers.
    const LoadedAssembly* find(const std::string& name, const std::vector<std::string>& folders,
                               int32_t* status);

private:
    const LoadedAssembly* load(const std::string& name, const std::string& path, int32_t* status);

    Journal& journal_;
    const SiRuntimeServices& services_;
    std::map<std::string, LoadedAssembly> loaded_;
};

}  // namespace si::runtime
