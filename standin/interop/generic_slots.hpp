// Where the module's per-element callback tables sit in the generic table it hands over through
// SetPyGenericCallbacks. The table is positional and has no end marker, so each assembly learns the
// layout from a list that its generated code registers at load time:
//
//     const si::generic_adapters::CallbackSlot kGenericCallbackSlots[] = {
//         {"F372CE9B", si::generic_adapters::Family::list}, {"C6480AB9", ...}, ...};
//     const bool kGenericCallbackSlotsRegistered =
//         si::generic_adapters::register_callback_slots(kGenericCallbackSlots, 4);
//
// Position k of the list is position k of the module's table. The registry lives in the interop
// library, which every assembly links in statically, so each assembly has its own.
#pragma once

#include <cstddef>

namespace si::generic_adapters {

// The forms of a table (generic_entries.hpp, namespace generic_callbacks): read-only and full
// list tables, read-only and full sequence tables, iterator tables.
enum class Family { list, list_full, sequence, sequence_full, iterator };

struct CallbackSlot {
    const char* id;  // the element id, eight upper-case hex digits
    Family family;
};

// Records the layout (the texts are copied); true, so that it can initialise a constant.
bool register_callback_slots(const CallbackSlot* slots, std::size_t count);

// The module's table for the element and family, or null after raising a managed exception (no
// generic table registered, or none of that element and family in it). A read-only list or
// sequence table is also served by the full one, which starts with the same reader.
const void* callback_table(const char* id, Family family);

}  // namespace si::generic_adapters
