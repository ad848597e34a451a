// The one symbol through which the runtime-wrapper library reaches the runtime: a table of C
// entries that the wrapper exports forward to. The wrapper resolves it with dlsym after loading
// the runtime by path.
#pragma once

#include <cstdint>

#include "host_entries.hpp"

extern "C" {

#define SI_RUNTIME_ENTRIES_VERSION 1u
#define SI_RUNTIME_ENTRIES_SYMBOL "si_runtime_entries"

struct SiRuntimeEntries {
    uint32_t size;     // sizeof(SiRuntimeEntries) as the runtime was built
    uint32_t version;  // SI_RUNTIME_ENTRIES_VERSION as the runtime was built
    void (*journal)(const char* line);  // one journal line (without "\n"); no-op when off
    clrgate_initialize_fn initialize;
    clrgate_create_delegate_fn create_delegate;
    clrgate_shutdown_fn shutdown;
    clrgate_is_domain_initialized_fn is_domain_initialized;
};

typedef const SiRuntimeEntries* (*si_runtime_entries_fn)();

}  // extern "C"
