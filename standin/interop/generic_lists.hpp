// The managed adapter classes of the generic collection kinds, over the typed lists of an element
// form (generic_typed_array.hpp, generic_forms.hpp): a managed List<T> with real storage serves all
// three, as the managed List<T> implements IList<T> and ICollection<T>.
//
//     CollectionAdapter<Form, Full>::kClass  "Brevon.Tamblo.Generic.SiApiCntCollection_<E>",
//                                            8 entries (the collection part of a list type) or
//                                            13 (a collection type of its own)
//     ListInterfaceAdapter<Form>::kClass     "Brevon.Tamblo.Generic.SiApiCntList_<E>", 20 entries
//     ListAdapter<Form>::kClass              "Brevon.Tamblo.Generic.SiApiList_<E>", 27 entries
//
// Every change counts on the list, so that an enumerator made before it fails at its next step.
// Positions the module passes as Python gave them (Insert, Pop, IndexBy) are read as Python's
// list reads them. The work is done by ListOperations<Base>, compiled once per form base, as for
// the arrays (generic_arrays.hpp).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "generic_arrays.hpp"
#include "generic_context.hpp"
#include "generic_entries.hpp"
#include "generic_names.hpp"
#include "growth.hpp"

namespace si::generic_adapters {

namespace list_names {
inline constexpr const char* kCollectionAdapter = "Brevon.Tamblo.Generic.SiApiCntCollection_";
inline constexpr const char* kListInterfaceAdapter = "Brevon.Tamblo.Generic.SiApiCntList_";
inline constexpr const char* kListAdapter = "Brevon.Tamblo.Generic.SiApiList_";
inline constexpr const char* kCollectionType = "System.Collections.Generic.ICollection`1[";
inline constexpr const char* kListInterfaceType = "System.Collections.Generic.IList`1[";
inline constexpr const char* kListType = "System.Collections.Generic.List`1[";
}  // namespace list_names

template <class Form>
struct ListNames {
    using N = GenericNames<Form>;
    static constexpr const char* collection_adapter() {
        return JoinedName<list_names::kCollectionAdapter, Form::kId>::c_str();
    }
    static constexpr const char* list_interface_adapter() {
        return JoinedName<list_names::kListInterfaceAdapter, Form::kId>::c_str();
    }
    static constexpr const char* list_adapter() {
        return JoinedName<list_names::kListAdapter, Form::kId>::c_str();
    }
    static constexpr const char* collection_type() {
        return JoinedName<list_names::kCollectionType, Form::kElementType, names::kClose>::c_str();
    }
    static constexpr const char* list_interface_type() {
        return JoinedName<list_names::kListInterfaceType, Form::kElementType, names::kClose>::c_str();
    }
    static constexpr const char* list_type() {
        return JoinedName<list_names::kListType, Form::kElementType, names::kClose>::c_str();
    }
};

// The admission of items about to join a list (TypedArrayBase::admit) for the span of one change:
// `admitted` tells whether the change may be made; once it was, `joined` follows at the end.
// Nothing that can fail may follow the admission: the room the change needs is made before it.
template <class Item>
class Joining {
public:
    Joining(TypedArrayBase& list, const Item* items, std::size_t count, JoinBy how = JoinBy::adding)
        : list_(list) {
        if constexpr (std::is_same_v<Item, Ref<>>) admitted_ = list.admit(items, count, how);
    }
    Joining(TypedArrayBase& list, const std::vector<Item>& items, JoinBy how = JoinBy::adding)
        : Joining(list, items.data(), items.size(), how) {}
    Joining(TypedArrayBase& list, const Item& item, JoinBy how = JoinBy::adding)
        : Joining(list, &item, 1, how) {}
    Joining(const Joining&) = delete;
    Joining& operator=(const Joining&) = delete;
    ~Joining() {
        if (admitted_) list_.joined();
    }
    bool admitted() const { return admitted_; }

private:
    TypedArrayBase& list_;
    bool admitted_ = true;
};

// ---- The operations on the typed lists of a form base --------------------------------------------
// Each resolves the handle first (a managed exception for a bad one), after the journal and the
// THROW control under the context's adapter class.

template <class Base>
struct ListOperations {
    using Item = typename Base::Item;
    using Pass = typename Base::Pass;
    using Out = typename Base::Out;
    using List = TypedArray<Item>;
    using Context = AdapterContext;

    static int32_t sq_length(const Context& c, void* handle);
    static int32_t add(const Context& c, void* handle, Pass value);
    static int32_t remove(const Context& c, void* handle, Pass value);
    static int32_t clear(const Context& c, void* handle);
    static int32_t count_of(const Context& c, void* handle, Pass value);
    static int32_t sq_contains(const Context& c, void* handle, Pass value);
    // Appends the items of a typed list or array of the same element type (itself included); 0
    // for any other source, which the module then adds item by item.
    static int32_t inplace_concat(const Context& c, void* handle, const VariantArg* source);
    // The list repeated `count` times; emptied for a count of 0 or less. A result beyond the
    // managed size limit is refused before anything is copied, and an empty list stays empty; a
    // repetition that fails (out of memory) leaves the list as it was.
    static int32_t inplace_repeat(const Context& c, void* handle, int32_t count);
    static int32_t get_item(const Context& c, void* handle, int32_t index, Out* out);
    // Out of range: ArgumentOutOfRangeException (the module reads only inside the length).
    static Out get_item_nocheck(const Context& c, void* handle, int32_t index);
    static int32_t set_item(const Context& c, void* handle, int32_t index, Pass value);
    static int32_t set_item_nocheck(const Context& c, void* handle, int32_t index, Pass value);
    static int32_t insert(const Context& c, void* handle, int32_t index, Pass value);
    static int32_t remove_at(const Context& c, void* handle, int32_t index);
    // 0 with the item, 1 for an empty list, 2 for a position outside it (negative counts from the
    // end, as Python's pop does).
    static int32_t pop(const Context& c, void* handle, int32_t has_index, int32_t index, Out* out);
    // Copies a whole typed sequence of the same element type (itself included) of exactly `count`
    // items into the run; 0 for any other source.
    static int32_t set_items(const Context& c, void* handle, const VariantArg* source, int32_t start,
                             int32_t count, int32_t step);
    // Removes `count` items at start, start + step, ... (the module passes a negative step, so the
    // highest goes first); from_lowest: a step of -1 means the `count` items from start up.
    static int32_t remove_items(const Context& c, void* handle, int32_t start, int32_t count,
                                int32_t step);
    static int32_t remove_items_from_lowest(const Context& c, void* handle, int32_t start, int32_t count,
                                            int32_t step);
    static int32_t reverse(const Context& c, void* handle);
    static int32_t sort(const Context& c, void* handle, int32_t reverse);
    static int32_t index_by(const Context& c, void* handle, int32_t has_start, int32_t start,
                            int32_t has_stop, int32_t stop, Pass value);
    static int32_t ensure_capacity(const Context& c, void* handle, int32_t count);

private:
    enum class Store { failed, out_of_range, stored };

    // The list behind the handle, after the journal and the THROW control; null after raising.
    static List* list(const Context& c, const char* method, void* handle, Ref<>* keep) {
        if (interop::call_fails(c.adapter, method)) return nullptr;
        return sequence_at<Item, Sequence::list>(handle, keep, c.element);
    }
    static int64_t size_of(const List& list) { return static_cast<int64_t>(list.items.size()); }
    static bool in_range(const List& list, int64_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
    }
    static bool item_of(const List& list, Pass value, Item* item) {
        return Base::read(value, item, list.element_type().c_str());
    }
    // Stores an admitted item at `at`: a list of objects with one owner makes the store itself
    // (TypedArrayBase::store), any other list takes the item there.
    static void put(List& list, std::size_t at, Item&& item) {
        if constexpr (std::is_same_v<Item, Ref<>>) {
            if (list.store(at, item)) return;
        }
        list.items[at] = std::move(item);
    }
    // Erases the item at `at` and counts the change; a list of objects tells the list which left.
    // Only an object is held past the erase (a value needs no telling, and moving an optional out
    // of the list's storage reads to the compiler as a read of uninitialised memory).
    static void erase_at(List& list, typename std::vector<Item>::iterator at) {
        if constexpr (std::is_same_v<Item, Ref<>>) {
            const auto position = static_cast<std::size_t>(at - list.items.begin());
            Item gone = std::move(*at);
            list.items.erase(at);
            list.changed();
            list.left(gone.get(), position);
        } else {
            list.items.erase(at);
            list.changed();
        }
    }
    // Adds the value to the list behind the handle as an item at the position `where(list)`
    // answers, once it is converted and admitted; 0 (a failure leaves its managed exception raised).
    template <class Where>
    static int32_t add_item(const Context& c, const char* method, void* handle, Pass value, JoinBy how, Where where) {
        Ref<> keep;
        Item item{};
        List* l = list(c, method, handle, &keep);
        if (l == nullptr || !item_of(*l, value, &item)) return 0;
        // Room first: an admitted object may have left the list it was in.
        if (!interop::room_for(l->items, l->items.size() + 1)) return 0;
        const Joining<Item> joining(*l, item, how);
        if (!joining.admitted()) return 0;
        l->items.insert(l->items.begin() + where(*l), std::move(item));
        l->changed();
        return 0;
    }
    // Runs `change` on the items of the list behind the handle and counts the change; 0 (a
    // failure leaves its managed exception raised).
    template <class Change>
    static int32_t change_whole(const Context& c, const char* method, void* handle, Change change) {
        Ref<> keep;
        if (List* l = list(c, method, handle, &keep)) {
            change(l->items);
            l->changed();
        }
        return 0;
    }
    // Replaces the item at `index`: the list found and the value converted (else failed, with the
    // managed exception raised), then the index checked.
    static Store store_at(const Context& c, const char* method, void* handle, int32_t index, Pass value);
    static int32_t remove_run(const Context& c, void* handle, int32_t start, int32_t count, int32_t step,
                              bool from_lowest);
    static int32_t count(const Context& c, const char* method, void* handle, Pass value);
    // A whole source: a wrapper's handle (kind 0) of a typed list or array of the list's element
    // type; null for anything else.
    static const List* source_of(const Context& c, const VariantArg* source, const List& list);
};

void raise_list_index_out_of_range();

// The item, slice and list-method entries that the IList and List adapters share, in their binding
// order; a List's slice deletion of step -1 names the lowest position of the run.
template <class Base, const AdapterContext& C, bool UnitFromLowest>
std::array<interop::Entry, 15> list_part_entries() {
    using Ops = ListOperations<Base>;
    using Sig = generic_entries::CollectionSignatures<typename Base::Pass, typename Base::Out>;
    constexpr auto remove_items = UnitFromLowest ? &Ops::remove_items_from_lowest : &Ops::remove_items;
    return {{
        bound_entry<typename Sig::GetItem, &Ops::get_item, C>("SqGetItem"),
        bound_entry<typename Sig::GetItemNoCheck, &Ops::get_item_nocheck, C>("SqGetItemNoCheck"),
        bound_entry<typename Sig::WithIndexAndValue, &Ops::set_item, C>("SqSetItem"),
        bound_entry<typename Sig::WithIndexAndValue, &Ops::set_item_nocheck, C>("SqSetItemNoChek"),
        bound_entry<typename Sig::WithIndexAndValue, &Ops::insert, C>("Insert"),
        bound_entry<typename Sig::WithIndex, &Ops::remove_at, C>("RemoveAt"),
        bound_entry<typename Sig::Pop, &Ops::pop, C>("Pop"),
        bound_entry<typename Sig::WholeSource, &Ops::inplace_concat, C>("SqInplaceConcat"),
        bound_entry<typename Sig::WithCount, &Ops::inplace_repeat, C>("SqInplaceRepeat"),
        bound_entry<typename Sig::SetItems, &Ops::set_items, C>("MpSetItems"),
        bound_entry<typename Sig::RemoveItems, remove_items, C>("MpRemoveItems"),
        bound_entry<typename Sig::Action, &Ops::reverse, C>("Reverse"),
        bound_entry<typename Sig::WithCount, &Ops::sort, C>("Sort"),
        bound_entry<typename Sig::IndexBy, &Ops::index_by, C>("IndexBy"),
        bound_entry<typename Sig::WithValue, &Ops::count_of, C>("CountOf"),
    }};
}

// Whether an object is a typed list of the form (an interface kind's test: any typed list of the
// form implements ICollection<T> and IList<T>).
template <class Form>
bool implements_list(const Object& object) {
    return sequence_of<typename Form::Item, Sequence::list>(const_cast<Object*>(&object),
                                                            kElementOf<Form>) != nullptr;
}

// ---- SiApiCntCollection_<E> ---------------------------------------------------------------------

template <class Form, bool Full>
struct CollectionAdapter {
    using Ops = ListOperations<BaseOf<Form>>;
    using Sig = generic_entries::CollectionSignatures<typename Ops::Pass, typename Ops::Out>;
    static constexpr AdapterContext kContext = {kElementOf<Form>, ListNames<Form>::collection_adapter(),
                                                ListNames<Form>::collection_type()};
    static constexpr interop::Protocol kProtocol = {kContext.adapter, kContext.type,
                                                    implements_list<Form>};

    static constexpr std::size_t kCount =
        Full ? std::size_t{generic_entries::icol::kEntryCount}
             : std::size_t{generic_entries::icol::kPartEntryCount};
    static inline const auto kAll = interop::join_entries(
        std::array<interop::Entry, 8>{{
            bound_entry<typename Sig::Length, &Ops::sq_length, kContext>("SqLength"),
            bound_entry<typename Sig::WithValue, &Ops::add, kContext>("Add"),
            bound_entry<typename Sig::WithValue, &Ops::remove, kContext>("Remove"),
            bound_entry<typename Sig::Action, &Ops::clear, kContext>("Clear"),
            bound_entry<typename Sig::WholeSource, &Ops::inplace_concat, kContext>("SqInplaceConcat"),
            bound_entry<typename Sig::WithCount, &Ops::inplace_repeat, kContext>("SqInplaceRepeat"),
            bound_entry<typename Sig::WithValue, &Ops::sq_contains, kContext>("SqContains"),
            bound_entry<typename Sig::WithValue, &Ops::count_of, kContext>("CountOf"),
        }},
        interface_builtin_entries<kProtocol>());
    static inline const interop::Class kClass = {kContext.adapter,
                                                 std::span<const interop::Entry>(kAll.data(), kCount)};
};

// ---- SiApiCntList_<E> ---------------------------------------------------------------------------

template <class Form>
struct ListInterfaceAdapter {
    static constexpr AdapterContext kContext = {
        kElementOf<Form>, ListNames<Form>::list_interface_adapter(), ListNames<Form>::list_interface_type()};
    static constexpr interop::Protocol kProtocol = {kContext.adapter, kContext.type,
                                                    implements_list<Form>};

    static inline const auto kEntries = interop::join_entries(
        list_part_entries<BaseOf<Form>, kContext, false>(), interface_builtin_entries<kProtocol>());
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- SiApiList_<E> ------------------------------------------------------------------------------

template <class Form>
struct ListAdapter {
    using Ops = ListOperations<BaseOf<Form>>;
    using Sig = generic_entries::CollectionSignatures<typename Ops::Pass, typename Ops::Out>;
    static constexpr AdapterContext kContext = {kElementOf<Form>, ListNames<Form>::list_adapter(),
                                                ListNames<Form>::list_type()};

    // A class: its built-ins take bare handles, and a List<T> of the form (or null) is one.
    static inline const auto kEntries = interop::join_entries(
        std::array<interop::Entry, 5>{{
            bound_entry<typename Sig::Length, &Ops::sq_length, kContext>("SqLength"),
            bound_entry<typename Sig::WithValue, &Ops::add, kContext>("Add"),
            bound_entry<typename Sig::WithValue, &Ops::remove, kContext>("Remove"),
            bound_entry<typename Sig::Action, &Ops::clear, kContext>("Clear"),
            bound_entry<typename Sig::WithValue, &Ops::sq_contains, kContext>("SqContains"),
        }},
        list_part_entries<BaseOf<Form>, kContext, true>(),
        std::array<interop::Entry, 1>{{
            bound_entry<typename Sig::WithCount, &Ops::ensure_capacity, kContext>("EnsureCapacity"),
        }},
        class_builtins::entries<typename Ops::Item, Sequence::list, kContext>());
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- The operations' bodies ---------------------------------------------------------------------

template <class Base>
int32_t ListOperations<Base>::sq_length(const Context& c, void* handle) {
    Ref<> keep;
    const List* l = list(c, "SqLength", handle, &keep);
    return l != nullptr ? static_cast<int32_t>(l->items.size()) : -1;  // bounded as ItemAlgorithms says
}

template <class Base>
int32_t ListOperations<Base>::add(const Context& c, void* handle, Pass value) {
    return add_item(c, "Add", handle, value, JoinBy::adding, [](const List& l) { return size_of(l); });
}

template <class Base>
int32_t ListOperations<Base>::remove(const Context& c, void* handle, Pass value) {
    Ref<> keep;
    Item item{};
    List* l = list(c, "Remove", handle, &keep);
    if (l == nullptr || !Base::read(value, &item, kAnyElement)) return 0;
    const auto found = std::find_if(l->items.begin(), l->items.end(),
                                    [&](const Item& x) { return Base::equals(x, item); });
    if (found == l->items.end()) return 0;
    erase_at(*l, found);
    return 1;
}

template <class Base>
int32_t ListOperations<Base>::clear(const Context& c, void* handle) {
    return change_whole(c, "Clear", handle, [](std::vector<Item>& items) { items.clear(); });
}

template <class Base>
int32_t ListOperations<Base>::count_of(const Context& c, void* handle, Pass value) {
    return count(c, "CountOf", handle, value);
}

template <class Base>
int32_t ListOperations<Base>::sq_contains(const Context& c, void* handle, Pass value) {
    return count(c, "SqContains", handle, value) > 0 ? 1 : 0;
}

template <class Base>
int32_t ListOperations<Base>::inplace_concat(const Context& c, void* handle, const VariantArg* source) {
    Ref<> keep;
    List* l = list(c, "SqInplaceConcat", handle, &keep);
    if (l == nullptr) return -1;
    const List* from = source_of(c, source, *l);
    if (from == nullptr) return 0;
    if (!interop::fits_collection_length(size_of(*l), size_of(*from), 1)) return -1;
    std::vector<Item> items = from->items;  // the source may be the list itself
    // Room before the items join (which may move them out of other lists), so that the moves
    // below cannot fail; geometric, so that a list extended by a few items at a time is not copied
    // at every call.
    if (!interop::room_for(l->items, l->items.size() + items.size())) return -1;
    const Joining<Item> joining(*l, items);
    if (!joining.admitted()) return -1;
    l->items.insert(l->items.end(), std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
    l->changed();
    return 1;
}

template <class Base>
int32_t ListOperations<Base>::inplace_repeat(const Context& c, void* handle, int32_t count) {
    Ref<> keep;
    List* l = list(c, "SqInplaceRepeat", handle, &keep);
    if (l == nullptr) return 0;
    if (!interop::fits_collection_length(0, size_of(*l), count)) return 0;
    // The repetition is made beside the list and takes its place only when whole, so that one
    // that runs out of memory leaves the list as it was.
    std::vector<Item> repeated;
    if (count > 0 && !l->items.empty()) {
        repeated.reserve(l->items.size() * static_cast<std::size_t>(count));
        for (int32_t k = 0; k < count; ++k) {
            repeated.insert(repeated.end(), l->items.begin(), l->items.end());
        }
    }
    // The items join again, twice over when repeated (two repetitions show every repeat): the
    // first two runs of the result.
    const std::size_t runs = static_cast<std::size_t>(std::clamp(count, 0, 2));
    const Joining<Item> joining(*l, repeated.data(), l->items.size() * runs);
    if (!joining.admitted()) return 0;
    l->items.swap(repeated);
    l->changed();
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::get_item(const Context& c, void* handle, int32_t index, Out* out) {
    Ref<> keep;
    if (!interop::out_slot(out)) return -1;
    const List* l = list(c, "SqGetItem", handle, &keep);
    if (l == nullptr) return -1;
    if (!in_range(*l, index)) return 2;
    return Base::write(l->items[static_cast<std::size_t>(index)], out) ? 0 : -1;
}

template <class Base>
auto ListOperations<Base>::get_item_nocheck(const Context& c, void* handle, int32_t index) -> Out {
    Ref<> keep;
    Out out{};
    const List* l = list(c, "SqGetItemNoCheck", handle, &keep);
    if (l == nullptr) return out;
    if (!in_range(*l, index)) {
        raise_list_index_out_of_range();
        return out;
    }
    Base::write(l->items[static_cast<std::size_t>(index)], &out);
    return out;
}

template <class Base>
int32_t ListOperations<Base>::set_item(const Context& c, void* handle, int32_t index, Pass value) {
    switch (store_at(c, "SqSetItem", handle, index, value)) {
        case Store::failed: return -1;
        case Store::out_of_range: return 2;
        case Store::stored: return 0;
    }
    return -1;
}

template <class Base>
int32_t ListOperations<Base>::set_item_nocheck(const Context& c, void* handle, int32_t index,
                                               Pass value) {
    // The unchecked form reports a bad index as a managed exception, and any failure as 0.
    if (store_at(c, "SqSetItemNoChek", handle, index, value) == Store::out_of_range) {
        raise_list_index_out_of_range();
    }
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::insert(const Context& c, void* handle, int32_t index, Pass value) {
    return add_item(c, "Insert", handle, value, JoinBy::inserting, [index](const List& l) {
        return ItemAlgorithms<Base>::clamp_position(index, size_of(l));
    });
}

template <class Base>
int32_t ListOperations<Base>::remove_at(const Context& c, void* handle, int32_t index) {
    Ref<> keep;
    List* l = list(c, "RemoveAt", handle, &keep);
    if (l == nullptr) return -1;
    if (!in_range(*l, index)) return 2;
    erase_at(*l, l->items.begin() + index);
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::pop(const Context& c, void* handle, int32_t has_index, int32_t index,
                                  Out* out) {
    Ref<> keep;
    if (!interop::out_slot(out)) return -1;
    List* l = list(c, "Pop", handle, &keep);
    if (l == nullptr) return -1;
    const int64_t size = static_cast<int64_t>(l->items.size());
    if (size == 0) return 1;
    int64_t at = has_index != 0 ? index : size - 1;
    if (at < 0) at += size;
    if (!in_range(*l, at)) return 2;
    if (!Base::write(l->items[static_cast<std::size_t>(at)], out)) return -1;
    erase_at(*l, l->items.begin() + at);
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::set_items(const Context& c, void* handle, const VariantArg* source,
                                        int32_t start, int32_t count, int32_t step) {
    Ref<> keep;
    List* l = list(c, "MpSetItems", handle, &keep);
    if (l == nullptr) return -1;
    const List* from = source_of(c, source, *l);
    if (from == nullptr || count < 0 || from->items.size() != static_cast<std::size_t>(count)) {
        return 0;
    }
    std::vector<Item> items = from->items;  // the source may be the list itself
    for (int64_t k = 0; k < count; ++k) {
        if (!in_range(*l, static_cast<int64_t>(start) + k * step)) {
            raise_list_index_out_of_range();
            return -1;
        }
    }
    const Joining<Item> joining(*l, items, JoinBy::storing);
    if (!joining.admitted()) return -1;
    // Moved, not copied: nothing can fail once the first item is stored. Stored one after the
    // other, as the module stores the items of a Python list.
    for (int64_t k = 0; k < count; ++k) {
        const int64_t at = static_cast<int64_t>(start) + k * step;
        put(*l, static_cast<std::size_t>(at), std::move(items[static_cast<std::size_t>(k)]));
    }
    l->changed();
    return 1;
}

template <class Base>
int32_t ListOperations<Base>::remove_items(const Context& c, void* handle, int32_t start, int32_t count,
                                           int32_t step) {
    return remove_run(c, handle, start, count, step, false);
}

template <class Base>
int32_t ListOperations<Base>::remove_items_from_lowest(const Context& c, void* handle, int32_t start,
                                                       int32_t count, int32_t step) {
    return remove_run(c, handle, start, count, step, true);
}

template <class Base>
int32_t ListOperations<Base>::remove_run(const Context& c, void* handle, int32_t start, int32_t count,
                                         int32_t step, bool from_lowest) {
    Ref<> keep;
    List* l = list(c, "MpRemoveItems", handle, &keep);
    if (l == nullptr || count <= 0) return 0;
    const int64_t first = from_lowest && step == -1 ? static_cast<int64_t>(start) + count - 1 : start;
    // Every position is checked against the length the list has when its turn comes, before the
    // first item goes.
    for (int64_t k = 0; k < count; ++k) {
        const int64_t at = first + k * step;
        if (at < 0 || at >= size_of(*l) - k) {
            raise_list_index_out_of_range();
            return 0;
        }
    }
    for (int64_t k = 0; k < count; ++k) l->items.erase(l->items.begin() + (first + k * step));
    l->changed();
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::reverse(const Context& c, void* handle) {
    return change_whole(c, "Reverse", handle,
                        [](std::vector<Item>& items) { std::reverse(items.begin(), items.end()); });
}

template <class Base>
int32_t ListOperations<Base>::sort(const Context& c, void* handle, int32_t reverse) {
    // A sort that fails (items that cannot be compared) changes nothing, and counts no change.
    Ref<> keep;
    List* l = list(c, "Sort", handle, &keep);
    if (l != nullptr && ItemAlgorithms<Base>::sort(l->items, reverse)) l->changed();
    return 0;
}

template <class Base>
int32_t ListOperations<Base>::index_by(const Context& c, void* handle, int32_t has_start, int32_t start,
                                       int32_t has_stop, int32_t stop, Pass value) {
    Ref<> keep;
    Item item{};
    const List* l = list(c, "IndexBy", handle, &keep);
    if (l == nullptr || !Base::read(value, &item, kAnyElement)) return -1;
    return ItemAlgorithms<Base>::index(l->items, has_start, start, has_stop, stop, item);
}

template <class Base>
int32_t ListOperations<Base>::ensure_capacity(const Context& c, void* handle, int32_t count) {
    Ref<> keep;
    List* l = list(c, "EnsureCapacity", handle, &keep);
    if (l != nullptr && count > 0) interop::room_for(l->items, l->items.size() + static_cast<std::size_t>(count));
    return 0;
}

template <class Base>
auto ListOperations<Base>::store_at(const Context& c, const char* method, void* handle, int32_t index,
                                    Pass value) -> Store {
    Ref<> keep;
    Item item{};
    List* l = list(c, method, handle, &keep);
    if (l == nullptr || !item_of(*l, value, &item)) return Store::failed;
    if (!in_range(*l, index)) return Store::out_of_range;
    const Joining<Item> joining(*l, item, JoinBy::storing);
    if (!joining.admitted()) return Store::failed;
    put(*l, static_cast<std::size_t>(index), std::move(item));
    l->changed();
    return Store::stored;
}

template <class Base>
int32_t ListOperations<Base>::count(const Context& c, const char* method, void* handle, Pass value) {
    Ref<> keep;
    Item item{};
    const List* l = list(c, method, handle, &keep);
    if (l == nullptr || !Base::read(value, &item, kAnyElement)) return 0;
    return ItemAlgorithms<Base>::count(l->items, item);
}

template <class Base>
auto ListOperations<Base>::source_of(const Context& c, const VariantArg* source, const List& list)
    -> const List* {
    if (source == nullptr || source->kind != 0 || source->value == nullptr) return nullptr;
    const Ref<> other = interop::resolve(source->value);
    const List* from = sequence_of<Item, Sequence::any>(other.get(), c.element);
    if (from == nullptr || from->element_type() != list.element_type()) return nullptr;
    return from;
}

#define SI_DECLARE_SHARED_OPERATIONS(BASE) extern template struct ListOperations<BASE>;
SI_SHARED_LIST_BASES(SI_DECLARE_SHARED_OPERATIONS)
#undef SI_DECLARE_SHARED_OPERATIONS

}  // namespace si::generic_adapters
