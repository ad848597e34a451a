#include "handle_table.hpp"

#include <algorithm>

#include "standin/object.hpp"

namespace si::runtime {
namespace {

static_assert(sizeof(void*) == 8, "handles carry a 32-bit generation and a 32-bit slot");

void* encode(uint32_t generation, uint32_t index) {
    return reinterpret_cast<void*>((static_cast<uintptr_t>(generation) << 32) | (index + 1u));
}

}  // namespace

void* HandleTable::add(Object* object) {
    if (object == nullptr) return nullptr;
    std::lock_guard lock(mutex_);
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        // Room to free every slot, made with the slot (both may fail for memory, before anything
        // changes), so that free() never allocates; the object is referenced only once it has its
        // slot.
        const std::size_t slots = slots_.size() + 1;
        if (free_slots_.capacity() < slots) free_slots_.reserve(std::max(2 * free_slots_.capacity(), slots));
        index = static_cast<uint32_t>(slots_.size());  // one slot per live object: far below 2^32
        slots_.emplace_back();
    }
    object->add_ref();
    slots_[index].object = object;
    ++live_;
    return encode(slots_[index].generation, index);
}

SiHandleState HandleTable::locate(void* handle, uint32_t* index) const {
    if (handle == nullptr) return SI_HANDLE_NULL;
    const auto value = reinterpret_cast<uintptr_t>(handle);
    const auto generation = static_cast<uint32_t>(value >> 32);
    const auto low = static_cast<uint32_t>(value);
    if (low == 0 || low > slots_.size()) return SI_HANDLE_UNKNOWN;
    const Slot& slot = slots_[low - 1];
    if (slot.object != nullptr && slot.generation == generation) {
        *index = low - 1;
        return SI_HANDLE_LIVE;
    }
    // Generations only grow (wrapping past 0 to 1), so an older one was issued and released.
    return generation != 0 && generation < slot.generation ? SI_HANDLE_RELEASED : SI_HANDLE_UNKNOWN;
}

SiHandleState HandleTable::get(void* handle, Object** out) {
    std::lock_guard lock(mutex_);
    uint32_t index = 0;
    const SiHandleState state = locate(handle, &index);
    if (state == SI_HANDLE_LIVE) {
        *out = slots_[index].object;
        (*out)->add_ref();
    }
    return state;
}

SiHandleState HandleTable::free(void* handle) {
    Object* released = nullptr;
    SiHandleState state;
    {
        std::lock_guard lock(mutex_);
        uint32_t index = 0;
        state = locate(handle, &index);
        if (state != SI_HANDLE_LIVE) return state;
        Slot& slot = slots_[index];
        released = slot.object;
        slot.object = nullptr;
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        free_slots_.push_back(index);  // within the room add() made
        --live_;
    }
    // Outside the lock: a destructor may release handles of its own.
    released->release();
    return state;
}

int64_t HandleTable::live() const {
    std::lock_guard lock(mutex_);
    return live_;
}

}  // namespace si::runtime
