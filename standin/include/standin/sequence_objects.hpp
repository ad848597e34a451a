// The managed collections and their enumerators: the objects behind the enumerable, enumerator,
// disposable and collection protocol adapters. One storage class serves every collection kind (a
// list of Int32, a list of Object, an Object array, an array list, a collection base and a
// read-only collection base); the kind decides its type name, which adapters accept it and whether
// it can grow. The runtime makes collections for tests; the adapters make the enumerators.
//
// Every change goes through `edit()`, which moves the collection's version on, so an enumerator
// made before the change fails at its next step, as managed enumerators do. Each collection counts
// the Dispose() calls on the enumerators made from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "standin/coordinate_bounds.hpp"
#include "standin/object.hpp"

namespace si {

// A value as a managed collection holds it: null, a Boolean, an integer (signed, or unsigned above
// the signed range), a double, a string or a reference to another managed object.
using ManagedValue =
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::u16string, Ref<>>;

namespace detail {

// An integer value as a wide signed number; false for any other kind.
inline bool integer_of(const ManagedValue& value, __int128* out) {
    if (const auto* x = std::get_if<int64_t>(&value)) return *out = *x, true;
    if (const auto* x = std::get_if<uint64_t>(&value)) return *out = *x, true;
    return false;
}

template <class T>
int order_of(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace detail

// The managed Equals of two values: values of different kinds are never equal (an integer is not
// equal to a double, nor to a Boolean); the two integer forms compare by value; objects by their
// own Equals.
inline bool managed_equals(const ManagedValue& a, const ManagedValue& b) {
    __int128 x = 0, y = 0;
    if (detail::integer_of(a, &x) && detail::integer_of(b, &y)) return x == y;
    if (a.index() != b.index()) return false;
    if (const auto* p = std::get_if<Ref<>>(&a)) {
        const Ref<>& q = std::get<Ref<>>(b);
        return !*p || !q ? p->get() == q.get() : (*p)->equals(*q);
    }
    if (const auto* p = std::get_if<bool>(&a)) return *p == std::get<bool>(b);
    if (const auto* p = std::get_if<double>(&a)) return *p == std::get<double>(b);
    if (const auto* p = std::get_if<std::u16string>(&a)) return *p == std::get<std::u16string>(b);
    return true;  // two nulls
}

// The default comparer's order of two values: null first, then values of one kind by value
// (strings by code units, doubles with NaN first: standin/coordinate_bounds.hpp), an object the same
// as itself, other objects by their own comparison (Object::compare_to). False for two values that
// cannot be compared: different kinds, or objects without a comparison with each other.
inline bool managed_compare(const ManagedValue& a, const ManagedValue& b, int* order) {
    const auto is_null = [](const ManagedValue& v) {
        const auto* object = std::get_if<Ref<>>(&v);
        return std::holds_alternative<std::monostate>(v) || (object != nullptr && !*object);
    };
    const bool a_null = is_null(a);
    const bool b_null = is_null(b);
    if (a_null || b_null) {
        *order = a_null == b_null ? 0 : (a_null ? -1 : 1);
        return true;
    }
    __int128 x = 0, y = 0;
    if (detail::integer_of(a, &x) && detail::integer_of(b, &y)) {
        *order = detail::order_of(x, y);
        return true;
    }
    if (a.index() != b.index()) return false;
    if (const auto* p = std::get_if<bool>(&a))
        return *order = detail::order_of(*p, std::get<bool>(b)), true;
    if (const auto* p = std::get_if<double>(&a)) {
        return *order = managed_order(*p, std::get<double>(b)), true;
    }
    if (const auto* p = std::get_if<std::u16string>(&a)) {
        return *order = detail::order_of(*p, std::get<std::u16string>(b)), true;
    }
    const Object& first = *std::get<Ref<>>(a);
    const Object& second = *std::get<Ref<>>(b);
    if (&first == &second) return *order = 0, true;
    return first.compare_to(second, order);
}

enum class CollectionKind : int32_t {
    int32_list = 0,                 // List<Int32>: holds integers in the Int32 range only
    object_list = 1,                // List<Object>
    array = 2,                      // Object[]: fixed length
    array_list = 3,                 // ArrayList
    collection_base = 4,            // a CollectionBase
    read_only_collection_base = 5,  // a ReadOnlyCollectionBase: no list interface
};

constexpr int32_t kCollectionKindCount = 6;

inline const char* collection_type_name(CollectionKind kind) {
    switch (kind) {
        case CollectionKind::int32_list:
            return "System.Collections.Generic.List`1[System.Int32]";
        case CollectionKind::object_list:
            return "System.Collections.Generic.List`1[System.Object]";
        case CollectionKind::array:
            return "System.Object[]";
        case CollectionKind::array_list:
            return "System.Collections.ArrayList";
        case CollectionKind::collection_base:
            return "System.Collections.CollectionBase";
        case CollectionKind::read_only_collection_base:
            return "System.Collections.ReadOnlyCollectionBase";
    }
    return "System.Object";
}

inline const char* enumerator_type_name(CollectionKind kind) {
    switch (kind) {
        case CollectionKind::int32_list:
            return "System.Collections.Generic.List`1+Enumerator[System.Int32]";
        case CollectionKind::object_list:
            return "System.Collections.Generic.List`1+Enumerator[System.Object]";
        case CollectionKind::array:
            return "System.SZArrayEnumerator";
        default:
            return "System.Collections.ArrayList+ArrayListEnumeratorSimple";
    }
}

class EnumerableObject final : public Object {
public:
    static constexpr Facet kFacet = Facet::enumerable;

    // `type_name` names a collection class of its own that keeps its values so (the paper sizes
    // of a printer, say); by default the kind's.
    EnumerableObject(CollectionKind kind, std::vector<ManagedValue> values,
                     std::string type_name = {})
        : Object(!type_name.empty() ? std::move(type_name) : collection_type_name(kind)),
          kind_(kind),
          values_(std::move(values)) {}

    CollectionKind kind() const { return kind_; }
    // Whether the list interface (IList) is implemented, and whether items can be added and
    // removed.
    bool is_list() const { return kind_ != CollectionKind::read_only_collection_base; }
    bool is_fixed_size() const { return kind_ == CollectionKind::array; }

    const std::vector<ManagedValue>& values() const { return values_; }
    // The values for a change: every enumerator made before it is invalidated.
    std::vector<ManagedValue>& edit() {
        ++version_;
        return values_;
    }
    // Room for `count` values in all, made before a change that could otherwise run out of memory
    // half-way: the contents stay as they are, so enumerators made before stay valid.
    void reserve(std::size_t count) { values_.reserve(count); }
    std::size_t capacity() const { return values_.capacity(); }
    uint64_t version() const { return version_; }

    // The count the collection reports: its size, shifted by the test control `count_skew` so that
    // a collection whose count and enumeration disagree can be made.
    int64_t reported_count() const { return static_cast<int64_t>(values_.size()) + count_skew_; }
    void set_count_skew(int32_t skew) { count_skew_ = skew; }

    int64_t disposals() const { return disposals_.load(std::memory_order_relaxed); }
    void count_disposal() { disposals_.fetch_add(1, std::memory_order_relaxed); }

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    CollectionKind kind_;
    std::vector<ManagedValue> values_;
    uint64_t version_ = 0;
    int32_t count_skew_ = 0;
    std::atomic<int64_t> disposals_{0};
};

class EnumeratorObject final : public Object {
public:
    static constexpr Facet kFacet = Facet::enumerator;

    enum class Step { item, end, modified };

    explicit EnumeratorObject(Ref<EnumerableObject> source)
        : Object(enumerator_type_name(source->kind())),
          source_(std::move(source)),
          version_(source_->version()) {}

    // The next value into *value; the end of the collection, and always once disposed; `modified`
    // once the collection changed after the enumerator was made.
    Step move_next(ManagedValue* value) {
        if (disposed_) return Step::end;
        if (source_->version() != version_) return Step::modified;
        if (position_ >= source_->values().size()) return Step::end;
        *value = source_->values()[position_++];
        return Step::item;
    }

    void dispose() override {
        disposed_ = true;
        source_->count_disposal();
    }

    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }

private:
    Ref<EnumerableObject> source_;
    uint64_t version_;
    std::size_t position_ = 0;
    bool disposed_ = false;
};

}  // namespace si
