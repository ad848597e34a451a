/*
 * Turns an element id and a family into a pointer from the module's positional callback array.
 * Registration fills a shared list during loading, and lookup scans that list for a position, then
 * reads the pointer at that position from interop::callbacks(). An unlisted pair and an absent
 * table both end in a managed exception and a null result.
 */
#include "generic_slots.hpp"

#include <string>
#include <vector>

#include "callbacks.hpp"
#include "managed_exception.hpp"

namespace si::generic_adapters {
namespace {

struct Slot {
    std::string id;
    Family family;
    std::size_t position;
};

// Filled while the assembly loads (its static initialisers), read afterwards.
std::vector<Slot>& registry() {
    // Created on first use, so static initialisers in other source files can register in whichever
    // order they run.
    static std::vector<Slot>* const slots = new std::vector<Slot>();  // never destroyed
    return *slots;
}

const char* family_name(Family family) {
    switch (family) {
        case Family::list:
            return "list";
        case Family::list_full:
            return "full list";
        case Family::sequence:
            return "sequence";
        case Family::sequence_full:
            return "full sequence";
        case Family::iterator:
            return "iterator";
    }
    return "unknown";
}

// The position of the first slot of the element and family, or false.
bool find(const std::string& id, Family family, std::size_t* position) {
    for (const Slot& slot : registry()) {
        if (slot.family == family && slot.id == id) {
            *position = slot.position;
            return true;
        }
    }
    return false;
}

}  // namespace

bool register_callback_slots(const CallbackSlot* slots, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        // An entry without an id is skipped but still uses up its position: with a null id at 0,
        // the next entry is recorded at 1.
        if (slots[k].id != nullptr) registry().push_back({slots[k].id, slots[k].family, k});
    }
    return true;
}

const void* callback_table(const char* id, Family family) {
    const std::string element = id != nullptr ? id : "";
    std::size_t position = 0;
    bool found = find(element, family, &position);
    // An exact match wins, and the full table is tried only when no read-only slot is listed. A
    // request for a full family gets no substitute.
    if (!found && family == Family::list) found = find(element, Family::list_full, &position);
    if (!found && family == Family::sequence) {
        found = find(element, Family::sequence_full, &position);
    }
    if (!found) {
        interop::raise("System.InvalidOperationException",
                       std::string("The module lends no ") + family_name(family) +
                           " callbacks for the element " + element + ".");
        return nullptr;
    }
    const void* const* tables = interop::callbacks().generic_tables;
    // A listed position is not enough, since the array or its entry can still be null.
    if (tables == nullptr || tables[position] == nullptr) {
        interop::raise("System.InvalidOperationException",
                       "The module registered no generic callbacks.");
        return nullptr;
    }
    return tables[position];
}

}  // namespace si::generic_adapters
