// The allocation-failure control (allocation_failures.hpp).
//
// The assembly defines the throwing forms of operator new itself. Its version script exports only
// the two assembly entry points, so these definitions stay local to the library: its own code (and
// the library templates instantiated in it) allocates through them, while the interpreter, the
// modules, the runtime, the other assemblies and the C++ library's own compiled code (the growth
// of a std::string, for one) keep the process's operator new. Each definition
// forwards to the process's own one, found by dlsym in the global scope (the C++ library's, or the
// sanitizer runtime's, which intercepts operator new in the sanitizer build), and operator delete is
// left alone: every block is still made and freed by the same allocator pair, whichever library
// frees it, so the sanitizer sees no mismatch. Off, an allocation costs a relaxed load and a branch
// more.
#include "allocation_failures.hpp"

#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

// Allocations to go before the one that fails; 0 when none is armed.
std::atomic<int64_t> g_left{0};

void count_down() {
    int64_t left = g_left.load(std::memory_order_relaxed);
    if (left == 0) return;
    while (left > 0 && !g_left.compare_exchange_weak(left, left - 1, std::memory_order_relaxed)) {
    }
    if (left == 1) throw std::bad_alloc();
}

// The process's operator new of that mangled name (resolved once; never this library's own,
// which is not exported).
template <class Fn>
Fn process_new(const char* name) {
    void* found = dlsym(RTLD_DEFAULT, name);
    if (found == nullptr) std::abort();  // the C++ library always defines them
    return reinterpret_cast<Fn>(found);
}

using NewFn = void* (*)(std::size_t);
using AlignedNewFn = void* (*)(std::size_t, std::align_val_t);

int64_t fail_allocation(int64_t n) {
    return g_left.exchange(n > 0 ? n : 0, std::memory_order_relaxed);
}

const si::interop::Entry kEntries[] = {
    si::interop::entry<int64_t (*)(int64_t), fail_allocation>("FailAllocation"),
};

}  // namespace

void* operator new(std::size_t size) {
    static const NewFn forward = process_new<NewFn>("_Znwm");
    count_down();
    return forward(size);
}

void* operator new[](std::size_t size) {
    static const NewFn forward = process_new<NewFn>("_Znam");
    count_down();
    return forward(size);
}

void* operator new(std::size_t size, std::align_val_t align) {
    static const AlignedNewFn forward = process_new<AlignedNewFn>("_ZnwmSt11align_val_t");
    count_down();
    return forward(size, align);
}

void* operator new[](std::size_t size, std::align_val_t align) {
    static const AlignedNewFn forward = process_new<AlignedNewFn>("_ZnamSt11align_val_t");
    count_down();
    return forward(size, align);
}

namespace si::interop {

const Class allocation_failures_class = {"Brevon.Tamblo.Generic.StandinControls", kEntries};

}  // namespace si::interop
