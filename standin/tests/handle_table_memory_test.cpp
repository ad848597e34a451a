// The handle table when memory runs out: an add that fails keeps no reference to its object, and
// a release never allocates. The test's own operator new fails the n-th allocation from now on;
// being the executable's, it serves every library of the process (and pairs with the operator
// delete below, so the sanitizers see matched blocks).
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "handle_table.hpp"
#include "probe_object.hpp"
#include "standin/object.hpp"

namespace {

long g_left = 0;  // allocations to go before the one that fails; 0: none fails

void fail_allocation(long n) { g_left = n; }

}  // namespace

// Kept out of line: inlined into a new-expression's cleanup, the free() of a block that the compiler
// saw come from operator new reads as memory freed by the wrong function (-Wmismatched-new-delete),
// although the pair is this one and matched.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (g_left > 0 && --g_left == 0) throw std::bad_alloc();
    if (void* block = std::malloc(size != 0 ? size : 1)) return block;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace si::runtime {
namespace {

using test::Probe;

TEST(HandleTableMemory, AnAddThatRunsOutOfMemoryKeepsNoReference) {
    for (long n = 1;; ++n) {
        HandleTable table;
        int destroyed = 0;
        Ref<> object = make_object<Probe>(&destroyed);
        fail_allocation(n);
        void* handle = nullptr;
        try {
            handle = table.add(object.get());
        } catch (const std::bad_alloc&) {
        }
        const bool failed = g_left == 0;
        fail_allocation(0);
        if (!failed) {
            ASSERT_NE(handle, nullptr);
            EXPECT_EQ(table.free(handle), SI_HANDLE_LIVE);
            break;
        }
        EXPECT_EQ(handle, nullptr) << "allocation " << n;
        EXPECT_EQ(table.live(), 0) << "allocation " << n;
        object = Ref<>();
        EXPECT_EQ(destroyed, 1) << "allocation " << n << " failed and the object kept a reference";
    }
}

TEST(HandleTableMemory, AReleaseAllocatesNothing) {
    HandleTable table;
    int destroyed = 0;
    std::vector<void*> handles;
    {
        const Ref<> object = make_object<Probe>(&destroyed);
        for (int i = 0; i < 5; ++i) handles.push_back(table.add(object.get()));
    }
    for (void* handle : handles) {
        fail_allocation(1);
        SiHandleState state = SI_HANDLE_UNKNOWN;
        EXPECT_NO_THROW(state = table.free(handle));
        fail_allocation(0);
        EXPECT_EQ(state, SI_HANDLE_LIVE);
    }
    EXPECT_EQ(table.live(), 0);
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
}  // namespace si::runtime
