#include "generic_adapters.hpp"

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "builders.hpp"
#include "callbacks.hpp"
#include "managed_values.hpp"
#include "builtin_entries.hpp"
#include "generic.hpp"
#include "generic_entries.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "protocol_builtins.hpp"
#include "standin/sequence_objects.hpp"
#include "standin/text.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace {

using namespace si;
using namespace si::interop;

// ---- Element forms --------------------------------------------------------------------------

// String: null or UTF-16 text; compared and ordered by code units, null first.
struct StringForm {
    static constexpr const char* kArrayType = "System.String[]";
    static constexpr const char* kArrayAdapter = "Brevon.Tamblo.Generic.SiApiArray_CBE911FC";
    static constexpr const char* kEnumerableAdapter =
        "Brevon.Tamblo.Generic.SiApiEnumerable_CBE911FC";
    static constexpr const char* kEnumeratorAdapter =
        "Brevon.Tamblo.Generic.SiApiEnumerator_CBE911FC";
    static constexpr const char* kEnumeratorType =
        "System.Collections.Generic.IEnumerator`1[System.String]";
    using Item = std::optional<std::u16string>;
    using Pass = const PyStringArg*;
    using Out = brevon_abi::PyObj*;

    static bool read(Pass value, Item* item) {
        if (value == nullptr) {
            raise("System.ArgumentNullException", "Value cannot be null.");
            return false;
        }
        if (value->length < 0) {
            item->reset();
        } else {
            *item = utf16_from_units(value->data, value->unit_size, value->length);
        }
        return true;
    }
    // A new str (None for null), or null with an error pending.
    static Out write(const Item& item) { return item ? new_py_str(*item) : generic::none(); }
    static bool equals(const Item& a, const Item& b) { return a == b; }
    static bool less(const Item& a, const Item& b) { return !a ? b.has_value() : (b && *a < *b); }
};

// Type: null or a managed Type; equal when they describe the same type, ordered by its full name.
struct TypeForm {
    static constexpr const char* kArrayType = "System.Type[]";
    static constexpr const char* kArrayAdapter = "Brevon.Tamblo.Generic.SiApiArray_C6480AB9";
    static constexpr const char* kEnumerableAdapter =
        "Brevon.Tamblo.Generic.SiApiEnumerable_C6480AB9";
    static constexpr const char* kEnumeratorAdapter =
        "Brevon.Tamblo.Generic.SiApiEnumerator_C6480AB9";
    static constexpr const char* kEnumeratorType =
        "System.Collections.Generic.IEnumerator`1[System.Type]";
    using Item = Ref<>;
    using Pass = void*;
    using Out = void*;

    static bool read(Pass value, Item* item) {
        if (value == nullptr) {
            *item = Ref<>();
            return true;
        }
        Ref<> object = resolve(value);
        if (!object) return false;
        if (facet_cast<TypeObject>(object.get()) == nullptr) {
            raise("System.ArrayTypeMismatchException",
                  "Attempted to access an element as a type incompatible with the array.");
            return false;
        }
        *item = std::move(object);
        return true;
    }
    static Out write(const Item& item) { return item ? new_handle(item) : nullptr; }
    static const std::string* name_of(const Item& item) {
        const auto* type = item ? facet_cast<TypeObject>(item.get()) : nullptr;
        return type != nullptr ? &type->described_name() : nullptr;
    }
    static bool equals(const Item& a, const Item& b) {
        const std::string* x = name_of(a);
        const std::string* y = name_of(b);
        return x == nullptr || y == nullptr ? x == y : *x == *y;
    }
    static bool less(const Item& a, const Item& b) {
        const std::string* x = name_of(a);
        const std::string* y = name_of(b);
        return x == nullptr ? y != nullptr : (y != nullptr && *x < *y);
    }
};

// ---- Typed arrays and their enumerators ------------------------------------------------------

template <class Form>
class TypedArray final : public Object {
public:
    explicit TypedArray(std::vector<typename Form::Item> items)
        : Object(Form::kArrayType), items(std::move(items)) {}
    std::vector<typename Form::Item> items;
    std::atomic<int64_t> disposals{0};
};

template <class Form>
class TypedEnumerator final : public Object {
public:
    explicit TypedEnumerator(Ref<TypedArray<Form>> source)
        : Object(std::string("System.SZGenericArrayEnumerator`1[") +
                 std::string(Form::kArrayType, std::char_traits<char>::length(Form::kArrayType) - 2) +
                 "]"),
          source_(std::move(source)) {}

    // 0 with the item, 1 past the end (always once disposed), -1 with an error pending.
    int32_t move_next(typename Form::Out* out) {
        if (disposed_ || position_ >= source_->items.size()) return 1;
        *out = Form::write(source_->items[position_++]);
        return std::is_same_v<typename Form::Out, void*> || *out != nullptr ? 0 : -1;
    }
    void dispose() override {
        if (!disposed_) source_->disposals.fetch_add(1, std::memory_order_relaxed);
        disposed_ = true;
    }

private:
    Ref<TypedArray<Form>> source_;
    std::size_t position_ = 0;
    bool disposed_ = false;
};

template <class Form>
TypedArray<Form>* typed_array(const Ref<>& object) {
    return dynamic_cast<TypedArray<Form>*>(object.get());
}

// The array behind a handle, or null after raising.
template <class Form>
TypedArray<Form>* array_of(void* handle, Ref<>* keep) {
    *keep = resolve(handle);
    if (!*keep) return nullptr;
    TypedArray<Form>* array = typed_array<Form>(*keep);
    if (array == nullptr) {
        raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                 (*keep)->type_name() + "' to type '" +
                                                 Form::kArrayType + "'.");
    }
    return array;
}

// ---- SiApiArray_<E> -----------------------------------------------------------------------------

template <class Form>
struct ArrayEntries {
    using Item = typename Form::Item;
    using Pass = typename Form::Pass;
    using Out = typename Form::Out;
    static constexpr const char* kType = Form::kArrayAdapter;

    static bool in_range(const TypedArray<Form>& array, int32_t index) {
        return index >= 0 && static_cast<std::size_t>(index) < array.items.size();
    }

    static int32_t sq_length(void* handle) {
        Ref<> keep;
        if (call_fails(kType, "SqLength")) return -1;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        return array != nullptr ? static_cast<int32_t>(array->items.size()) : -1;
    }
    static int32_t count_of(void* handle, Pass value) {
        Ref<> keep;
        Item item;
        if (call_fails(kType, "CountOf")) return 0;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item)) return 0;
        return static_cast<int32_t>(std::count_if(array->items.begin(), array->items.end(),
                                                  [&](const Item& x) { return Form::equals(x, item); }));
    }
    static int32_t sq_contains(void* handle, Pass value) {
        if (call_fails(kType, "SqContains")) return 0;
        return count_of(handle, value) > 0 ? 1 : 0;
    }
    static int32_t sq_get_item(void* handle, int32_t index, Out* out) {
        Ref<> keep;
        if (call_fails(kType, "SqGetItem")) return -1;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr) return -1;
        if (!in_range(*array, index)) return 2;
        *out = Form::write(array->items[static_cast<std::size_t>(index)]);
        return std::is_same_v<Out, void*> || *out != nullptr ? 0 : -1;
    }
    static Out sq_get_item_nocheck(void* handle, int32_t index) {
        Ref<> keep;
        if (call_fails(kType, "SqGetItemNoCheck")) return Out{};
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr) return Out{};
        if (!in_range(*array, index)) {
            raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
            return Out{};
        }
        return Form::write(array->items[static_cast<std::size_t>(index)]);
    }
    static int32_t sq_set_item(void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item;
        if (call_fails(kType, "SqSetItem")) return -1;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item)) return -1;
        if (!in_range(*array, index)) return 2;
        array->items[static_cast<std::size_t>(index)] = std::move(item);
        return 0;
    }
    static void sq_set_item_nochek(void* handle, int32_t index, Pass value) {
        Ref<> keep;
        Item item;
        if (call_fails(kType, "SqSetItemNoChek")) return;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item)) return;
        if (!in_range(*array, index)) {
            raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
            return;
        }
        array->items[static_cast<std::size_t>(index)] = std::move(item);
    }
    // Copies a whole typed array of the same element (itself included) into the run; 0 for any
    // other source, which the caller then copies item by item.
    static int32_t set_items(void* handle, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        Ref<> keep;
        if (call_fails(kType, "MpSetItems")) return -1;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr || source == nullptr || source->kind != 0) return 0;
        const Ref<> other = resolve(source->value);
        const TypedArray<Form>* from = typed_array<Form>(other);
        if (from == nullptr || from->items.size() != static_cast<std::size_t>(count)) return 0;
        const std::vector<Item> items = from->items;
        for (int64_t k = 0; k < count; ++k) {
            const int64_t at = static_cast<int64_t>(start) + k * step;
            if (at < 0 || static_cast<std::size_t>(at) >= array->items.size()) {
                raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
                return -1;
            }
            array->items[static_cast<std::size_t>(at)] = items[static_cast<std::size_t>(k)];
        }
        return 1;
    }
    static void reverse(void* handle) {
        Ref<> keep;
        if (call_fails(kType, "Reverse")) return;
        if (TypedArray<Form>* array = array_of<Form>(handle, &keep)) {
            std::reverse(array->items.begin(), array->items.end());
        }
    }
    static void sort(void* handle, int32_t reverse) {
        Ref<> keep;
        if (call_fails(kType, "Sort")) return;
        if (TypedArray<Form>* array = array_of<Form>(handle, &keep)) {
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
        Item item;
        if (call_fails(kType, "IndexBy")) return -1;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr || !Form::read(value, &item)) return -1;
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

    // ---- Built-ins (a class kind: assignability and reinterpretation on a bare handle) ----
    static int32_t type_of(void** out) {
        if (call_fails(kType, "btp_TypeOf") || !out_slot(out)) return 0;
        return generic::type_of(Form::kArrayType, out);
    }
    static int32_t cast(const char* method, void* handle, void** out) {
        if (call_fails(kType, method) || !out_slot(out)) return -1;
        *out = nullptr;
        if (handle == nullptr) return 1;  // a null reference casts to any array
        const Ref<> object = resolve(handle);
        if (!object) return -1;
        if (typed_array<Form>(object) == nullptr) return 0;
        *out = new_handle(object);
        return 1;
    }
    static int32_t cast_to(const VariantArg* source, void** out) {
        return cast("btp_CastTo", source != nullptr ? source->value : nullptr, out);
    }
    static int32_t cast_as(const VariantArg* source, void** out) {
        return cast("btp_CastAs", source != nullptr ? source->value : nullptr, out);
    }
    static int32_t reinterpret(void* handle, void** out) {
        if (call_fails(kType, "btp_ReInterpretObj") || !out_slot(out)) return 0;
        *out = nullptr;
        if (handle == nullptr) return 1;
        const Ref<> object = resolve(handle);
        if (!object) return 0;
        if (typed_array<Form>(object) == nullptr) {
            raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                     object->type_name() + "' to type '" +
                                                     Form::kArrayType + "'.");
            return 0;
        }
        *out = new_handle(object);
        return 1;
    }
    static bool is_assignable(void* handle) {
        if (call_fails(kType, "btp_IsAssignable") || handle == nullptr) return false;
        return typed_array<Form>(resolve(handle)) != nullptr;
    }
    static int32_t are_same_proto_type(void* type_handle) {
        if (call_fails(kType, "btp_AreSameProtoType")) return -1;
        const Ref<> type = resolve(type_handle);
        if (!type) return -1;
        const auto* described = facet_cast<TypeObject>(type.get());
        if (described == nullptr) {
            raise("System.ArgumentException", "Object must be of type System.Type.");
            return -1;
        }
        return described->described_name() == Form::kArrayType ? 1 : 0;
    }

    using Sig = generic_entries::array::Signatures<Pass, Out>;
    static inline const Entry kEntries[] = {
        entry<typename Sig::SqLength>("SqLength", sq_length),
        entry<typename Sig::WithValue>("SqContains", sq_contains),
        entry<typename Sig::GetItem>("SqGetItem", sq_get_item),
        entry<typename Sig::GetItemNoCheck>("SqGetItemNoCheck", sq_get_item_nocheck),
        entry<typename Sig::SetItem>("SqSetItem", sq_set_item),
        entry<typename Sig::SetItemNoCheck>("SqSetItemNoChek", sq_set_item_nochek),
        entry<typename Sig::SetItems>("MpSetItems", set_items),
        entry<typename Sig::Action>("Reverse", reverse),
        entry<typename Sig::Sort>("Sort", sort),
        entry<typename Sig::IndexBy>("IndexBy", index_by),
        entry<typename Sig::WithValue>("CountOf", count_of),
        entry<ProtoBtp_TypeOf>("btp_TypeOf", type_of),
        entry<ProtoBtp_Cast>("btp_CastTo", cast_to),
        entry<Btp_ReInterpretObj>("btp_ReInterpretObj", reinterpret),
        entry<ProtoBtp_Cast>("btp_CastAs", cast_as),
        entry<Btp_IsAssignableHandle>("btp_IsAssignable", is_assignable),
        entry<Btp_AreSameProtoType>("btp_AreSameProtoType", are_same_proto_type),
    };
    static inline const Class kClass = {kType, kEntries};
};

// ---- SiApiEnumerable_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumerableEntries {
    static int32_t get_enumerator(void* handle, PyObjectOutArg* out) {
        if (call_fails(Form::kEnumerableAdapter, "GetEnumerator") || !out_slot(out)) return -1;
        *out = PyObjectOutArg{nullptr, 0};
        Ref<> keep;
        TypedArray<Form>* array = array_of<Form>(handle, &keep);
        if (array == nullptr) return -1;
        const Ref<TypedEnumerator<Form>> enumerator =
            make_object<TypedEnumerator<Form>>(Ref<TypedArray<Form>>::share(array));
        out->handle = new_handle(enumerator);
        out->type_key = static_cast<int64_t>(std::hash<std::string>{}(enumerator->type_name()));
        return 0;
    }
    static inline const Entry kEntries[] = {
        entry<generic_entries::iterable::GetEnumerator>("GetEnumerator", get_enumerator),
    };
    static inline const Class kClass = {Form::kEnumerableAdapter, kEntries};
};

// ---- SiApiEnumerator_<E> ------------------------------------------------------------------------

template <class Form>
struct EnumeratorEntries {
    static bool is_enumerator(const Object& object) {
        return dynamic_cast<const TypedEnumerator<Form>*>(&object) != nullptr;
    }
    static constexpr Protocol kProtocol = {Form::kEnumeratorAdapter, Form::kEnumeratorType,
                                           is_enumerator};
    using Builtins = ProtocolBuiltins<kProtocol>;

    static int32_t move_next(void* handle, typename Form::Out* out) {
        if (call_fails(Form::kEnumeratorAdapter, "MoveNext") || !out_slot(out)) return -1;
        *out = typename Form::Out{};
        const Ref<> object = resolve(handle);
        if (!object) return -1;
        auto* enumerator = dynamic_cast<TypedEnumerator<Form>*>(object.get());
        if (enumerator == nullptr) {
            raise("System.InvalidCastException", "Unable to cast object of type '" +
                                                     object->type_name() + "' to type '" +
                                                     Form::kEnumeratorType + "'.");
            return -1;
        }
        return enumerator->move_next(out);
    }
    static inline const Entry kEntries[] = {
        entry<generic_entries::iter::MoveNext<typename Form::Out>>("MoveNext", move_next),
        entry<ProtoBtp_TypeOf>("btp_TypeOf", Builtins::type_of),
        entry<ProtoBtp_Cast>("btp_CastTo", Builtins::cast_to),
        entry<ProtoBtp_Cast>("btp_CastAs", Builtins::cast_as),
        entry<ProtoBtp_IsAssignable>("btp_IsAssignable", Builtins::is_assignable),
        entry<Btp_AreSameProtoType>("btp_AreSameProtoType", Builtins::are_same_proto_type),
    };
    static inline const Class kClass = {Form::kEnumeratorAdapter, kEntries};
};

template <class Form>
void* new_array(std::vector<typename Form::Item> items) {
    return new_handle(make_object<TypedArray<Form>>(std::move(items)));
}

template <class Form>
int64_t disposals_of(void* handle) {
    const TypedArray<Form>* array = typed_array<Form>(resolve(handle));
    return array != nullptr ? array->disposals.load(std::memory_order_relaxed) : -1;
}

// ---- SiApiArray_F372CE9B (argument-only) ----------------------------------------------------------

constexpr const char* kObjectArrayAdapter = "Brevon.Tamblo.Generic.SiApiArray_F372CE9B";

// An Object[]: the stand-in's fixed-length Object collection.
bool object_array_is_assignable(void* handle) {
    if (call_fails(kObjectArrayAdapter, "btp_IsAssignable") || handle == nullptr) return false;
    const Ref<> object = resolve(handle);
    const auto* collection = object ? facet_cast<EnumerableObject>(object.get()) : nullptr;
    return collection != nullptr && collection->kind() == CollectionKind::array;
}

const Entry kObjectArrayEntries[] = {
    entry<Btp_IsAssignableHandle>("btp_IsAssignable", object_array_is_assignable),
};
const Class kObjectArray = {kObjectArrayAdapter, kObjectArrayEntries};

// ---- Test controls ------------------------------------------------------------------------------
// Reached by the tests through the assembly's own binding export (si_assembly_bind), as the class
// "Brevon.Tamblo.Generic.StandinControls"; no module binds them.

// A new String[] of `count` UTF-8 texts (a null text is a null element), as a new handle.
void* new_string_array(int32_t count, const char* const* texts) {
    std::vector<StringForm::Item> items;
    for (int32_t k = 0; k < count; ++k) {
        if (texts[k] == nullptr) {
            items.emplace_back();
        } else {
            items.emplace_back(utf16_from_utf8(texts[k]));
        }
    }
    return new_array<StringForm>(std::move(items));
}

// A new Type[] of `count` types named by their full names (a null name is a null element).
void* new_type_array(int32_t count, const char* const* names) {
    std::vector<TypeForm::Item> items;
    for (int32_t k = 0; k < count; ++k) {
        if (names[k] == nullptr) {
            items.emplace_back();
        } else {
            items.emplace_back(make_object<TypeObject>(names[k]));
        }
    }
    return new_array<TypeForm>(std::move(items));
}

// Dispose() calls on the enumerators of a typed array so far, or -1 for another handle.
int64_t array_disposals(void* handle) {
    const int64_t strings = disposals_of<StringForm>(handle);
    return strings >= 0 ? strings : disposals_of<TypeForm>(handle);
}

// The module's per-element callback tables, by position: the list tables of Object and Type, then
// their sequence tables.
struct InterimRecord {  // the module's PyInterimArg
    void* handle;
    brevon_abi::PyObj* interim;
};
template <class Record>
const void* generic_table(int position) {
    const void* const* tables = callbacks().generic_tables;
    return tables != nullptr ? tables[position] : nullptr;
}

// Reads item `index` of a Python list (kind 2) or sequence (kind 3) through the callbacks of the
// element at `element` (0 Object, 1 Type); the callback's result, the record filled on 0. A
// sequence's item is handed out in *keep (to be released once the record has been read).
template <class Record>
int32_t read_item(brevon_abi::PyObj* source, int32_t kind, int element, int32_t index,
                  Record* record, brevon_abi::PyObj** keep) {
    *keep = nullptr;
    if (kind == 2) {
        const auto* table = static_cast<const generic_callbacks::ListTable<Record>*>(
            generic_table<Record>(element));
        return table != nullptr ? table->get_item(source, index, record) : -1;
    }
    const auto* table = static_cast<const generic_callbacks::SequenceTable<Record>*>(
        generic_table<Record>(2 + element));
    if (table == nullptr) return -1;
    return table->get_item(source, index, keep, record);
}

// A new Type[] of the first `count` items of a Python list or sequence of types, read through the
// Type callbacks; null when a callback failed (its result in *status, its error pending).
void* read_type_items(brevon_abi::PyObj* source, int32_t kind, int32_t count, int32_t* status) {
    std::vector<TypeForm::Item> items;
    const PyObjApiCallbacks api = object_api();
    for (int32_t k = 0; k < count; ++k) {
        InterimRecord record{nullptr, nullptr};
        brevon_abi::PyObj* keep = nullptr;
        *status = read_item(source, kind, 1, k, &record, &keep);
        if (*status != 0) return nullptr;
        TypeForm::Item item;
        const bool read = TypeForm::read(record.handle, &item);
        if (api.xdec_ref != nullptr) {
            api.xdec_ref(record.interim);
            api.xdec_ref(keep);
        }
        if (!read) return nullptr;
        items.push_back(std::move(item));
    }
    *status = 0;
    return new_array<TypeForm>(std::move(items));
}

// The same for an Object list or sequence: a String[] of the values' texts (null for None).
void* read_object_items(brevon_abi::PyObj* source, int32_t kind, int32_t count, int32_t* status) {
    std::vector<StringForm::Item> items;
    for (int32_t k = 0; k < count; ++k) {
        VariantArg record{0, nullptr};
        brevon_abi::PyObj* keep = nullptr;
        *status = read_item(source, kind, 0, k, &record, &keep);
        if (*status != 0) return nullptr;
        ManagedValue value;
        const bool read = read_managed_value(&record, &value);
        const PyObjApiCallbacks api = object_api();
        if (api.xdec_ref != nullptr) api.xdec_ref(keep);
        if (!read) return nullptr;
        if (const auto* text = std::get_if<std::u16string>(&value)) {
            items.emplace_back(*text);
        } else if (const auto* object = std::get_if<Ref<>>(&value)) {
            items.emplace_back(utf16_from_utf8((*object)->type_name()));
        } else {
            items.emplace_back();
        }
    }
    *status = 0;
    return new_array<StringForm>(std::move(items));
}

using ReadItemsFn = void* (*)(brevon_abi::PyObj* source, int32_t kind, int32_t count,
                              int32_t* status);
using NewArrayFn = void* (*)(int32_t count, const char* const* items);
using DisposalsFn = int64_t (*)(void* handle);
const Entry kControlEntries[] = {
    entry<NewArrayFn>("NewStringArray", new_string_array),
    entry<NewArrayFn>("NewTypeArray", new_type_array),
    entry<DisposalsFn>("ArrayDisposals", array_disposals),
    entry<ReadItemsFn>("ReadTypeItems", read_type_items),
    entry<ReadItemsFn>("ReadObjectItems", read_object_items),
};
const Class kControls = {"Brevon.Tamblo.Generic.StandinControls", kControlEntries};

}  // namespace

const si::interop::Class* const kGenericAdapterClasses[] = {
    &ArrayEntries<TypeForm>::kClass,        &EnumerableEntries<TypeForm>::kClass,
    &EnumeratorEntries<TypeForm>::kClass,   &ArrayEntries<StringForm>::kClass,
    &EnumerableEntries<StringForm>::kClass, &EnumeratorEntries<StringForm>::kClass, &kObjectArray, &kControls,
};
const std::size_t kGenericAdapterClassCount =
    sizeof(kGenericAdapterClasses) / sizeof(kGenericAdapterClasses[0]);

void* si_speculo_new_type_array(const std::vector<std::string>& names) {
    std::vector<TypeForm::Item> items;
    for (const std::string& name : names) items.emplace_back(si::make_object<si::TypeObject>(name));
    return new_array<TypeForm>(std::move(items));
}
