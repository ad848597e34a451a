// The runtime's state: one per process, made on first use and never destroyed, because the
// modules' static destructors may still call in (FreeInstance, clrgate_shutdown) at process exit.
#pragma once

#include <atomic>
#include <cstdint>

#include "controls.hpp"
#include "domain.hpp"
#include "handle_table.hpp"
#include "journal.hpp"
#include "type_table.hpp"

namespace si::runtime {

struct Runtime {
    Runtime();

    const Controls controls;
    Journal journal;
    HandleTable handles;
    Domain domain;
    TypeTable types;
    std::atomic<int64_t> gc_ticks{0};
};

Runtime& runtime();

// One journal line from C (null is ignored); shared by the entry table and the services table.
void journal_line(const char* line);

// The services table handed to every assembly.
const SiRuntimeServices& services();

}  // namespace si::runtime
