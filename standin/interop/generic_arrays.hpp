// The managed adapter classes of one generic instantiation, over the typed arrays of an element
// form (generic_forms.hpp):
//
//     ArrayAdapter<Form>::kClass          "Brevon.Tamblo.Generic.SiApiArray_<E>", 17 entries
//     ArgumentArrayAdapter<Form>::kClass  "Brevon.Tamblo.Generic.SiApiArray_<E>", btp_IsAssignable
//     EnumerableAdapter<Form>::kClass     "Brevon.Tamblo.Generic.SiApiEnumerable_<E>"
//     EnumeratorAdapter<Form>::kClass     "Brevon.Tamblo.Generic.SiApiEnumerator_<E>", 6 entries
//
// Form is a form with the instantiation's kId and kElementType. The array is a class kind: its
// built-ins take bare handles, and an array of a derived element type stands for an array of a
// covariant form's element. Stores check each value against the array's own element type.
//
// The work is done by ArrayOperations<Base> and EnumerationOperations<Base>, compiled once per
// form base (in the interop library for the bases every module has: generic_bases.hpp); an adapter
// class holds its context (generic_context.hpp) and an entry table of forwarding functions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "assembly.hpp"
#include "builtin_entries.hpp"
#include "generic.hpp"
#include "generic_bases.hpp"
#include "generic_context.hpp"
#include "generic_entries.hpp"
#include "generic_forms.hpp"
#include "generic_items.hpp"
#include "generic_names.hpp"
#include "generic_typed_array.hpp"
#include "protocol_builtins.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace si::generic_adapters {

// The element type that a searched value is read as: any, since a value of another type is
// simply not found.
inline constexpr const char* kAnyElement = "System.Object";

void raise_index_out_of_range();
// The key of an object's managed type, as the module's interface results carry it.
int64_t type_key_of(const Object& object);
// The built-ins' answer for a Type handle: 1 when it describes `type`, 0 when another, -1 after
// raising.
int32_t same_type(void* type_handle, const char* type);

// ---- The built-ins of a class kind (the array and the List) --------------------------------------
// For the adapter's sequences of one shape holding items of the C++ type named `kind`; a class
// kind's objects come as bare handles.
namespace class_builtins {

int32_t type_of(const AdapterContext& c, void** out);
// A new handle to a sequence of the adapter's (or null for null), 1; 0 for another object.
int32_t cast(const AdapterContext& c, const char* kind, Sequence shape, const char* method,
             void* handle, void** out);
int32_t reinterpret(const AdapterContext& c, const char* kind, Sequence shape, void* handle,
                    void** out);
int32_t is_assignable(const AdapterContext& c, const char* kind, Sequence shape, void* handle);
int32_t are_same_proto_type(const AdapterContext& c, void* type_handle);

template <class Item, Sequence Shape>
struct Of {
    static int32_t cast_to(const AdapterContext& c, const VariantArg* source, void** out) {
        void* handle = source != nullptr ? source->value : nullptr;
        return cast(c, item_kind<Item>(), Shape, "btp_CastTo", handle, out);
    }
    static int32_t cast_as(const AdapterContext& c, void* handle, void** out) {
        return cast(c, item_kind<Item>(), Shape, "btp_CastAs", handle, out);
    }
    static int32_t reinterpret(const AdapterContext& c, void* handle, void** out) {
        return class_builtins::reinterpret(c, item_kind<Item>(), Shape, handle, out);
    }
    static int32_t is_assignable(const AdapterContext& c, void* handle) {
        return class_builtins::is_assignable(c, item_kind<Item>(), Shape, handle);
    }
};

// The six in their binding order, after the adapter's own entries.
template <class Item, Sequence Shape, const AdapterContext& C>
std::array<interop::Entry, 6> entries() {
    using B = Of<Item, Shape>;
    return {{
        bound_entry<ProtoBtp_TypeOf, &type_of, C>("btp_TypeOf"),
        bound_entry<ProtoBtp_Cast, &B::cast_to, C>("btp_CastTo"),
        bound_entry<Btp_ReInterpretObj, &B::reinterpret, C>("btp_ReInterpretObj"),
        bound_entry<Btp_CastAsHandle, &B::cast_as, C>("btp_CastAs"),
        bound_entry<Btp_IsAssignableInt32, &B::is_assignable, C>("btp_IsAssignable"),
        bound_entry<Btp_AreSameProtoType, &are_same_proto_type, C>("btp_AreSameProtoType"),
    }};
}

}  // namespace class_builtins

// The built-ins of an interface kind (IEnumerator<T>, ICollection<T>, IList<T>) in the binding
// order of the generic adapters.
template <const interop::Protocol& P>
std::array<interop::Entry, 5> interface_builtin_entries() {
    using Builtins = interop::ProtocolBuiltins<P>;
    return {{
        interop::entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs"),
        interop::entry<ProtoBtp_IsAssignable, Builtins::is_assignable>("btp_IsAssignable"),
        interop::entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType"),
    }};
}

// ---- What the array and list operations do alike ------------------------------------------------

// The counts and positions these answer as Int32 are bounded by the size: an array or list holds at
// most kMaxCollectionLength items (arguments arrive Int32-long, lists grow through
// fits_collection_length and room_for, and what the stand-in makes is checked by int32_length).
template <class Base>
struct ItemAlgorithms {
    using Item = typename Base::Item;

    // The number of items equal to `item`.
    static int32_t count(const std::vector<Item>& items, const Item& item) {
        return static_cast<int32_t>(std::count_if(items.begin(), items.end(),
                                                  [&](const Item& x) { return Base::equals(x, item); }));
    }
    // The first index in [start, stop) (Python's bounds: negative counted from the end, clamped)
    // holding an item equal to `item`, or -1.
    static int32_t index(const std::vector<Item>& items, int32_t has_start, int32_t start,
                         int32_t has_stop, int32_t stop, const Item& item) {
        const int64_t size = static_cast<int64_t>(items.size());
        const int64_t first = has_start != 0 ? clamp_position(start, size) : 0;
        const int64_t last = has_stop != 0 ? clamp_position(stop, size) : size;
        for (int64_t k = first; k < last; ++k) {
            if (Base::equals(items[static_cast<std::size_t>(k)], item)) return static_cast<int32_t>(k);
        }
        return -1;
    }
    // Stable, by the element type's default comparison or its reverse (managed_sort.hpp); false
    // after raising when two items cannot be compared, the items then as they were.
    static bool sort(std::vector<Item>& items, int32_t reverse) {
        return interop::sort_in_default_order(items, reverse != 0,
                                              [](const Item& a, const Item& b) { return Base::compare(a, b); });
    }
    // Python's reading of a position against a length: negative counts from the end, then clamped.
    static int64_t clamp_position(int64_t at, int64_t size) {
        if (at < 0) at += size;
        return std::clamp<int64_t>(at, 0, size);
    }
};

// ---- The operations on the arrays of a form base ---------------------------------------------

template <class Base>
struct ArrayOperations {
    using Item = typename Base::Item;
    using Pass = typename Base::Pass;
    using Out = typename Base::Out;
    using Array = TypedArray<Item>;
    using Context = AdapterContext;

    static int32_t sq_length(const Context& c, void* handle);
    static int32_t count_of(const Context& c, void* handle, Pass value);
    static int32_t sq_contains(const Context& c, void* handle, Pass value);
    static int32_t sq_get_item(const Context& c, void* handle, int32_t index, Out* out);
    static Out sq_get_item_nocheck(const Context& c, void* handle, int32_t index);
    static void sq_get_item_nocheck_by_out(const Context& c, void* handle, int32_t index, Out* out);
    static int32_t sq_set_item(const Context& c, void* handle, int32_t index, Pass value);
    static void sq_set_item_nochek(const Context& c, void* handle, int32_t index, Pass value);
    // Copies a whole array of the same element type (itself included) into the run; 0 for any
    // other source, which the module then copies item by item.
    static int32_t set_items(const Context& c, void* handle, const VariantArg* source, int32_t start,
                             int32_t count, int32_t step);
    static void reverse(const Context& c, void* handle);
    static void sort(const Context& c, void* handle, int32_t reverse);
    // The first index in [start, stop) (Python's bounds: negative counted from the end, clamped)
    // holding an equal value, or -1.
    static int32_t index_by(const Context& c, void* handle, int32_t has_start, int32_t start,
                            int32_t has_stop, int32_t stop, Pass value);
    // The argument-only array's btp_IsAssignable: an array of the element, or an object the
    // context accepts in its place.
    static int32_t argument_is_assignable(const Context& c, void* handle);

private:
    static Array* array(const Context& c, void* handle, Ref<>* keep) {
        return sequence_at<Item>(handle, keep, c.element);
    }
    static bool in_range(const Array& array, int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < array.items.size();
    }
    // Out of range: IndexOutOfRangeException (the module reads only inside the length).
    static bool get_unchecked(const Context& c, void* handle, int32_t index, Out* out);
    // The number of items equal to the value; 0 after a failure (its error pending).
    static int32_t count(const Context& c, void* handle, Pass value);
};

// ---- The operations on the enumerables and enumerators of a form base ------------------------

template <class Base>
struct EnumerationOperations {
    using Item = typename Base::Item;
    using Out = typename Base::Out;
    using Context = AdapterContext;

    // An enumerator over any sequence of the element (an item source stands for its sequence).
    static int32_t get_enumerator(const Context& c, void* handle, PyObjectOutArg* out);
    // Whether a class or struct object (kind 0 or 1) is an enumerable of the element: a sequence
    // of it or a stand-in collection of the element type (is_enumerable_of).
    static int32_t is_assignable(const Context& c, const VariantArg* object);
    // 0 with the item, 1 past the end, -1 with an error pending.
    static int32_t move_next(const Context& c, void* handle, Out* out);
    // An enumerator over an array or list of the element, or null.
    static TypedEnumerator* enumerator_of(const Element& element, Object* object);
};

// ---- SiApiArray_<E> -----------------------------------------------------------------------------

template <class Form>
struct ArrayAdapter {
    using Ops = ArrayOperations<BaseOf<Form>>;
    using Names = GenericNames<Form>;
    static constexpr AdapterContext kContext = {kElementOf<Form>, Names::array_adapter(),
                                                Names::array_type()};

    static constexpr auto sq_length = with_context<&Ops::sq_length, kContext>;
    static constexpr auto sq_contains = with_context<&Ops::sq_contains, kContext>;
    static constexpr auto sq_get_item = with_context<&Ops::sq_get_item, kContext>;
    static constexpr auto sq_get_item_nocheck = with_context<&Ops::sq_get_item_nocheck, kContext>;
    static constexpr auto sq_get_item_nocheck_by_out =
        with_context<&Ops::sq_get_item_nocheck_by_out, kContext>;
    static constexpr auto sq_set_item = with_context<&Ops::sq_set_item, kContext>;
    static constexpr auto sq_set_item_nochek = with_context<&Ops::sq_set_item_nochek, kContext>;
    static constexpr auto set_items = with_context<&Ops::set_items, kContext>;
    static constexpr auto reverse = with_context<&Ops::reverse, kContext>;
    static constexpr auto sort = with_context<&Ops::sort, kContext>;
    static constexpr auto index_by = with_context<&Ops::index_by, kContext>;
    static constexpr auto count_of = with_context<&Ops::count_of, kContext>;
    static constexpr auto is_assignable =
        with_context<&class_builtins::Of<typename Ops::Item, Sequence::array>::is_assignable, kContext>;

    using Sig = generic_entries::array::Signatures<typename Ops::Pass, typename Ops::Out>;
    static interop::Entry get_item_nocheck_entry() {
        if constexpr (Form::kNoCheckByOut) {
            return interop::entry<typename Sig::GetItemNoCheckByOut, sq_get_item_nocheck_by_out>(
                "SqGetItemNoCheck");
        } else {
            return interop::entry<typename Sig::GetItemNoCheck, sq_get_item_nocheck>("SqGetItemNoCheck");
        }
    }
    static inline const auto kEntries = interop::join_entries(
        std::array<interop::Entry, 11>{{
            interop::entry<typename Sig::SqLength, sq_length>("SqLength"),
            interop::entry<typename Sig::WithValue, sq_contains>("SqContains"),
            interop::entry<typename Sig::GetItem, sq_get_item>("SqGetItem"),
            get_item_nocheck_entry(),
            interop::entry<typename Sig::SetItem, sq_set_item>("SqSetItem"),
            interop::entry<typename Sig::SetItemNoCheck, sq_set_item_nochek>("SqSetItemNoChek"),
            interop::entry<typename Sig::SetItems, set_items>("MpSetItems"),
            interop::entry<typename Sig::Action, reverse>("Reverse"),
            interop::entry<typename Sig::Sort, sort>("Sort"),
            interop::entry<typename Sig::IndexBy, index_by>("IndexBy"),
            interop::entry<typename Sig::WithValue, count_of>("CountOf"),
        }},
        class_builtins::entries<typename Ops::Item, Sequence::array, kContext>());
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- SiApiArray_<E>, argument-only ----------------------------------------------------------------

// Other managed objects that the form's argument-only arrays take in place of an array, or null.
template <class Form>
constexpr bool (*accepted_of())(const Object&) {
    if constexpr (requires(const Object& object) { Form::accepts(object); }) {
        return &Form::accepts;
    } else {
        return nullptr;
    }
}

template <class Form>
struct ArgumentArrayAdapter {
    using Ops = ArrayOperations<BaseOf<Form>>;
    static constexpr AdapterContext kContext = {kElementOf<Form>, GenericNames<Form>::array_adapter(),
                                                GenericNames<Form>::array_type(), accepted_of<Form>()};

    static constexpr auto is_assignable = with_context<&Ops::argument_is_assignable, kContext>;

    static inline const interop::Entry kEntries[] = {
        interop::entry<Btp_IsAssignableInt32, is_assignable>("btp_IsAssignable"),
    };
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- SiApiEnumerable_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumerableAdapter {
    using Ops = EnumerationOperations<BaseOf<Form>>;
    static constexpr AdapterContext kContext = {
        kElementOf<Form>, GenericNames<Form>::enumerable_adapter(), Form::kElementType};

    static constexpr auto get_enumerator = with_context<&Ops::get_enumerator, kContext>;
    static constexpr auto is_assignable = with_context<&Ops::is_assignable, kContext>;

    // A module binds what it uses of these: GetEnumerator to iterate, btp_IsAssignable to take
    // enumerable arguments.
    static inline const interop::Entry kEntries[] = {
        interop::entry<generic_entries::iterable::GetEnumerator, get_enumerator>("GetEnumerator"),
        interop::entry<generic_entries::iterable::IsAssignable, is_assignable>("btp_IsAssignable"),
    };
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- SiApiEnumerator_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumeratorAdapter {
    using Ops = EnumerationOperations<BaseOf<Form>>;
    using Names = GenericNames<Form>;
    static constexpr AdapterContext kContext = {kElementOf<Form>, Names::enumerator_adapter(),
                                                Names::enumerator_type()};

    static bool is_enumerator(const Object& object) {
        return Ops::enumerator_of(kContext.element, const_cast<Object*>(&object)) != nullptr;
    }
    static constexpr interop::Protocol kProtocol = {kContext.adapter, kContext.type, is_enumerator};

    static constexpr auto move_next = with_context<&Ops::move_next, kContext>;

    static inline const auto kEntries = interop::join_entries(
        std::array<interop::Entry, 1>{{
            interop::entry<generic_entries::iter::MoveNext<typename Ops::Out>, move_next>("MoveNext"),
        }},
        interface_builtin_entries<kProtocol>());
    static inline const interop::Class kClass = {kContext.adapter, kEntries};
};

// ---- The operations' bodies ---------------------------------------------------------------------

template <class Base>
int32_t ArrayOperations<Base>::sq_length(const Context& c, void* handle) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "SqLength")) return -1;
    const Array* a = array(c, handle, &keep);
    return a != nullptr ? static_cast<int32_t>(a->items.size()) : -1;  // bounded as ItemAlgorithms says
}

template <class Base>
int32_t ArrayOperations<Base>::count_of(const Context& c, void* handle, Pass value) {
    if (interop::call_fails(c.adapter, "CountOf")) return 0;
    return count(c, handle, value);
}

template <class Base>
int32_t ArrayOperations<Base>::sq_contains(const Context& c, void* handle, Pass value) {
    if (interop::call_fails(c.adapter, "SqContains")) return 0;
    return count(c, handle, value) > 0 ? 1 : 0;
}

template <class Base>
int32_t ArrayOperations<Base>::sq_get_item(const Context& c, void* handle, int32_t index, Out* out) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "SqGetItem") || !interop::out_slot(out)) return -1;
    const Array* a = array(c, handle, &keep);
    if (a == nullptr) return -1;
    if (!in_range(*a, index)) return 2;
    return Base::write(a->items[static_cast<std::size_t>(index)], out) ? 0 : -1;
}

template <class Base>
bool ArrayOperations<Base>::get_unchecked(const Context& c, void* handle, int32_t index, Out* out) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "SqGetItemNoCheck")) return false;
    const Array* a = array(c, handle, &keep);
    if (a == nullptr) return false;
    if (!in_range(*a, index)) {
        raise_index_out_of_range();
        return false;
    }
    return Base::write(a->items[static_cast<std::size_t>(index)], out);
}

template <class Base>
auto ArrayOperations<Base>::sq_get_item_nocheck(const Context& c, void* handle, int32_t index) -> Out {
    Out out{};
    get_unchecked(c, handle, index, &out);
    return out;
}

template <class Base>
void ArrayOperations<Base>::sq_get_item_nocheck_by_out(const Context& c, void* handle, int32_t index,
                                                       Out* out) {
    if (interop::out_slot(out)) get_unchecked(c, handle, index, out);
}

template <class Base>
int32_t ArrayOperations<Base>::sq_set_item(const Context& c, void* handle, int32_t index, Pass value) {
    Ref<> keep;
    Item item{};
    if (interop::call_fails(c.adapter, "SqSetItem")) return -1;
    Array* a = array(c, handle, &keep);
    if (a == nullptr || !Base::read(value, &item, a->element_type().c_str())) return -1;
    if (!in_range(*a, index)) return 2;
    a->items[static_cast<std::size_t>(index)] = std::move(item);
    return 0;
}

template <class Base>
void ArrayOperations<Base>::sq_set_item_nochek(const Context& c, void* handle, int32_t index,
                                               Pass value) {
    Ref<> keep;
    Item item{};
    if (interop::call_fails(c.adapter, "SqSetItemNoChek")) return;
    Array* a = array(c, handle, &keep);
    if (a == nullptr || !Base::read(value, &item, a->element_type().c_str())) return;
    if (!in_range(*a, index)) {
        raise_index_out_of_range();
        return;
    }
    a->items[static_cast<std::size_t>(index)] = std::move(item);
}

template <class Base>
int32_t ArrayOperations<Base>::set_items(const Context& c, void* handle, const VariantArg* source,
                                         int32_t start, int32_t count, int32_t step) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "MpSetItems")) return -1;
    Array* a = array(c, handle, &keep);
    if (a == nullptr || source == nullptr || source->kind != 0 || source->value == nullptr) {
        return 0;
    }
    const Ref<> other = interop::resolve(source->value);
    const Array* from = sequence_of<Item>(other.get(), c.element);
    if (from == nullptr || from->element_type() != a->element_type() || count < 0 ||
        from->items.size() != static_cast<std::size_t>(count)) {
        return 0;
    }
    // Every position is checked before the first item is stored, and the items (copied first: the
    // source may be the array itself) are moved in, so a failure leaves the array as it was.
    std::vector<Item> items = from->items;
    for (int64_t k = 0; k < count; ++k) {
        const int64_t at = static_cast<int64_t>(start) + k * step;
        if (at < 0 || static_cast<std::size_t>(at) >= a->items.size()) {
            raise_index_out_of_range();
            return -1;
        }
    }
    for (int64_t k = 0; k < count; ++k) {
        const int64_t at = static_cast<int64_t>(start) + k * step;
        a->items[static_cast<std::size_t>(at)] = std::move(items[static_cast<std::size_t>(k)]);
    }
    return 1;
}

template <class Base>
void ArrayOperations<Base>::reverse(const Context& c, void* handle) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "Reverse")) return;
    if (Array* a = array(c, handle, &keep)) std::reverse(a->items.begin(), a->items.end());
}

template <class Base>
void ArrayOperations<Base>::sort(const Context& c, void* handle, int32_t reverse) {
    Ref<> keep;
    if (interop::call_fails(c.adapter, "Sort")) return;
    if (Array* a = array(c, handle, &keep)) ItemAlgorithms<Base>::sort(a->items, reverse);  // raises, moving nothing, on failure
}

template <class Base>
int32_t ArrayOperations<Base>::index_by(const Context& c, void* handle, int32_t has_start, int32_t start,
                                        int32_t has_stop, int32_t stop, Pass value) {
    Ref<> keep;
    Item item{};
    if (interop::call_fails(c.adapter, "IndexBy")) return -1;
    const Array* a = array(c, handle, &keep);
    if (a == nullptr || !Base::read(value, &item, kAnyElement)) return -1;
    return ItemAlgorithms<Base>::index(a->items, has_start, start, has_stop, stop, item);
}

template <class Base>
int32_t ArrayOperations<Base>::argument_is_assignable(const Context& c, void* handle) {
    if (interop::call_fails(c.adapter, "btp_IsAssignable") || handle == nullptr) return 0;
    const Ref<> object = interop::resolve(handle);
    if (!object) return interop::assignable_answer(false);
    return interop::assignable_answer(sequence_of<Item>(object.get(), c.element) != nullptr ||
                                      (c.accepts != nullptr && c.accepts(*object)));
}

template <class Base>
int32_t ArrayOperations<Base>::count(const Context& c, void* handle, Pass value) {
    Ref<> keep;
    Item item{};
    const Array* a = array(c, handle, &keep);
    if (a == nullptr || !Base::read(value, &item, kAnyElement)) return 0;
    return ItemAlgorithms<Base>::count(a->items, item);
}

template <class Base>
int32_t EnumerationOperations<Base>::get_enumerator(const Context& c, void* handle, PyObjectOutArg* out) {
    if (interop::call_fails(c.adapter, "GetEnumerator") || !interop::out_slot(out)) return -1;
    *out = PyObjectOutArg{nullptr, 0};
    Ref<> keep;
    TypedArray<Item>* array =
        sequence_at<Item, Sequence::any, /*sources=*/true>(handle, &keep, c.element);
    if (array == nullptr) return -1;
    const Ref<TypedEnumerator> enumerator =
        make_object<TypedEnumerator>(Ref<TypedArrayBase>::share(array));
    out->handle = interop::new_handle(enumerator);
    out->type_key = type_key_of(*enumerator);
    return 0;
}

template <class Base>
int32_t EnumerationOperations<Base>::is_assignable(const Context& c, const VariantArg* object) {
    if (interop::call_fails(c.adapter, "btp_IsAssignable")) return 0;
    if (object == nullptr || (object->kind != 0 && object->kind != 1) || object->value == nullptr) {
        return 0;
    }
    const Ref<> instance = interop::resolve(object->value);
    return is_enumerable_of(instance.get(), item_kind<Item>(), c.element) ? 1 : 0;
}

template <class Base>
TypedEnumerator* EnumerationOperations<Base>::enumerator_of(const Element& element, Object* object) {
    auto* enumerator = facet_cast<TypedEnumerator>(object);
    return enumerator != nullptr &&
                   sequence_of<Item, Sequence::any>(&enumerator->source(), element) != nullptr
               ? enumerator
               : nullptr;
}

template <class Base>
int32_t EnumerationOperations<Base>::move_next(const Context& c, void* handle, Out* out) {
    if (interop::call_fails(c.adapter, "MoveNext") || !interop::out_slot(out)) return -1;
    *out = Out{};
    const Ref<> object = interop::resolve(handle);
    if (!object) return -1;
    TypedEnumerator* enumerator = enumerator_of(c.element, object.get());
    if (enumerator == nullptr) {
        raise_invalid_cast(*object, c.type);
        return -1;
    }
    std::size_t position = 0;
    const int advanced = enumerator->advance(&position);
    if (advanced <= 0) return advanced == 0 ? 1 : -1;
    const auto& items = static_cast<TypedArray<Item>&>(enumerator->source()).items;
    return Base::write(items[position], out) ? 0 : -1;
}

#define SI_DECLARE_SHARED_OPERATIONS(BASE)            \
    extern template struct ArrayOperations<BASE>;     \
    extern template struct EnumerationOperations<BASE>;
SI_SHARED_FORM_BASES(SI_DECLARE_SHARED_OPERATIONS)
#undef SI_DECLARE_SHARED_OPERATIONS

}  // namespace si::generic_adapters
