// The record of live objects that the scene graph (nodes, scenes) and the render targets keep.
#pragma once

#include <iterator>
#include <list>
#include <unordered_map>

#include "standin/object.hpp"

namespace quorvel_standin {

// Live objects of one kind in the order they were made (the order in which searches meet them),
// each entered and taken out in constant time, so that making or releasing many of them costs no
// walk of the others. Not locked: its owner keeps it under a lock of its own.
class LiveRecord {
public:
    void add(si::Object* object) {
        order_.push_back(object);
        try {
            places_.emplace(object, std::prev(order_.end()));
        } catch (...) {
            order_.pop_back();
            throw;
        }
    }
    void remove(const si::Object* object) noexcept {
        const auto found = places_.find(object);
        if (found == places_.end()) return;
        order_.erase(found->second);
        places_.erase(found);
    }
    bool holds(const si::Object* object) const { return places_.count(object) != 0; }
    const std::list<si::Object*>& in_order() const { return order_; }

private:
    std::list<si::Object*> order_;
    std::unordered_map<const si::Object*, std::list<si::Object*>::iterator> places_;
};

}  // namespace quorvel_standin
