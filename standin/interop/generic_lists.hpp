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
// list reads them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "generic_arrays.hpp"
#include "generic_entries.hpp"
#include "generic_names.hpp"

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
template <class Item>
class Joining {
public:
    Joining(TypedArrayBase& list, const Item* items, std::size_t count) : list_(list) {
        if constexpr (std::is_same_v<Item, Ref<>>) admitted_ = list.admit(items, count);
    }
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

// The operations on a typed list, for one adapter class (kType names it in the journal and for the
// THROW control). Each resolves the handle first (a managed exception for a bad one).
template <class Form, const char* (*AdapterName)()>
struct ListOperations {
    using Item = typename Form::Item;
    using Pass = typename Form::Pass;
    using Out = typename Form::Out;
    using List = ArrayOf<Form>;

    static const char* type() { return AdapterName(); }

    // The list behind the handle, after the journal and the THROW control; null after raising.
    static List* list(const char* method, void* handle, Ref<>* keep) {
        if (interop::call_fails(type(), method)) return nullptr;
        return array_of<Form, Sequence::list>(handle, keep);
    }
    static int64_t size_of(const List& list) { return static_cast<int64_t>(list.items.size()); }
    static bool in_range(const List& list, int64_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < list.items.size();
    }
    static bool item_of(const List& list, Pass value, Item* item) {
        return Form::read(value, item, list.element_type().c_str());
    }
    // Python's reading of a position against a length: negative counts from the end, then clamped.
    static int64_t clamp_position(int64_t at, int64_t size) {
        if (at < 0) at += size;
        return std::clamp<int64_t>(at, 0, size);
    }

    static int32_t sq_length(void* handle) {
        Ref<> keep;
        const List* l = list("SqLength", handle, &keep);
        return l != nullptr ? static_cast<int32_t>(l->items.size()) : -1;
    }
    static int32_t add(void* handle, Pass value) {
        Ref<> keep;
        Item item{};
        List* l = list("Add", handle, &keep);
        if (l == nullptr || !item_of(*l, value, &item)) return 0;
        const Joining<Item> joining(*l, &item, 1);
        if (!joining.admitted()) return 0;
        l->items.push_back(std::move(item));
        l->changed();
        return 0;
    }
    static int32_t remove(void* handle, Pass value) {
        Ref<> keep;
        Item item{};
        List* l = list("Remove", handle, &keep);
        if (l == nullptr || !Form::read(value, &item, kAnyElement)) return 0;
        const auto found = std::find_if(l->items.begin(), l->items.end(),
                                        [&](const Item& x) { return Form::equals(x, item); });
        if (found == l->items.end()) return 0;
        l->items.erase(found);
        l->changed();
        return 1;
    }
    static int32_t clear(void* handle) {
        Ref<> keep;
        if (List* l = list("Clear", handle, &keep)) {
            l->items.clear();
            l->changed();
        }
        return 0;
    }
    static int32_t count_of(void* handle, Pass value) { return count("CountOf", handle, value); }
    static int32_t sq_contains(void* handle, Pass value) {
        return count("SqContains", handle, value) > 0 ? 1 : 0;
    }
    // Appends the items of a typed list or array of the same element type (itself included); 0
    // for any other source, which the module then adds item by item.
    static int32_t inplace_concat(void* handle, const VariantArg* source) {
        Ref<> keep;
        List* l = list("SqInplaceConcat", handle, &keep);
        if (l == nullptr) return -1;
        const List* from = source_of(source, *l);
        if (from == nullptr) return 0;
        if (!interop::fits_collection_length(size_of(*l), size_of(*from), 1)) return -1;
        const std::vector<Item> items = from->items;
        const Joining<Item> joining(*l, items.data(), items.size());
        if (!joining.admitted()) return -1;
        l->items.insert(l->items.end(), items.begin(), items.end());
        l->changed();
        return 1;
    }
    // The list repeated `count` times; emptied for a count of 0 or less. A result beyond the
    // managed size limit is refused before anything is copied, and an empty list stays empty.
    static int32_t inplace_repeat(void* handle, int32_t count) {
        Ref<> keep;
        List* l = list("SqInplaceRepeat", handle, &keep);
        if (l == nullptr) return 0;
        if (!interop::fits_collection_length(0, size_of(*l), count)) return 0;
        const std::vector<Item> once = l->items;
        // The items join again, twice over when repeated (two repetitions show every repeat);
        // only lists of objects ask (see Joining).
        std::vector<Item> again;
        if constexpr (std::is_same_v<Item, Ref<>>) {
            for (int32_t k = 0; k < std::min(count, 2); ++k) again.insert(again.end(), once.begin(), once.end());
        }
        const Joining<Item> joining(*l, again.data(), again.size());
        if (!joining.admitted()) return 0;
        l->items.clear();
        if (!once.empty()) {
            l->items.reserve(once.size() * static_cast<std::size_t>(std::max(count, 0)));
            for (int32_t k = 0; k < count; ++k) l->items.insert(l->items.end(), once.begin(), once.end());
        }
        l->changed();
        return 0;
    }
    static int32_t get_item(void* handle, int32_t index, Out* out) {
        Ref<> keep;
        if (!interop::out_slot(out)) return -1;
        const List* l = list("SqGetItem", handle, &keep);
        if (l == nullptr) return -1;
        if (!in_range(*l, index)) return 2;
        return Form::write(l->items[static_cast<std::size_t>(index)], out) ? 0 : -1;
    }
    // Out of range: ArgumentOutOfRangeException (the module reads only inside the length).
    static Out get_item_nocheck(void* handle, int32_t index) {
        Ref<> keep;
        Out out{};
        const List* l = list("SqGetItemNoCheck", handle, &keep);
        if (l == nullptr) return out;
        if (!in_range(*l, index)) {
            raise_out_of_range();
            return out;
        }
        Form::write(l->items[static_cast<std::size_t>(index)], &out);
        return out;
    }
    static int32_t set_item(void* handle, int32_t index, Pass value) {
        switch (store_at("SqSetItem", handle, index, value)) {
            case Store::failed: return -1;
            case Store::out_of_range: return 2;
            case Store::stored: return 0;
        }
        return -1;
    }
    static int32_t set_item_nocheck(void* handle, int32_t index, Pass value) {
        // The unchecked form reports a bad index as a managed exception, and any failure as 0.
        if (store_at("SqSetItemNoChek", handle, index, value) == Store::out_of_range) {
            raise_out_of_range();
        }
        return 0;
    }
    static int32_t insert(void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item{};
        List* l = list("Insert", handle, &keep);
        if (l == nullptr || !item_of(*l, value, &item)) return 0;
        const Joining<Item> joining(*l, &item, 1);
        if (!joining.admitted()) return 0;
        const int64_t at = clamp_position(index, static_cast<int64_t>(l->items.size()));
        l->items.insert(l->items.begin() + at, std::move(item));
        l->changed();
        return 0;
    }
    static int32_t remove_at(void* handle, int32_t index) {
        Ref<> keep;
        List* l = list("RemoveAt", handle, &keep);
        if (l == nullptr) return -1;
        if (!in_range(*l, index)) return 2;
        l->items.erase(l->items.begin() + index);
        l->changed();
        return 0;
    }
    // 0 with the item, 1 for an empty list, 2 for a position outside it (negative counts from the
    // end, as Python's pop does).
    static int32_t pop(void* handle, int32_t has_index, int32_t index, Out* out) {
        Ref<> keep;
        if (!interop::out_slot(out)) return -1;
        List* l = list("Pop", handle, &keep);
        if (l == nullptr) return -1;
        const int64_t size = static_cast<int64_t>(l->items.size());
        if (size == 0) return 1;
        int64_t at = has_index != 0 ? index : size - 1;
        if (at < 0) at += size;
        if (!in_range(*l, at)) return 2;
        if (!Form::write(l->items[static_cast<std::size_t>(at)], out)) return -1;
        l->items.erase(l->items.begin() + at);
        l->changed();
        return 0;
    }
    // Copies a whole typed sequence of the same element type (itself included) of exactly `count`
    // items into the run; 0 for any other source.
    static int32_t set_items(void* handle, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        Ref<> keep;
        List* l = list("MpSetItems", handle, &keep);
        if (l == nullptr) return -1;
        const List* from = source_of(source, *l);
        if (from == nullptr || count < 0 || from->items.size() != static_cast<std::size_t>(count)) {
            return 0;
        }
        const std::vector<Item> items = from->items;
        for (int64_t k = 0; k < count; ++k) {
            if (!in_range(*l, static_cast<int64_t>(start) + k * step)) return raise_out_of_range(), -1;
        }
        const Joining<Item> joining(*l, items.data(), items.size());
        if (!joining.admitted()) return -1;
        for (int64_t k = 0; k < count; ++k) {
            const int64_t at = static_cast<int64_t>(start) + k * step;
            l->items[static_cast<std::size_t>(at)] = items[static_cast<std::size_t>(k)];
        }
        l->changed();
        return 1;
    }
    // Removes `count` items at start, start + step, ... (the module passes a negative step, so the
    // highest goes first); with UnitFromLowest a step of -1 means the `count` items from start up.
    template <bool UnitFromLowest>
    static int32_t remove_items(void* handle, int32_t start, int32_t count, int32_t step) {
        Ref<> keep;
        List* l = list("MpRemoveItems", handle, &keep);
        if (l == nullptr || count <= 0) return 0;
        int64_t first = start;
        int64_t by = step;
        if (UnitFromLowest && step == -1) {
            first = static_cast<int64_t>(start) + count - 1;
        }
        for (int64_t k = 0; k < count; ++k) {
            const int64_t at = first + k * by;
            if (!in_range(*l, at)) return raise_out_of_range(), 0;
            l->items.erase(l->items.begin() + at);
        }
        l->changed();
        return 0;
    }
    static int32_t reverse(void* handle) {
        Ref<> keep;
        if (List* l = list("Reverse", handle, &keep)) {
            std::reverse(l->items.begin(), l->items.end());
            l->changed();
        }
        return 0;
    }
    static int32_t sort(void* handle, int32_t reverse) {
        Ref<> keep;
        if (List* l = list("Sort", handle, &keep)) {
            std::stable_sort(l->items.begin(), l->items.end(), [reverse](const Item& a, const Item& b) {
                return reverse != 0 ? Form::less(b, a) : Form::less(a, b);
            });
            l->changed();
        }
        return 0;
    }
    static int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, Pass value) {
        Ref<> keep;
        Item item{};
        const List* l = list("IndexBy", handle, &keep);
        if (l == nullptr || !Form::read(value, &item, kAnyElement)) return -1;
        const int64_t size = static_cast<int64_t>(l->items.size());
        const int64_t first = has_start != 0 ? clamp_position(start, size) : 0;
        const int64_t last = has_stop != 0 ? clamp_position(stop, size) : size;
        for (int64_t k = first; k < last; ++k) {
            if (Form::equals(l->items[static_cast<std::size_t>(k)], item)) return static_cast<int32_t>(k);
        }
        return -1;
    }
    static int32_t ensure_capacity(void* handle, int32_t count) {
        Ref<> keep;
        List* l = list("EnsureCapacity", handle, &keep);
        if (l != nullptr && count > 0) l->items.reserve(l->items.size() + static_cast<std::size_t>(count));
        return 0;
    }

private:
    enum class Store { failed, out_of_range, stored };

    // Replaces the item at `index`: the list found and the value converted (else failed, with the
    // managed exception raised), then the index checked.
    static Store store_at(const char* method, void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item{};
        List* l = list(method, handle, &keep);
        if (l == nullptr || !item_of(*l, value, &item)) return Store::failed;
        if (!in_range(*l, index)) return Store::out_of_range;
        const Joining<Item> joining(*l, &item, 1);
        if (!joining.admitted()) return Store::failed;
        l->items[static_cast<std::size_t>(index)] = std::move(item);
        l->changed();
        return Store::stored;
    }

    static void raise_out_of_range() {
        interop::raise("System.ArgumentOutOfRangeException",
                       "Index was out of range. Must be non-negative and less than the size of the "
                       "collection.");
    }
    static int32_t count(const char* method, void* handle, Pass value) {
        Ref<> keep;
        Item item{};
        const List* l = list(method, handle, &keep);
        if (l == nullptr || !Form::read(value, &item, kAnyElement)) return 0;
        return static_cast<int32_t>(std::count_if(l->items.begin(), l->items.end(),
                                                  [&](const Item& x) { return Form::equals(x, item); }));
    }
    // A whole source: a wrapper's handle (kind 0) of a typed list or array of the list's element
    // type; null for anything else.
    static const List* source_of(const VariantArg* source, const List& list) {
        if (source == nullptr || source->kind != 0 || source->value == nullptr) return nullptr;
        const Ref<> other = interop::resolve(source->value);
        const List* from = typed_sequence_of<Form, Sequence::any>(other.get());
        if (from == nullptr || from->element_type() != list.element_type()) return nullptr;
        return from;
    }
};

// The entries one after the other.
template <std::size_t... N>
std::array<interop::Entry, (N + ...)> join_entries(const std::array<interop::Entry, N>&... parts) {
    std::array<interop::Entry, (N + ...)> all{};
    std::size_t at = 0;
    ((std::copy(parts.begin(), parts.end(), all.begin() + at), at += N), ...);
    return all;
}

// The item, slice and list-method entries that the IList and List adapters share, in their binding
// order; a List's slice deletion of step -1 names the lowest position of the run.
template <class Ops, class Sig, bool UnitFromLowest>
std::array<interop::Entry, 15> list_part_entries() {
    return {{
        interop::entry<typename Sig::GetItem, Ops::get_item>("SqGetItem"),
        interop::entry<typename Sig::GetItemNoCheck, Ops::get_item_nocheck>("SqGetItemNoCheck"),
        interop::entry<typename Sig::WithIndexAndValue, Ops::set_item>("SqSetItem"),
        interop::entry<typename Sig::WithIndexAndValue, Ops::set_item_nocheck>("SqSetItemNoChek"),
        interop::entry<typename Sig::WithIndexAndValue, Ops::insert>("Insert"),
        interop::entry<typename Sig::WithIndex, Ops::remove_at>("RemoveAt"),
        interop::entry<typename Sig::Pop, Ops::pop>("Pop"),
        interop::entry<typename Sig::WholeSource, Ops::inplace_concat>("SqInplaceConcat"),
        interop::entry<typename Sig::WithCount, Ops::inplace_repeat>("SqInplaceRepeat"),
        interop::entry<typename Sig::SetItems, Ops::set_items>("MpSetItems"),
        interop::entry<typename Sig::RemoveItems, Ops::template remove_items<UnitFromLowest>>(
            "MpRemoveItems"),
        interop::entry<typename Sig::Action, Ops::reverse>("Reverse"),
        interop::entry<typename Sig::WithCount, Ops::sort>("Sort"),
        interop::entry<typename Sig::IndexBy, Ops::index_by>("IndexBy"),
        interop::entry<typename Sig::WithValue, Ops::count_of>("CountOf"),
    }};
}

// The built-ins of an interface kind (ICollection<T>, IList<T>): any typed list of the form
// implements it.
template <class Form>
bool implements_list(const Object& object) {
    return typed_sequence_of<Form, Sequence::list>(const_cast<Object*>(&object)) != nullptr;
}

// ---- SiApiCntCollection_<E> ---------------------------------------------------------------------

template <class Form, bool Full>
struct CollectionAdapter {
    using Names = ListNames<Form>;
    using Ops = ListOperations<Form, Names::collection_adapter>;
    using Sig = generic_entries::CollectionSignatures<typename Form::Pass, typename Form::Out>;
    static constexpr interop::Protocol kProtocol = {Names::collection_adapter(),
                                                    Names::collection_type(), implements_list<Form>};
    using Builtins = interop::ProtocolBuiltins<kProtocol>;

    static constexpr std::size_t kCount =
        Full ? std::size_t{generic_entries::icol::kEntryCount}
             : std::size_t{generic_entries::icol::kPartEntryCount};
    static inline const interop::Entry kAll[] = {
        interop::entry<typename Sig::Length, Ops::sq_length>("SqLength"),
        interop::entry<typename Sig::WithValue, Ops::add>("Add"),
        interop::entry<typename Sig::WithValue, Ops::remove>("Remove"),
        interop::entry<typename Sig::Action, Ops::clear>("Clear"),
        interop::entry<typename Sig::WholeSource, Ops::inplace_concat>("SqInplaceConcat"),
        interop::entry<typename Sig::WithCount, Ops::inplace_repeat>("SqInplaceRepeat"),
        interop::entry<typename Sig::WithValue, Ops::sq_contains>("SqContains"),
        interop::entry<typename Sig::WithValue, Ops::count_of>("CountOf"),
        interop::entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs"),
        interop::entry<ProtoBtp_IsAssignable, Builtins::is_assignable>("btp_IsAssignable"),
        interop::entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType"),
    };
    static inline const interop::Class kClass = {Names::collection_adapter(),
                                                 std::span<const interop::Entry>(kAll, kCount)};
};

// ---- SiApiCntList_<E> ---------------------------------------------------------------------------

template <class Form>
struct ListInterfaceAdapter {
    using Names = ListNames<Form>;
    using Ops = ListOperations<Form, Names::list_interface_adapter>;
    using Sig = generic_entries::CollectionSignatures<typename Form::Pass, typename Form::Out>;
    static constexpr interop::Protocol kProtocol = {
        Names::list_interface_adapter(), Names::list_interface_type(), implements_list<Form>};
    using Builtins = interop::ProtocolBuiltins<kProtocol>;

    static inline const auto kEntries = join_entries(
        list_part_entries<Ops, Sig, false>(),
        std::array<interop::Entry, 5>{{
            interop::entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf"),
            interop::entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo"),
            interop::entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs"),
            interop::entry<ProtoBtp_IsAssignable, Builtins::is_assignable>("btp_IsAssignable"),
            interop::entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType"),
        }});
    static inline const interop::Class kClass = {Names::list_interface_adapter(), kEntries};
};

// ---- SiApiList_<E> ------------------------------------------------------------------------------

template <class Form>
struct ListAdapter {
    using Names = ListNames<Form>;
    using Ops = ListOperations<Form, Names::list_adapter>;
    using Sig = generic_entries::CollectionSignatures<typename Form::Pass, typename Form::Out>;
    static const char* type() { return Names::list_adapter(); }

    // ---- Built-ins: a class, so a List<T> of the form (or null) is one ----
    static int32_t type_of(void** out) {
        if (interop::call_fails(type(), "btp_TypeOf") || !interop::out_slot(out)) return 0;
        return generic::type_of(Names::list_type(), out);
    }
    static int32_t cast(const char* method, void* handle, void** out) {
        if (interop::call_fails(type(), method) || !interop::out_slot(out)) return -1;
        *out = nullptr;
        if (handle == nullptr) return 1;
        const Ref<> object = interop::resolve(handle);
        if (!object) return -1;
        if (typed_sequence_of<Form, Sequence::list>(object.get()) == nullptr) return 0;
        *out = interop::new_handle(object);
        return 1;
    }
    static int32_t cast_to(const VariantArg* source, void** out) {
        return cast("btp_CastTo", source != nullptr ? source->value : nullptr, out);
    }
    // A class kind: the object comes as a bare handle.
    static int32_t cast_as(void* handle, void** out) { return cast("btp_CastAs", handle, out); }
    static int32_t reinterpret(void* handle, void** out) {
        if (interop::call_fails(type(), "btp_ReInterpretObj") || !interop::out_slot(out)) return 0;
        *out = nullptr;
        if (handle == nullptr) return 1;
        const Ref<> object = interop::resolve(handle);
        if (!object) return 0;
        if (typed_sequence_of<Form, Sequence::list>(object.get()) == nullptr) {
            raise_invalid_cast(*object, Names::list_type());
            return 0;
        }
        *out = interop::new_handle(object);
        return 1;
    }
    static int32_t is_assignable(void* handle) {
        if (interop::call_fails(type(), "btp_IsAssignable") || handle == nullptr) return 0;
        const Ref<> object = interop::resolve(handle);
        return interop::assignable_answer(typed_sequence_of<Form, Sequence::list>(object.get()) != nullptr);
    }
    static int32_t are_same_proto_type(void* type_handle) {
        if (interop::call_fails(type(), "btp_AreSameProtoType")) return -1;
        return same_type(type_handle, Names::list_type());
    }

    static inline const auto kEntries = join_entries(
        std::array<interop::Entry, 5>{{
            interop::entry<typename Sig::Length, Ops::sq_length>("SqLength"),
            interop::entry<typename Sig::WithValue, Ops::add>("Add"),
            interop::entry<typename Sig::WithValue, Ops::remove>("Remove"),
            interop::entry<typename Sig::Action, Ops::clear>("Clear"),
            interop::entry<typename Sig::WithValue, Ops::sq_contains>("SqContains"),
        }},
        list_part_entries<Ops, Sig, true>(),
        std::array<interop::Entry, 7>{{
            interop::entry<typename Sig::WithCount, Ops::ensure_capacity>("EnsureCapacity"),
            interop::entry<ProtoBtp_TypeOf, type_of>("btp_TypeOf"),
            interop::entry<ProtoBtp_Cast, cast_to>("btp_CastTo"),
            interop::entry<Btp_ReInterpretObj, reinterpret>("btp_ReInterpretObj"),
            interop::entry<Btp_CastAsHandle, cast_as>("btp_CastAs"),
            interop::entry<Btp_IsAssignableInt32, is_assignable>("btp_IsAssignable"),
            interop::entry<Btp_AreSameProtoType, are_same_proto_type>("btp_AreSameProtoType"),
        }});
    static inline const interop::Class kClass = {Names::list_adapter(), kEntries};
};

}  // namespace si::generic_adapters
