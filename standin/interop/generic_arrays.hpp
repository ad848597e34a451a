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
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "assembly.hpp"
#include "builtin_entries.hpp"
#include "generic.hpp"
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

// ---- SiApiArray_<E> -----------------------------------------------------------------------------

template <class Form>
struct ArrayAdapter {
    using Item = typename Form::Item;
    using Pass = typename Form::Pass;
    using Out = typename Form::Out;
    using Array = ArrayOf<Form>;
    using Names = GenericNames<Form>;
    static constexpr const char* kType = Names::array_adapter();

    static bool in_range(const Array& array, int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < array.items.size();
    }
    // A value as an item of the array (checked against its element type).
    static bool store_value(Array& array, Pass value, Item* item) {
        return Form::read(value, item, array.element_type().c_str());
    }

    static int32_t sq_length(void* handle) {
        Ref<> keep;
        if (interop::call_fails(kType, "SqLength")) return -1;
        const Array* array = array_of<Form>(handle, &keep);
        return array != nullptr ? static_cast<int32_t>(array->items.size()) : -1;
    }
    static int32_t count_of(void* handle, Pass value) {
        if (interop::call_fails(kType, "CountOf")) return 0;
        return count(handle, value);
    }
    static int32_t sq_contains(void* handle, Pass value) {
        if (interop::call_fails(kType, "SqContains")) return 0;
        return count(handle, value) > 0 ? 1 : 0;
    }
    static int32_t sq_get_item(void* handle, int32_t index, Out* out) {
        Ref<> keep;
        if (interop::call_fails(kType, "SqGetItem") || !interop::out_slot(out)) return -1;
        const Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr) return -1;
        if (!in_range(*array, index)) return 2;
        return Form::write(array->items[static_cast<std::size_t>(index)], out) ? 0 : -1;
    }
    // Out of range: IndexOutOfRangeException (the module reads only inside the length).
    static bool get_unchecked(void* handle, int32_t index, Out* out) {
        Ref<> keep;
        if (interop::call_fails(kType, "SqGetItemNoCheck")) return false;
        const Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr) return false;
        if (!in_range(*array, index)) {
            raise_index_out_of_range();
            return false;
        }
        return Form::write(array->items[static_cast<std::size_t>(index)], out);
    }
    static Out sq_get_item_nocheck(void* handle, int32_t index) {
        Out out{};
        get_unchecked(handle, index, &out);
        return out;
    }
    static void sq_get_item_nocheck_by_out(void* handle, int32_t index, Out* out) {
        if (interop::out_slot(out)) get_unchecked(handle, index, out);
    }
    static int32_t sq_set_item(void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item{};
        if (interop::call_fails(kType, "SqSetItem")) return -1;
        Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !store_value(*array, value, &item)) return -1;
        if (!in_range(*array, index)) return 2;
        array->items[static_cast<std::size_t>(index)] = std::move(item);
        return 0;
    }
    static void sq_set_item_nochek(void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item{};
        if (interop::call_fails(kType, "SqSetItemNoChek")) return;
        Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !store_value(*array, value, &item)) return;
        if (!in_range(*array, index)) {
            raise_index_out_of_range();
            return;
        }
        array->items[static_cast<std::size_t>(index)] = std::move(item);
    }
    // Copies a whole array of the same element type (itself included) into the run; 0 for any
    // other source, which the module then copies item by item.
    static int32_t set_items(void* handle, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        Ref<> keep;
        if (interop::call_fails(kType, "MpSetItems")) return -1;
        Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr || source == nullptr || source->kind != 0 || source->value == nullptr) {
            return 0;
        }
        const Ref<> other = interop::resolve(source->value);
        const Array* from = typed_array_of<Form>(other.get());
        if (from == nullptr || from->element_type() != array->element_type() || count < 0 ||
            from->items.size() != static_cast<std::size_t>(count)) {
            return 0;
        }
        const std::vector<Item> items = from->items;
        for (int64_t k = 0; k < count; ++k) {
            const int64_t at = static_cast<int64_t>(start) + k * step;
            if (at < 0 || static_cast<std::size_t>(at) >= array->items.size()) {
                raise_index_out_of_range();
                return -1;
            }
            array->items[static_cast<std::size_t>(at)] = items[static_cast<std::size_t>(k)];
        }
        return 1;
    }
    static void reverse(void* handle) {
        Ref<> keep;
        if (interop::call_fails(kType, "Reverse")) return;
        if (Array* array = array_of<Form>(handle, &keep)) {
            std::reverse(array->items.begin(), array->items.end());
        }
    }
    static void sort(void* handle, int32_t reverse) {
        Ref<> keep;
        if (interop::call_fails(kType, "Sort")) return;
        if (Array* array = array_of<Form>(handle, &keep)) {
            std::stable_sort(array->items.begin(), array->items.end(),
                             [reverse](const Item& a, const Item& b) {
                                 return reverse != 0 ? Form::less(b, a) : Form::less(a, b);
                             });
        }
    }
    // The first index in [start, stop) (Python's bounds: negative counted from the end, clamped)
    // holding an equal value, or -1.
    static int32_t index_by(void* handle, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, Pass value) {
        Ref<> keep;
        Item item{};
        if (interop::call_fails(kType, "IndexBy")) return -1;
        const Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item, kAnyElement)) return -1;
        const int64_t size = static_cast<int64_t>(array->items.size());
        auto bound = [size](int64_t at) {
            if (at < 0) at += size;
            return std::clamp<int64_t>(at, 0, size);
        };
        const int64_t first = has_start != 0 ? bound(start) : 0;
        const int64_t last = has_stop != 0 ? bound(stop) : size;
        for (int64_t k = first; k < last; ++k) {
            if (Form::equals(array->items[static_cast<std::size_t>(k)], item)) {
                return static_cast<int32_t>(k);
            }
        }
        return -1;
    }

    // ---- Built-ins ----
    static int32_t type_of(void** out) {
        if (interop::call_fails(kType, "btp_TypeOf") || !interop::out_slot(out)) return 0;
        return generic::type_of(Names::array_type(), out);
    }
    // A new handle to an array of the form (or null for null), 1; 0 for another object.
    static int32_t cast(const char* method, void* handle, void** out) {
        if (interop::call_fails(kType, method) || !interop::out_slot(out)) return -1;
        *out = nullptr;
        if (handle == nullptr) return 1;  // a null reference casts to any array
        const Ref<> object = interop::resolve(handle);
        if (!object) return -1;
        if (typed_array_of<Form>(object.get()) == nullptr) return 0;
        *out = interop::new_handle(object);
        return 1;
    }
    static int32_t cast_to(const VariantArg* source, void** out) {
        return cast("btp_CastTo", source != nullptr ? source->value : nullptr, out);
    }
    // A class kind: the object comes as a bare handle.
    static int32_t cast_as(void* handle, void** out) { return cast("btp_CastAs", handle, out); }
    static int32_t reinterpret(void* handle, void** out) {
        if (interop::call_fails(kType, "btp_ReInterpretObj") || !interop::out_slot(out)) return 0;
        *out = nullptr;
        if (handle == nullptr) return 1;
        const Ref<> object = interop::resolve(handle);
        if (!object) return 0;
        if (typed_array_of<Form>(object.get()) == nullptr) {
            raise_invalid_cast(*object, Names::array_type());
            return 0;
        }
        *out = interop::new_handle(object);
        return 1;
    }
    static int32_t is_assignable(void* handle) {
        if (interop::call_fails(kType, "btp_IsAssignable") || handle == nullptr) return 0;
        const Ref<> object = interop::resolve(handle);
        return interop::assignable_answer(typed_array_of<Form>(object.get()) != nullptr);
    }
    static int32_t are_same_proto_type(void* type_handle) {
        if (interop::call_fails(kType, "btp_AreSameProtoType")) return -1;
        return same_type(type_handle, Names::array_type());
    }

    using Sig = generic_entries::array::Signatures<Pass, Out>;
    static interop::Entry get_item_nocheck_entry() {
        if constexpr (Form::kNoCheckByOut) {
            return interop::entry<typename Sig::GetItemNoCheckByOut, sq_get_item_nocheck_by_out>(
                "SqGetItemNoCheck");
        } else {
            return interop::entry<typename Sig::GetItemNoCheck, sq_get_item_nocheck>("SqGetItemNoCheck");
        }
    }
    static inline const interop::Entry kEntries[] = {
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
        interop::entry<ProtoBtp_TypeOf, type_of>("btp_TypeOf"),
        interop::entry<ProtoBtp_Cast, cast_to>("btp_CastTo"),
        interop::entry<Btp_ReInterpretObj, reinterpret>("btp_ReInterpretObj"),
        interop::entry<Btp_CastAsHandle, cast_as>("btp_CastAs"),
        interop::entry<Btp_IsAssignableInt32, is_assignable>("btp_IsAssignable"),
        interop::entry<Btp_AreSameProtoType, are_same_proto_type>("btp_AreSameProtoType"),
    };
    static inline const interop::Class kClass = {kType, kEntries};

private:
    // The number of items equal to the value; 0 after a failure (its error pending).
    static int32_t count(void* handle, Pass value) {
        Ref<> keep;
        Item item{};
        const Array* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item, kAnyElement)) return 0;
        return static_cast<int32_t>(std::count_if(array->items.begin(), array->items.end(),
                                                  [&](const Item& x) { return Form::equals(x, item); }));
    }
};

// ---- SiApiArray_<E>, argument-only ----------------------------------------------------------------

template <class Form>
struct ArgumentArrayAdapter {
    static constexpr const char* kType = GenericNames<Form>::array_adapter();

    static int32_t is_assignable(void* handle) {
        if (interop::call_fails(kType, "btp_IsAssignable") || handle == nullptr) return 0;
        const Ref<> object = interop::resolve(handle);
        return interop::assignable_answer(object && accepts(object.get()));
    }

    static inline const interop::Entry kEntries[] = {
        interop::entry<Btp_IsAssignableInt32, is_assignable>("btp_IsAssignable"),
    };
    static inline const interop::Class kClass = {kType, kEntries};

private:
    // An array of the form, or an object the form accepts in its place.
    static bool accepts(Object* object) {
        if (typed_array_of<Form>(object) != nullptr) return true;
        if constexpr (requires { Form::accepts(*object); }) {
            return Form::accepts(*object);
        } else {
            return false;
        }
    }
};

// ---- SiApiEnumerable_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumerableAdapter {
    static constexpr const char* kType = GenericNames<Form>::enumerable_adapter();

    static int32_t get_enumerator(void* handle, PyObjectOutArg* out) {
        if (interop::call_fails(kType, "GetEnumerator") || !interop::out_slot(out)) return -1;
        *out = PyObjectOutArg{nullptr, 0};
        Ref<> keep;
        ArrayOf<Form>* array = array_of<Form, Sequence::any, /*sources=*/true>(handle, &keep);
        if (array == nullptr) return -1;
        const Ref<TypedEnumerator> enumerator =
            make_object<TypedEnumerator>(Ref<TypedArrayBase>::share(array));
        out->handle = interop::new_handle(enumerator);
        out->type_key = type_key_of(*enumerator);
        return 0;
    }
    // Whether a class or struct object (kind 0 or 1) is an enumerable of the element: an array of
    // the form or a stand-in collection of the element type (is_enumerable_of).
    static int32_t is_assignable(const VariantArg* object) {
        if (interop::call_fails(kType, "btp_IsAssignable")) return 0;
        if (object == nullptr || (object->kind != 0 && object->kind != 1) || object->value == nullptr) {
            return 0;
        }
        const Ref<> instance = interop::resolve(object->value);
        return is_enumerable_of<Form>(instance.get()) ? 1 : 0;
    }

    // A module binds what it uses of these: GetEnumerator to iterate, btp_IsAssignable to take
    // enumerable arguments.
    static inline const interop::Entry kEntries[] = {
        interop::entry<generic_entries::iterable::GetEnumerator, get_enumerator>("GetEnumerator"),
        interop::entry<generic_entries::iterable::IsAssignable, is_assignable>("btp_IsAssignable"),
    };
    static inline const interop::Class kClass = {kType, kEntries};
};

// ---- SiApiEnumerator_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumeratorAdapter {
    using Names = GenericNames<Form>;
    static constexpr const char* kType = Names::enumerator_adapter();

    // An enumerator over an array or list of the form.
    static TypedEnumerator* enumerator_of(Object* object) {
        auto* enumerator = facet_cast<TypedEnumerator>(object);
        return enumerator != nullptr &&
                       typed_sequence_of<Form, Sequence::any>(&enumerator->source()) != nullptr
                   ? enumerator
                   : nullptr;
    }
    static bool is_enumerator(const Object& object) {
        return enumerator_of(const_cast<Object*>(&object)) != nullptr;
    }
    static constexpr interop::Protocol kProtocol = {kType, Names::enumerator_type(), is_enumerator};
    using Builtins = interop::ProtocolBuiltins<kProtocol>;

    // 0 with the item, 1 past the end, -1 with an error pending.
    static int32_t move_next(void* handle, typename Form::Out* out) {
        if (interop::call_fails(kType, "MoveNext") || !interop::out_slot(out)) return -1;
        *out = typename Form::Out{};
        const Ref<> object = interop::resolve(handle);
        if (!object) return -1;
        TypedEnumerator* enumerator = enumerator_of(object.get());
        if (enumerator == nullptr) {
            raise_invalid_cast(*object, Names::enumerator_type());
            return -1;
        }
        std::size_t position = 0;
        const int advanced = enumerator->advance(&position);
        if (advanced <= 0) return advanced == 0 ? 1 : -1;
        const auto& items = static_cast<ArrayOf<Form>&>(enumerator->source()).items;
        return Form::write(items[position], out) ? 0 : -1;
    }

    static inline const interop::Entry kEntries[] = {
        interop::entry<generic_entries::iter::MoveNext<typename Form::Out>, move_next>("MoveNext"),
        interop::entry<ProtoBtp_TypeOf, Builtins::type_of>("btp_TypeOf"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_to>("btp_CastTo"),
        interop::entry<ProtoBtp_Cast, Builtins::cast_as>("btp_CastAs"),
        interop::entry<ProtoBtp_IsAssignable, Builtins::is_assignable>("btp_IsAssignable"),
        interop::entry<Btp_AreSameProtoType, Builtins::are_same_proto_type>("btp_AreSameProtoType"),
    };
    static inline const interop::Class kClass = {kType, kEntries};
};

}  // namespace si::generic_adapters
