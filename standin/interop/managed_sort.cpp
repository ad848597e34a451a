/*
 * Finds the sorted order of items it never sees, by a merge sort over their positions that asks
 * the caller's comparison about two positions at a time. Passes alternate between two buffers, and
 * the caller's vector is touched only by the final swap, after all comparisons succeeded.
 */
#include "managed_sort.hpp"

#include <algorithm>
#include <numeric>

#include "managed_exception.hpp"

namespace si::interop {

bool default_order(std::size_t count, bool reverse, PositionComparison compare, const void* context,
                   std::vector<std::size_t>* order) {
    std::vector<std::size_t> from(count), to(count);
    std::iota(from.begin(), from.end(), std::size_t{0});
    // Bottom-up: runs of `width` positions, each already in order, merged in pairs. A merge takes
    // the right run's item first only when it comes strictly before the left one's.
    for (std::size_t width = 1; width < count; width *= 2) {
        // The bounds are cut at count, so a last run may lack a partner: with 5 items and width 2,
        // low 4 gives middle and high 5, and that item is just copied across.
        for (std::size_t low = 0; low < count; low += 2 * width) {
            const std::size_t middle = std::min(low + width, count);
            const std::size_t high = std::min(middle + width, count);
            std::size_t left = low, right = middle, k = low;
            while (left < middle && right < high) {
                const int order_of_right = compare(context, from[right], from[left]);
                // Must come before the sign test: kIncomparable is 2, which a reversed sort would
                // otherwise take for a greater right item.
                if (order_of_right == kIncomparable) return false;
                const bool right_first = reverse ? order_of_right > 0 : order_of_right < 0;
                to[k++] = right_first ? from[right++] : from[left++];
            }
            // At most one run still has items, so one of these two copies moves nothing.
            k = std::copy(from.begin() + static_cast<std::ptrdiff_t>(left),
                          from.begin() + static_cast<std::ptrdiff_t>(middle),
                          to.begin() + static_cast<std::ptrdiff_t>(k)) - to.begin();
            std::copy(from.begin() + static_cast<std::ptrdiff_t>(right),
                      from.begin() + static_cast<std::ptrdiff_t>(high),
                      to.begin() + static_cast<std::ptrdiff_t>(k));
        }
        // Swapping after each pass leaves the newest runs in from, whatever the number of passes.
        from.swap(to);
    }
    order->swap(from);
    return true;
}

bool raise_failed_compare() {
    raise("System.InvalidOperationException", "Failed to compare two elements in the array.");
    return false;
}

}  // namespace si::interop
