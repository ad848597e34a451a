// The one sort of the managed arrays and lists (the generic Array, IList and List kinds and the
// Object collections): the element type's default comparison orders the items, as the managed
// Sort does. An element type whose values cannot be compared (a class that implements no
// comparison, a struct without one) makes the sort fail with InvalidOperationException "Failed to
// compare two elements in the array." as soon as two such items meet; a list of 0 or 1 items
// compares nothing and so never fails.
//
// The order is found first, on positions beside the items, and everything it needs is allocated
// before the first item moves; the items are then moved into place, which allocates nothing. So a
// sort that fails, or runs out of memory, leaves every item where it was.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace si::interop {

// A comparison's answer for two items that cannot be compared (the others answer -1, 0 or 1).
inline constexpr int kIncomparable = 2;

// The comparison of the items at two positions, through the caller's context.
using PositionComparison = int (*)(const void* context, std::size_t a, std::size_t b);

// The positions 0 .. count-1 in the items' sorted order, into *order: a stable merge, so equal
// items keep their order, in either direction (`reverse`: greatest first). False, *order as it
// was, once `compare` answered kIncomparable. Compiled once for every element type.
bool default_order(std::size_t count, bool reverse, PositionComparison compare, const void* context,
                   std::vector<std::size_t>* order);

// InvalidOperationException "Failed to compare two elements in the array."; false.
bool raise_failed_compare();

// Sorts the items in place by `compare(a, b)` (-1, 0, 1 or kIncomparable); false after raising
// when two items could not be compared, the items as they were.
template <class Item, class Compare>
bool sort_in_default_order(std::vector<Item>& items, bool reverse, const Compare& compare) {
    static_assert(std::is_nothrow_move_constructible_v<Item> && std::is_nothrow_move_assignable_v<Item>,
                  "placing the sorted items must not be able to fail");
    if (items.size() < 2) return true;
    struct Context {
        const std::vector<Item>* items;
        const Compare* compare;
    };
    const Context context{&items, &compare};
    const PositionComparison at = [](const void* c, std::size_t a, std::size_t b) {
        const auto* x = static_cast<const Context*>(c);
        return (*x->compare)((*x->items)[a], (*x->items)[b]);
    };
    std::vector<std::size_t> order;
    if (!default_order(items.size(), reverse, at, &context, &order)) return raise_failed_compare();
    // Position k takes the item at order[k]: each cycle of the permutation is moved round once,
    // marking its positions done in `order` itself.
    for (std::size_t start = 0; start < items.size(); ++start) {
        if (order[start] == start) continue;
        Item held = std::move(items[start]);
        std::size_t k = start;
        for (;;) {
            const std::size_t from = std::exchange(order[k], k);
            if (from == start) break;
            items[k] = std::move(items[from]);
            k = from;
        }
        items[k] = std::move(held);
    }
    return true;
}

}  // namespace si::interop
