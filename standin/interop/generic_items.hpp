// Reading a collection argument (a VariantArg of a generic collection converter) into the typed
// items of an element form, the way managed code receives a T[] parameter (read_items) or an
// IEnumerable<T> parameter (read_enumerable, at the end of this file):
//
//   kind 0 (or 1) and a null handle: None, no items (read_items answers true and nothing; callers
//            that must tell None from empty test is_null_collection first);
//   kind 0 (or 1) and a handle: the items of a typed array or growable List of the form (a List
//            passes where a list parameter takes any IList<T>), or of one of the stand-in's Object
//            collections where the form can take its values (from_value);
//   kind 2: a Python list, read item by item through the module's list callbacks of the element;
//   kind 3: another Python sequence, through its sequence callbacks (each item handed over in a
//            keep reference that is released once its record was read).
//
// The Python object is only borrowed for the call. A callback's failure (-1, or -2 past the end)
// leaves its Python error pending and read_items answers false; the entry then returns its failure
// value and the module raises that error. Other failures raise a managed exception.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "brevon_abi.hpp"
#include "callback_tables.hpp"
#include "generic.hpp"
#include "generic_entries.hpp"
#include "generic_slots.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "standin/sequence_objects.hpp"

namespace si::generic_adapters {

using PyObj = brevon_abi::PyObj;

// Whether the argument stands for None (kind 0 or 1 with a null handle, or no argument at all).
bool is_null_collection(const VariantArg* source);

// The length of a Python list or sequence through the module's static callbacks; negative with the
// Python error pending (or a managed exception raised).
int32_t python_length(PyObj* object, bool sequence);

// Releases a reference through the module's object API (null ignored).
void release_python(PyObj* object);

// A reference that a reader holds (an item's keep reference, an iterator), released when the reader
// is done with it, also when an allocation fails while it is held.
class HeldPython {
public:
    HeldPython() = default;
    explicit HeldPython(PyObj* object) noexcept : object_(object) {}
    HeldPython(const HeldPython&) = delete;
    HeldPython& operator=(const HeldPython&) = delete;
    ~HeldPython() { release_python(object_); }
    PyObj* get() const noexcept { return object_; }
    // The slot a callback leaves a new reference in (the one held before is released first).
    PyObj** slot() noexcept {
        release_python(std::exchange(object_, nullptr));
        return &object_;
    }

private:
    PyObj* object_ = nullptr;
};

// ArgumentException for a collection kind the stand-in does not read.
void raise_bad_kind(int32_t kind);

// A new reference to the iterator of a Python iterable through the module's get-iterator callback;
// null with the Python error pending (or a managed exception raised).
PyObj* python_iterator(PyObj* iterable);

// OverflowException for an iteration that yields more items than a managed array can hold.
void raise_too_many_items();

// The element type of the stand-in's Object collections that are generic enumerables
// (List<Int32>: "System.Int32"; List<Object> and Object[]: "System.Object"); null for the others.
const char* generic_element_type(CollectionKind kind);

// The module's buffer callbacks (view storage for byte[] readers), or null after raising.
const PyBufferCallbacks* buffer_callbacks();
// InvalidOperationException for a buffer callback table that reports no view size.
void raise_bad_view();

template <class Base>
constexpr bool reads_into_view() {
    if constexpr (requires { Base::kReadsIntoView; }) {
        return Base::kReadsIntoView;
    } else {
        return false;
    }
}

// Whether a managed object is an enumerable of the element: a sequence of it holding items of the
// C++ type named `kind`, or one of the stand-in's collections of the same element type.
bool is_enumerable_of(Object* object, const char* kind, const Element& element);

// ---- The readers, compiled once per form base --------------------------------------------------
// Base: a form base (generic_forms.hpp); the element comes at run time. The same readers for a
// module's form (read_items<Form>, ...) follow at the end of this file.

namespace detail {

// One item through a record-writing reader: the callback's status, the item taken on 0.
template <class Base>
int32_t read_record(const Element& element, const void* table, PyObj* source, bool sequence,
                    int32_t index, typename Base::Item* item, bool* taken) {
    using Record = typename Base::Record;
    Record record{};
    HeldPython keep;
    const int32_t status =
        sequence ? static_cast<const generic_callbacks::SequenceTable<Record>*>(table)->get_item(
                       source, index, keep.slot(), &record)
                 : static_cast<const generic_callbacks::ListTable<Record>*>(table)->get_item(
                       source, index, &record);
    if (status == 0) *taken = Base::take(record, item, element.type);
    return status;
}

// One item through a byte[] reader, whose view lives in storage of the size the module reports
// and is released once the bytes are copied.
template <class Base>
int32_t read_view(const Element& element, const void* table, PyObj* source, bool sequence,
                  int32_t index, typename Base::Item* item, bool* taken) {
    const PyBufferCallbacks* buffers = buffer_callbacks();
    if (buffers == nullptr) return -3;
    std::vector<unsigned char> view(buffers->sizeof_buffer() > 0 ? buffers->sizeof_buffer() : 0);
    if (view.empty()) {
        raise_bad_view();
        return -3;
    }
    buffers->create_buffer(view.data());
    PyBytesArg record{0, -1, nullptr};
    HeldPython keep;
    // The view is released before the keep reference (the reverse order of the declarations), also
    // when the copy of the bytes runs out of memory.
    struct HeldView {
        const PyBufferCallbacks* buffers;
        std::vector<unsigned char>& view;
        const PyBytesArg& record;
        ~HeldView() {
            if (record.held != 0) buffers->release_buffer(view.data());
        }
    } held_view{buffers, view, record};
    const int32_t status =
        sequence ? static_cast<const generic_callbacks::BytesSequenceTable*>(table)->get_item(
                       source, index, keep.slot(), view.data(), &record)
                 : static_cast<const generic_callbacks::BytesListTable*>(table)->get_item(
                       source, index, view.data(), &record);
    if (status == 0) *taken = Base::take(record, item, element.type);
    return status;
}

}  // namespace detail

// The first `count` items of a Python list (kind 2) or other sequence (kind 3) through the
// element's callbacks. *status is the last callback's answer (0 when all were read; -3 when no
// callback could be called, a managed exception raised); false on any failure.
template <class Base>
bool read_python_items(const Element& element, PyObj* source, bool sequence, int32_t count,
                       std::vector<typename Base::Item>* items, int32_t* status) {
    *status = -3;
    const void* table = callback_table(element.id, sequence ? Family::sequence : Family::list);
    if (table == nullptr) return false;
    // A length is the sequence's own word: reserve for a modest one only, grow for the rest.
    constexpr int32_t kReserveAtMost = 4096;
    items->reserve(items->size() + static_cast<std::size_t>(std::clamp(count, 0, kReserveAtMost)));
    for (int32_t index = 0; index < count; ++index) {
        typename Base::Item item{};
        bool taken = false;
        if constexpr (reads_into_view<Base>()) {
            *status = detail::read_view<Base>(element, table, source, sequence, index, &item, &taken);
        } else {
            *status = detail::read_record<Base>(element, table, source, sequence, index, &item, &taken);
        }
        if (*status != 0 || !taken) return false;
        items->push_back(std::move(item));
    }
    *status = 0;
    return true;
}

// The values of one of the stand-in's Object collections, where the form can take them.
template <class Base>
bool read_collection_values(const Element& element, const EnumerableObject& collection,
                            std::vector<typename Base::Item>* items) {
    if constexpr (requires(typename Base::Item item) {
                      Base::from_value(ManagedValue{}, &item, "");
                  }) {
        for (const ManagedValue& value : collection.values()) {
            typename Base::Item item{};
            if (!Base::from_value(value, &item, element.type)) return false;
            items->push_back(std::move(item));
        }
        return true;
    } else {
        raise_invalid_cast(collection, (std::string(element.type) + "[]").c_str());
        return false;
    }
}

// The items of a managed collection behind a handle: an array or List of the element, or an Object
// collection.
template <class Base>
bool read_managed_items(const Element& element, void* handle, std::vector<typename Base::Item>* items) {
    const Ref<> object = interop::resolve(handle);
    if (!object) return false;
    if (const auto* array = sequence_of<typename Base::Item, Sequence::any>(object.get(), element)) {
        items->insert(items->end(), array->items.begin(), array->items.end());
        return true;
    }
    if (const auto* collection = facet_cast<EnumerableObject>(object.get())) {
        return read_collection_values<Base>(element, *collection, items);
    }
    raise_invalid_cast(*object, (std::string(element.type) + "[]").c_str());
    return false;
}

// The items of a collection argument into *items (replaced): None and managed collections alike
// for every parameter kind; a lent Python object through `python(kind, object)`.
template <class Base, class PythonReader>
bool read_argument(const Element& element, const VariantArg* source,
                   std::vector<typename Base::Item>* items, PythonReader python) {
    items->clear();
    if (is_null_collection(source)) return true;
    if (source->kind == 0 || source->kind == 1) {
        return read_managed_items<Base>(element, source->value, items);
    }
    return python(source->kind, static_cast<PyObj*>(source->value));
}

// The items of a collection argument (see the top of this file); *items is replaced.
template <class Base>
bool read_items(const Element& element, const VariantArg* source,
                std::vector<typename Base::Item>* items) {
    return read_argument<Base>(element, source, items, [&element, items](int32_t kind, PyObj* object) {
        if (kind != 2 && kind != 3) {
            raise_bad_kind(kind);
            return false;
        }
        const bool sequence = kind == 3;
        const int32_t count = python_length(object, sequence);
        int32_t status = 0;
        return count >= 0 && read_python_items<Base>(element, object, sequence, count, items, &status);
    });
}

// The number of items that a collection argument holds, found before any is read (for a caller
// that refuses a collection by its length first): a managed array's or collection's size, a
// Python list's or sequence's length (negative with its error pending); 0 for None and for what
// read_items refuses anyway.
template <class Base>
int64_t offered_count(const Element& element, const VariantArg* source) {
    if (is_null_collection(source)) return 0;
    if (source->kind == 2 || source->kind == 3) {
        return python_length(static_cast<PyObj*>(source->value), source->kind == 3);
    }
    if (source->kind != 0 && source->kind != 1) return 0;
    const Ref<> object = interop::resolve(source->value);
    if (!object) return -1;
    if (const auto* array = sequence_of<typename Base::Item, Sequence::any>(object.get(), element)) {
        return static_cast<int64_t>(array->items.size());
    }
    const auto* collection = facet_cast<EnumerableObject>(object.get());
    return collection != nullptr ? static_cast<int64_t>(collection->values().size()) : 0;
}

// ---- Enumerable arguments ----------------------------------------------------------------------

// The items of a Python iterable: its iterator from the module's get-iterator callback, then item
// after item through the element's iterator callbacks until one answers 1 (exhausted) or 2 (failed,
// its error pending). Each item's keep reference is released once its record was read, and the
// iterator at the end, through the module's object API.
template <class Base>
bool read_python_iterable(const Element& element, PyObj* iterable,
                          std::vector<typename Base::Item>* items) {
    static_assert(!reads_into_view<Base>(), "byte[] items are not read from Python iterators");
    using Record = typename Base::Record;
    const auto* table = static_cast<const generic_callbacks::IteratorTable<Record>*>(
        callback_table(element.id, Family::iterator));
    if (table == nullptr) return false;
    const HeldPython iterator(python_iterator(iterable));
    if (iterator.get() == nullptr) return false;
    bool read = true;
    for (;;) {
        // A managed array holds at most the largest Int32 of items.
        if (items->size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
            raise_too_many_items();
            read = false;
            break;
        }
        Record record{};
        HeldPython keep;
        const int32_t status = table->iter_next(iterator.get(), keep.slot(), &record);
        if (status == 1) break;
        if (status != 0) {
            read = false;
            break;
        }
        typename Base::Item item{};
        const bool taken = Base::take(record, &item, element.type);
        if (!taken) {
            read = false;
            break;
        }
        items->push_back(std::move(item));
    }
    return read;
}

// The items of an enumerable argument (a VariantArg of an enumerable converter); *items is replaced:
//   kind 0 (or 1) and a null handle: None, no items (callers that must tell None from empty test
//            is_null_collection first);
//   kind 0 (or 1) and a handle: the items of an array of the form or of one of the stand-in's
//            collections of the element type (is_enumerable_of);
//   kind 2: a Python iterable, read through the element's iterator callbacks.
// Failures as for read_items.
template <class Base>
bool read_enumerable(const Element& element, const VariantArg* source,
                     std::vector<typename Base::Item>* items) {
    return read_argument<Base>(element, source, items, [&element, items](int32_t kind, PyObj* object) {
        if (kind != 2) {
            raise_bad_kind(kind);
            return false;
        }
        return read_python_iterable<Base>(element, object, items);
    });
}

// A new array of the element holding the argument's items, as a new handle; null for None, and
// null after a failure (its error pending or raised).
template <class Base>
void* echo_array(const Element& element, const VariantArg* source) {
    if (is_null_collection(source)) return nullptr;
    std::vector<typename Base::Item> items;
    if (!read_items<Base>(element, source, &items)) return nullptr;
    return new_sequence(element, std::move(items));
}

// ---- The readers of a module's form --------------------------------------------------------------
// Form: a form of generic_forms.hpp with the instantiation's kId and kElementType.

template <class Form>
bool read_python_items(PyObj* source, bool sequence, int32_t count,
                       std::vector<typename Form::Item>* items, int32_t* status) {
    return read_python_items<typename Form::Base>(kElementOf<Form>, source, sequence, count, items,
                                                  status);
}

template <class Form>
bool read_items(const VariantArg* source, std::vector<typename Form::Item>* items) {
    return read_items<typename Form::Base>(kElementOf<Form>, source, items);
}

template <class Form>
int64_t offered_count(const VariantArg* source) {
    return offered_count<typename Form::Base>(kElementOf<Form>, source);
}

template <class Form>
bool is_enumerable_of(Object* object) {
    return is_enumerable_of(object, item_kind<typename Form::Item>(), kElementOf<Form>);
}

template <class Form>
bool read_python_iterable(PyObj* iterable, std::vector<typename Form::Item>* items) {
    return read_python_iterable<typename Form::Base>(kElementOf<Form>, iterable, items);
}

template <class Form>
bool read_enumerable(const VariantArg* source, std::vector<typename Form::Item>* items) {
    return read_enumerable<typename Form::Base>(kElementOf<Form>, source, items);
}

template <class Form>
void* echo_array(const VariantArg* source) {
    return echo_array<typename Form::Base>(kElementOf<Form>, source);
}

// A property of an array type set from an argument, as a generated setter keeps it: a new array of
// the form holding the argument's items (None clears the property); nothing is stored after a
// failure (its error pending or raised).
template <class Form>
void set_array_property(void* handle, const char* property, const VariantArg* source) {
    if (is_null_collection(source)) {
        si::generic::set_object(handle, property, nullptr);
        return;
    }
    const si::interop::OwnedHandle array(echo_array<Form>(source));
    if (array.get() == nullptr) return;
    si::generic::set_object(handle, property, array.get());
}

}  // namespace si::generic_adapters
