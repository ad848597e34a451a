// The per-element callbacks through which managed code reads, and in the full forms changes and
// searches, a Python list, sequence or iterator passed where a managed generic collection is
// expected (kinds 2 and 3 of the collection converters). Written once over an element form
// (generic_elements.hpp): the readers convert a Python item with the form's `read`, the writing and
// searching callbacks turn the managed value into a Python object with `value_to_python` and hand
// it to the element-independent list and sequence operations (generic_item_operations.hpp and the
// searches shared with the object tables, callback_support.hpp).
//
//     ElementCallbacks<Element>::kListTable          read-only list table (get_item)
//                               kFullListTable       get_item, set_item, add, insert, remove,
//                                                    contains, index_of
//                               kSequenceTable       read-only sequence table (get_item)
//                               kFullSequenceTable   get_item, contains, index_of
//                               kIteratorTable       iter_next
//
// A table is instantiated only where a module lists it in its generic table.
#pragma once

#include <type_traits>
#include <utility>

#include "callback_guard.hpp"
#include "callback_support.hpp"
#include "generic_entries.hpp"
#include "generic_item_operations.hpp"
#include "python.hpp"

namespace generic_kinds {

template <class Element, class = void>
struct ReadsIntoView : std::false_type {};
template <class Element>
struct ReadsIntoView<Element, std::void_t<decltype(Element::kReadsIntoView)>>
    : std::bool_constant<Element::kReadsIntoView> {};

// Readers of an element that converts into a record of its own.
template <class Element>
struct RecordReaders {
    using Record = typename Element::Record;

    // A list item is borrowed: the index is not wrapped, so a negative one is out of range.
    static int32_t list_get_item(PyObject* list, int32_t index, Record* out) {
        PyObject* item = gn_list_item(list, index, out);
        if (item == nullptr) return gn_item_failure();
        return Element::read(item, out) == 1 ? 0 : -1;
    }

    // A sequence item (a negative index counts from the end) passes to the caller through *keep
    // once converted, since the record may point into it.
    static int32_t sequence_get_item(PyObject* sequence, int32_t index, PyObject** keep,
                                     Record* out) {
        PyObject* item = gn_sequence_item(sequence, index, keep, out);
        if (item == nullptr) return gn_item_failure();
        if (Element::read(item, out) != 1) {
            Py_DECREF(item);
            return -1;
        }
        *keep = item;
        return 0;
    }

    // 0 an item (handed over through *keep), 1 exhausted, 2 failure.
    static int32_t iter_next(PyObject* iterator, PyObject** keep, Record* out) {
        PyObject* item = gn_iterator_item(iterator, keep, out);
        if (item == nullptr) return PyErr_Occurred() ? 2 : 1;
        if (Element::read(item, out) != 1) {
            Py_DECREF(item);
            return 2;
        }
        *keep = item;
        return 0;
    }

    // Every entry is guarded (callback_guard.hpp).
    static inline const generic_callbacks::ListTable<Record> kListTable = {
        PyShGuarded<list_get_item, PyShFails<-1>>};
    static inline const generic_callbacks::SequenceTable<Record> kSequenceTable = {
        PyShGuarded<sequence_get_item, PyShFails<-1>>};
    static inline const generic_callbacks::IteratorTable<Record> kIteratorTable = {
        PyShGuarded<iter_next, PyShFails<2>>};
};

// Readers of byte[]: the item is lent through a buffer view in the managed side's storage.
template <class Element>
struct ViewReaders {
    static int32_t list_get_item(PyObject* list, int32_t index, void* view, PyBytesArg* out) {
        PyObject* item = gn_list_item(list, index, out);
        if (item == nullptr) return gn_item_failure();
        return gn_read_bytes(item, view, out) == 1 ? 0 : -1;
    }
    static int32_t sequence_get_item(PyObject* sequence, int32_t index, PyObject** keep,
                                     void* view, PyBytesArg* out) {
        PyObject* item = gn_sequence_item(sequence, index, keep, out);
        if (item == nullptr) return gn_item_failure();
        if (gn_read_bytes(item, view, out) != 1) {
            Py_DECREF(item);
            return -1;
        }
        *keep = item;
        return 0;
    }

    static inline const generic_callbacks::BytesListTable kListTable = {
        PyShGuarded<list_get_item, PyShFails<-1>>};
    static inline const generic_callbacks::BytesSequenceTable kSequenceTable = {
        PyShGuarded<sequence_get_item, PyShFails<-1>>};
};

template <class Element>
using Readers =
    std::conditional_t<ReadsIntoView<Element>::value, ViewReaders<Element>, RecordReaders<Element>>;

template <class Element>
struct ElementCallbacks : Readers<Element> {
    using Record = typename Element::Record;
    using Value = typename Element::Value;
    using Readers<Element>::list_get_item;
    using Readers<Element>::sequence_get_item;

    // Each converts the managed value first; a value that cannot become a Python object fails the
    // callback with the conversion's error (-2 for the searches by index, else -1).
    static int32_t list_set_item(PyObject* list, int32_t index, Value value) {
        return gn_list_set_item(list, index, Element::value_to_python(value));
    }
    static int32_t list_add(PyObject* list, Value value) {
        return gn_list_add(list, Element::value_to_python(value));
    }
    static int32_t list_insert(PyObject* list, int32_t index, Value value) {
        return gn_list_insert(list, index, Element::value_to_python(value));
    }
    static int32_t list_remove(PyObject* list, Value value) {
        return gn_list_remove(list, Element::value_to_python(value));
    }
    static int32_t list_contains(PyObject* list, Value value) {
        return fn_clbk_list_contains(list, Element::value_to_python(value));
    }
    static int32_t list_index_of(PyObject* list, Value value) {
        return fn_clbk_list_index_of(list, Element::value_to_python(value));
    }
    static int32_t sequence_contains(PyObject* sequence, Value value) {
        return fn_clbk_sequence_contains(sequence, Element::value_to_python(value));
    }
    static int32_t sequence_index_of(PyObject* sequence, Value value) {
        return fn_clbk_sequence_index_of(sequence, Element::value_to_python(value));
    }

    // What a writing or searching callback that fails at once gives back of the managed value it
    // takes over, as the element's discard does: a Python object it is handed, a handle; a number
    // or a record holds nothing.
    static void release_value(Value value) {
        if constexpr (std::is_same_v<Value, PyObject*>) {
            Py_XDECREF(value);
        } else if constexpr (std::is_same_v<Value, void*>) {
            pysh_release_handle(value);
        } else if constexpr (std::is_same_v<Value, PyObjectOutArg*>) {
            if (value != nullptr) pysh_release_handle(std::exchange(value->handle, nullptr));
        }
    }
    template <int32_t Failure, std::size_t ValueArg>
    using Releasing = PyShFailsReleasing<Failure, ValueArg, release_value>;

    // Every entry is guarded (callback_guard.hpp).
    static inline const generic_callbacks::FullListTable<Record, Value> kFullListTable = {
        PyShGuarded<list_get_item, PyShFails<-1>>,
        PyShGuarded<list_set_item, Releasing<-1, 2>>,
        PyShGuarded<list_add, Releasing<-1, 1>>,
        PyShGuarded<list_insert, Releasing<-1, 2>>,
        PyShGuarded<list_remove, Releasing<-1, 1>>,
        PyShGuarded<list_contains, Releasing<-1, 1>>,
        PyShGuarded<list_index_of, Releasing<-2, 1>>,
    };
    static inline const generic_callbacks::FullSequenceTable<Record, Value> kFullSequenceTable = {
        PyShGuarded<sequence_get_item, PyShFails<-1>>,
        PyShGuarded<sequence_contains, Releasing<-1, 1>>,
        PyShGuarded<sequence_index_of, Releasing<-2, 1>>};
};

}  // namespace generic_kinds
