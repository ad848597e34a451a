/*
 * Checks the rules by which the handle table ties opaque pointer values to counted objects. Each
 * add gives a new handle that holds one reference, get adds another for the caller to adopt, and
 * free drops the one of the handle. Both get and free answer with a state, so released, null and
 * foreign values can be told apart. Probe objects count their destruction, which shows when the
 * last reference went.
 */
#include "handle_table.hpp"

#include <gtest/gtest.h>

#include "probe_object.hpp"
#include "standin/object.hpp"

namespace si::runtime {
namespace {

using test::Probe;

TEST(HandleTable, HandlesHoldTheirObjectUntilReleasedOnce) {
    HandleTable table;
    int destroyed = 0;
    void* first = nullptr;
    void* second = nullptr;
    {
        const Ref<> object = make_object<Probe>(&destroyed);
        first = table.add(object.get());
        // Adding one object twice gives two independent handles, so destroyed stays 0 after the
        // first free and becomes 1 only after the second.
        second = table.add(object.get());
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(table.live(), 2);

    Object* seen = nullptr;
    {
        ASSERT_EQ(table.get(second, &seen), SI_HANDLE_LIVE);
        const Ref<> held = Ref<>::adopt(seen);  // the reference that get added
        EXPECT_EQ(held->type_name(), "Test.Probe");
    }

    EXPECT_EQ(table.free(first), SI_HANDLE_LIVE);
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(table.free(first), SI_HANDLE_RELEASED);
    EXPECT_EQ(table.get(first, &seen), SI_HANDLE_RELEASED);
    EXPECT_EQ(table.free(second), SI_HANDLE_LIVE);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(table.live(), 0);
}

TEST(HandleTable, AReusedSlotDoesNotReviveAReleasedHandle) {
    HandleTable table;
    int destroyed = 0;
    const Ref<> a = make_object<Probe>(&destroyed);
    const Ref<> b = make_object<Probe>(&destroyed);
    void* old_handle = table.add(a.get());
    ASSERT_EQ(table.free(old_handle), SI_HANDLE_LIVE);
    // The slot just freed may serve again, but the value must differ, or the old handle would
    // reach b.
    void* new_handle = table.add(b.get());
    EXPECT_NE(new_handle, old_handle);

    Object* seen = nullptr;
    EXPECT_EQ(table.get(old_handle, &seen), SI_HANDLE_RELEASED);
    ASSERT_EQ(table.get(new_handle, &seen), SI_HANDLE_LIVE);
    EXPECT_EQ(Ref<>::adopt(seen).get(), b.get());
    EXPECT_EQ(table.free(new_handle), SI_HANDLE_LIVE);
}

TEST(HandleTable, TellsNullAndForeignValuesApart) {
    HandleTable table;
    int destroyed = 0;
    const Ref<> object = make_object<Probe>(&destroyed);
    void* handle = table.add(object.get());
    const auto value = reinterpret_cast<uintptr_t>(handle);
    Object* seen = nullptr;
    EXPECT_EQ(table.get(nullptr, &seen), SI_HANDLE_NULL);
    EXPECT_EQ(table.free(nullptr), SI_HANDLE_NULL);
    EXPECT_EQ(table.get(reinterpret_cast<void*>(value + 1), &seen), SI_HANDLE_UNKNOWN);      // no slot
    EXPECT_EQ(table.get(reinterpret_cast<void*>(value + (1ull << 32)), &seen), SI_HANDLE_UNKNOWN);  // future
    // Clearing the low 32 bits leaves a slot part of zero, which no handle carries, so the value
    // is unknown and not null.
    EXPECT_EQ(table.get(reinterpret_cast<void*>(value & ~0xFFFFFFFFull), &seen), SI_HANDLE_UNKNOWN);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(table.free(handle), SI_HANDLE_LIVE);
}

}  // namespace
}  // namespace si::runtime
