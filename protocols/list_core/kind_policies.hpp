// The policies of the collection kinds: the few places where the kinds' list algorithms differ.
// The interop wrappers and the generic instantiations of the same kind share them.
#pragma once

#include "list_reading.hpp"

namespace list_core {

// A collection (ICol kinds, the read-only collection base): no item access; its own items come
// from its enumeration, which must yield exactly its count.
struct CollectionPolicy {
    static constexpr bool reads_for_empty_repetition = false;
    static constexpr OwnItems own_items = OwnItems::by_enumeration;
    static constexpr bool removable = true;
    static constexpr bool unit_step_from_lowest = false;
    static constexpr bool ensure_capacity = false;
};

// A list (IList kinds, the collection base): slice deletion passes the run's highest index.
struct ListPolicy {
    static constexpr bool reads_for_empty_repetition = false;
    static constexpr OwnItems own_items = OwnItems::by_index;
    static constexpr bool removable = true;
    static constexpr bool unit_step_from_lowest = false;
    static constexpr bool ensure_capacity = false;
};

// An array (Array kinds): a fixed length, so every deletion is refused.
struct ArrayPolicy {
    static constexpr bool reads_for_empty_repetition = false;
    static constexpr OwnItems own_items = OwnItems::by_index;
    static constexpr bool removable = false;
    static constexpr bool unit_step_from_lowest = false;
    static constexpr bool ensure_capacity = false;
};

// A growable list class (the array list, the generic List kinds): extend reserves room first, and
// a slice deletion of step -1 passes the lowest index of the run.
struct GrowableListPolicy {
    static constexpr bool reads_for_empty_repetition = false;
    static constexpr OwnItems own_items = OwnItems::by_index;
    static constexpr bool removable = true;
    static constexpr bool unit_step_from_lowest = true;
    static constexpr bool ensure_capacity = true;
};

// The generic collection kinds of the 3D module read (and convert) every own item even for a
// repetition by 0 or less, so that an item that cannot be read makes it fail; otherwise they are
// their interop kinds.
template <class Policy>
struct ReadsForEmptyRepetition : Policy {
    static constexpr bool reads_for_empty_repetition = true;
};
using GenericCollectionPolicy = ReadsForEmptyRepetition<CollectionPolicy>;
using GenericListPolicy = ReadsForEmptyRepetition<ListPolicy>;
using GenericGrowableListPolicy = ReadsForEmptyRepetition<GrowableListPolicy>;

}  // namespace list_core
