// What an interop assembly library is made of: classes, each a table of entries under its full
// managed type name, and the two exports through which the runtime attaches it and binds entries.
//
// A class contributes one table:
//
//     namespace {
//     constexpr const char* kType = "Brevon.Vacuon.GcHost";
//     void initialize() { if (si::interop::call_fails(kType, "Initialize")) return; ... }
//     const si::interop::Entry kEntries[] = {
//         si::interop::entry<GcHost_Initialize, initialize>("Initialize"),
//     };
//     }  // namespace
//     extern const si::interop::Class gc_host_class = {kType, kEntries};
//
// and the assembly's one list of classes defines the exports:
//
//     const si::interop::Class* const kClasses[] = {&si::interop::exchange_host_class, ...};
//     SI_DEFINE_ASSEMBLY(kClasses)
//
// SI_ASSEMBLY_NAME (the assembly's name, e.g. "Brevon.Vacuon") comes from standin_add_assembly.
#pragma once

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <span>
#include <type_traits>

#include "standin/export.hpp"
#include "standin/services.hpp"

namespace si::interop {

// The names of entries and classes are static strings (literals or constexpr names): the lookup
// that attach builds keeps views of them.
struct Entry {
    const char* method;
    void* function;
};

// Raises the managed exception that stands for the C++ exception being handled (out of memory for
// std::bad_alloc, an I/O error for a stream or system failure, an external component's failure for
// anything else). Called only from within a catch block.
void raise_current_exception() noexcept;

// The boundary of every entry: no C++ exception leaves the stand-in into the module. An exception
// becomes the managed exception it stands for and the entry returns its failure value (a
// value-initialised result), as an entry that raises does. A forced unwind (a thread ended while
// inside the entry) passes on.
template <class Signature>
struct EntryGuard;

template <class R, class... Args>
struct EntryGuard<R(Args...)> {
    template <R (*function)(Args...)>
    static R call(Args... args) {
        try {
            return function(args...);
        } catch (abi::__forced_unwind&) {
            throw;
        } catch (...) {
            raise_current_exception();
            if constexpr (!std::is_void_v<R>) return R{};
        }
    }
};

// An entry whose function has exactly the native signature `Fn` (one of the typedefs of the entry
// header), called through the guard; the signature must be named, so a mismatch does not compile.
template <class Fn, std::add_pointer_t<std::remove_pointer_t<Fn>> function>
    requires std::is_function_v<std::remove_pointer_t<Fn>>
Entry entry(const char* method) {
    return {method, reinterpret_cast<void*>(&EntryGuard<std::remove_pointer_t<Fn>>::template call<function>)};
}

// The entries of several tables one after the other.
template <std::size_t... N>
std::array<Entry, (N + ...)> join_entries(const std::array<Entry, N>&... parts) {
    std::array<Entry, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

struct Class {
    const char* type;  // full managed type name
    std::span<const Entry> entries;
};

// Called once by the runtime after loading; builds the (type, method) lookup of all classes.
void attach(const char* assembly, const SiRuntimeServices* services,
            std::span<const Class* const> classes);
// 0 and the entry's function, or non-zero when the assembly has no such entry (or is not attached).
int bind(const char* type, const char* method, void** out);

// The assembly's name and the runtime's services; valid once attached, so always within entries.
const char* assembly_name();
const SiRuntimeServices& services();

}  // namespace si::interop

#define SI_DEFINE_ASSEMBLY(classes) SI_DEFINE_ASSEMBLY_INIT(classes, [] {})

// The same, running `init` once after the assembly is attached (e.g. to register its types).
#define SI_DEFINE_ASSEMBLY_INIT(classes, init)                                       \
    SI_EXPORT void si_assembly_attach(const SiRuntimeServices* services) {           \
        ::si::interop::attach(SI_ASSEMBLY_NAME, services, classes);                  \
        init();                                                                      \
    }                                                                                \
    SI_EXPORT int si_assembly_bind(const char* type, const char* method, void** out) { \
        return ::si::interop::bind(type, method, out);                               \
    }
