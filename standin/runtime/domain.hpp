// The default domain: what the runtime-wrapper exports forward to. It holds the domain's
// properties, the folders where assemblies are looked up, and the loaded assemblies.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "assembly_loader.hpp"
#include "controls.hpp"
#include "journal.hpp"

namespace si::runtime {

class Domain {
public:
    Domain(const Controls& controls, Journal& journal, const SiRuntimeServices& services)
        : controls_(controls), journal_(journal), loader_(journal, services) {}

    int initialize(const char* domain_name, int property_count, const char** keys,
                   const char** values);
    int create_delegate(const char* assembly, const char* type, const char* method, void** out);
    int shutdown();
    int is_initialized();
    bool alive() const { return alive_.load(std::memory_order_acquire); }

private:
    void journal_initialize(const char* domain_name, int property_count, const char** keys,
                            const char** values);
    int32_t bind(const char* assembly, const char* type, const char* method, void** out);

    const Controls& controls_;
    Journal& journal_;
    std::mutex mutex_;
    std::atomic<bool> alive_{false};
    std::string name_;
    std::vector<std::pair<std::string, std::string>> properties_;
    std::vector<std::string> app_paths_;
    AssemblyLoader loader_;
};

}  // namespace si::runtime
