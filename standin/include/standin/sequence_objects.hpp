// A managed list of Int32 values and its enumerators: the objects behind the enumerable,
// enumerator and disposable protocol adapters. The runtime makes lists for tests; the adapters make
// the enumerators. Each list counts the Dispose() calls on the enumerators made from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "standin/object.hpp"

namespace si {

class EnumerableObject final : public Object {
public:
    static constexpr Facet kFacet = Facet::enumerable;
    static constexpr const char* kTypeName = "System.Collections.Generic.List`1[System.Int32]";

    explicit EnumerableObject(std::vector<int32_t> values)
        : Object(kTypeName), values_(std::move(values)) {}

    const std::vector<int32_t>& values() const { return values_; }
    int64_t disposals() const { return disposals_.load(std::memory_order_relaxed); }
    void count_disposal() { disposals_.fetch_add(1, std::memory_order_relaxed); }

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    std::vector<int32_t> values_;
    std::atomic<int64_t> disposals_{0};
};

class EnumeratorObject final : public Object {
public:
    static constexpr Facet kFacet = Facet::enumerator;
    static constexpr const char* kTypeName =
        "System.Collections.Generic.List`1+Enumerator[System.Int32]";

    explicit EnumeratorObject(Ref<EnumerableObject> source)
        : Object(kTypeName), source_(std::move(source)) {}

    // The next value into *value; false at the end of the list, and once disposed.
    bool move_next(int32_t* value) {
        if (disposed_ || position_ >= source_->values().size()) return false;
        *value = source_->values()[position_++];
        return true;
    }

    void dispose() override {
        disposed_ = true;
        source_->count_disposal();
    }

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    Ref<EnumerableObject> source_;
    std::size_t position_ = 0;
    bool disposed_ = false;
};

}  // namespace si
