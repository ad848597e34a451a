// Writing the changed items of an array argument back where they came from, the way managed code
// passes a T[] that a method changes in place (a matrix transforming points, CopyTo):
//
//   kind 0 (or 1), a managed array of the form: its items from position `first` on are replaced
//            (another managed collection, which read_items also takes, keeps its items);
//   kind 2, a Python list: item after item through the element's full list table (set_item), from
//            position `first` on; every value is made before the first is stored, so that a value
//            that cannot be made leaves the list as it was;
//   kind 3, another Python sequence (a tuple, a range, ...): not written, as the module lends no
//            store for sequences; the call has read it and its results are not kept;
//   None: nothing.
//
// The caller has read the argument with read_items and checked that the items fit from `first` on.
// A store that fails (its Python error pending) makes write_items answer false; the entry then
// returns its failure value and the module raises that error.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "brevon_abi.hpp"
#include "callback_tables.hpp"
#include "generic_entries.hpp"
#include "generic_items.hpp"
#include "generic_slots.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"

namespace si::generic_adapters {

namespace detail {

// The values of the items in the form a writing callback takes, made before any is stored; the
// ones not handed to a callback are released when this ends (handles freed, Python objects
// released).
template <class Base>
class PreparedValues {
public:
    using Out = typename Base::Out;
    using Value = typename Base::Value;

    PreparedValues() = default;
    PreparedValues(const PreparedValues&) = delete;
    PreparedValues& operator=(const PreparedValues&) = delete;
    ~PreparedValues() {
        for (std::size_t k = handed_; k < outs_.size(); ++k) drop(outs_[k]);
    }

    // False with the form's error pending when an item has no value.
    bool make(const std::vector<typename Base::Item>& items) {
        outs_.reserve(items.size());
        for (const auto& item : items) {
            Out out{};
            if (!Base::write(item, &out)) return false;
            outs_.push_back(out);
        }
        return true;
    }

    std::size_t size() const { return outs_.size(); }

    // The value of item k for a callback: a record lent by pointer, or a handle or Python object
    // handed over (the callback takes it in every outcome). Values are handed in order.
    Value hand(std::size_t k) {
        handed_ = k + 1;
        if constexpr (std::is_same_v<Value, const Out*>) {
            return &outs_[k];
        } else {
            return std::exchange(outs_[k], Out{});
        }
    }

private:
    static void drop(Out& out) {
        if constexpr (std::is_same_v<Out, void*>) {
            if (out != nullptr) interop::free_handle(std::exchange(out, nullptr));
        } else if constexpr (std::is_same_v<Out, PyObj*>) {
            release_python(std::exchange(out, nullptr));
        }
    }

    std::vector<Out> outs_;
    std::size_t handed_ = 0;
};

}  // namespace detail

// The items stored into a Python list from position `first` on through the element's set_item;
// false with the Python error pending (or a managed exception raised when the module lends no
// full list table of the element).
template <class Base>
bool write_python_items(const Element& element, PyObj* list, int32_t first,
                        const std::vector<typename Base::Item>& items) {
    using Table = generic_callbacks::FullListTable<typename Base::Record, typename Base::Value>;
    const auto* table = static_cast<const Table*>(callback_table(element.id, Family::list_full));
    if (table == nullptr) return false;
    detail::PreparedValues<Base> values;
    if (!values.make(items)) return false;
    // Bounded: the caller checked first + size against the list's length, which the managed side
    // read through Int32 indices, so no index below passes the Int32 range.
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int32_t index = first + static_cast<int32_t>(k);
        if (table->set_item(list, index, values.hand(k)) != 0) return false;
    }
    return true;
}

// The changed items of an array argument written back (see the top of this file).
template <class Form>
bool write_items(const VariantArg* target, int32_t first, std::vector<typename Form::Item> items) {
    if (is_null_collection(target)) return true;
    if (target->kind == 0 || target->kind == 1) {
        const Ref<> keep = interop::resolve(target->value);
        if (!keep) return false;
        auto* array = typed_array_of<Form>(keep.get());
        if (array == nullptr) return true;
        std::move(items.begin(), items.end(), array->items.begin() + first);
        return true;
    }
    if (target->kind != 2) return true;
    return write_python_items<typename Form::Base>(kElementOf<Form>, static_cast<PyObj*>(target->value),
                                                   first, items);
}

}  // namespace si::generic_adapters
