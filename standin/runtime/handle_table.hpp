// The handle table: the one handle space of the process.
//
// A handle is (generation << 32 | slot index + 1): never null, looked up in O(1), and a released
// handle is told apart from a live one because its slot's generation has moved on. Every handle
// holds one reference to its object.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "standin/services.hpp"

namespace si::runtime {

class HandleTable {
public:
    void* add(Object* object);
    SiHandleState get(void* handle, Object** out);
    SiHandleState free(void* handle);
    int64_t live() const;

private:
    struct Slot {
        Object* object = nullptr;  // null: free
        uint32_t generation = 1;   // of the live handle, or of the next one when free
    };
    // The state of `handle`; its slot index when live.
    SiHandleState locate(void* handle, uint32_t* index) const;

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_slots_;
    int64_t live_ = 0;
};

}  // namespace si::runtime
