// The runtime's services to the interop assemblies, and the two exports of an assembly library.
//
// The runtime loads each assembly with dlopen and hands it one SiRuntimeServices table through
// `si_assembly_attach`. Assemblies link nothing from the runtime; everything they share with the
// rest of the process (the handle space, the journal, the test controls, the domain state) goes
// through this table. A new service is appended at the end and SI_SERVICES_VERSION goes up.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"

namespace si {
class Object;
}

extern "C" {

#define SI_SERVICES_VERSION 3u

// What a handle refers to.
enum SiHandleState : int32_t {
    SI_HANDLE_LIVE = 0,
    SI_HANDLE_NULL = 1,      // the null handle
    SI_HANDLE_RELEASED = 2,  // a handle that was released
    SI_HANDLE_UNKNOWN = 3,   // a value that was never a handle
};

struct SiRuntimeServices {
    uint32_t size;     // sizeof(SiRuntimeServices) as the runtime was built
    uint32_t version;  // SI_SERVICES_VERSION as the runtime was built

    // The handle table, one per process. `handle_new` stores a reference of its own (the caller
    // keeps its reference) and answers a new non-null handle. `handle_get` answers the state and,
    // when live, stores a new reference through `out` (the caller releases it). `handle_free`
    // releases a live handle and answers the state it found.
    void* (*handle_new)(si::Object* object);
    int32_t (*handle_get)(void* handle, si::Object** out);
    int32_t (*handle_free)(void* handle);
    int64_t (*live_handles)();

    // The journal: whether it is on (fixed for the process) and one line (without "\n").
    int32_t (*journal_enabled)();
    void (*journal)(const char* line);

    // The THROW test control: whether any entry is named (fixed for the process), and the
    // exception for one entry (1, with texts valid for the process) or 0.
    int32_t (*throw_controls_enabled)();
    int32_t (*find_throw)(const char* assembly, const char* type, const char* method,
                          const char** exception_type, const char** message);

    // Whether the default domain exists (it goes away at clrgate_shutdown).
    int32_t (*domain_alive)();
    // Counts one entry of the maintenance thread into Python.
    void (*count_gc_tick)();
    // The process's type table (version 2): an assembly registers the types it defines (interfaces
    // as full names separated by ';'), and assignability is answered from all of them.
    void (*register_type)(const char* full_name, const char* base, const char* interfaces);
    int32_t (*is_assignable)(const char* object_type, const char* target_type);
    // 1 when the type is registered, with its base's full name (empty when none; valid until the
    // calling thread's next query), else 0.
    int32_t (*find_type)(const char* full_name, const char** base);
    // The member names of enumerations (version 3), separated by ';' in declaration order: an
    // assembly registers those of the enumerations it defines; `enum_names` answers 1 with them
    // (valid until the calling thread's next query) when registered, else 0.
    void (*register_enum_names)(const char* full_name, const char* names);
    int32_t (*enum_names)(const char* full_name, const char** names);
};

// The two exports of every assembly library.
typedef void (*si_assembly_attach_fn)(const SiRuntimeServices* services);
typedef int (*si_assembly_bind_fn)(const char* type, const char* method, void** out);

}  // extern "C"
