// Room in a buffer or list that grows one call at a time. A vector reserved to exactly its new size
// reallocates on every call, so a caller adding one item per call would copy the whole vector each
// time; the room made here grows the capacity geometrically instead (at least doubling it, as
// push_back does), after checking the growth against the managed length limit and the process's
// memory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "managed_exception.hpp"

namespace si::interop {

// The capacity to reserve for `size` items of `item_bytes` each in a buffer whose capacity is
// `capacity` (less than `size`): twice that capacity where it stays within the managed length
// limit and the process's memory, else `size`; 0 after raising OutOfMemoryException when `size`
// items themselves pass either.
inline std::size_t capacity_for(std::size_t capacity, std::size_t size, std::size_t item_bytes) {
    const long double bytes = static_cast<long double>(item_bytes);
    if (!fits_collection_length(0, static_cast<int64_t>(std::min<std::size_t>(size, INT64_MAX)), 1) ||
        !fits_in_memory(static_cast<long double>(size) * bytes)) {
        return 0;
    }
    const std::size_t doubled = std::min<std::size_t>(capacity * 2, static_cast<std::size_t>(kMaxCollectionLength));
    return doubled > size && within_memory(static_cast<long double>(doubled) * bytes) ? doubled : size;
}

// Makes the capacity of the storage (a vector, or any storage with capacity() and reserve()) at
// least `size` items of `item_bytes` each, as capacity_for answers: false after raising. An
// allocation that fails throws std::bad_alloc (which an entry's guard turns into
// OutOfMemoryException) and leaves the items as they were.
template <class Storage>
bool room_for(Storage& storage, std::size_t size, std::size_t item_bytes) {
    if (size <= storage.capacity()) return true;
    const std::size_t capacity = capacity_for(storage.capacity(), size, item_bytes);
    if (capacity == 0) return false;
    storage.reserve(capacity);
    return true;
}

template <class T>
bool room_for(std::vector<T>& items, std::size_t size) {
    return room_for(items, size, sizeof(T));
}

}  // namespace si::interop
