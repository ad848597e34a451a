// The list-algorithm core: the Python list protocol over a managed collection (length, item and
// slice access, slice assignment and deletion, membership, count, search, concatenation,
// repetition, their in-place forms, extend, append, insert, remove, pop, clear, sort, reverse,
// copy), written once for every collection kind. A kind instantiates
//
//     list_core::ListCore<Element, Host, Policy>
//
// and takes the static functions it needs for its slots and methods; functions it does not take
// are never instantiated, so a host need only offer the entries its kind uses.
//
// Element: how one element crosses.
//     class In;                                   what a host entry takes for a value: filled by
//                                                 convert, it keeps alive whatever it lends (the
//                                                 Python object, a buffer view, an interim object)
//                                                 until it is destroyed after the call
//     static bool convert(PyObject*, In&);        false with the converter's error
//     using Out = ...;                            what a host entry hands back, value-initialised
//     static PyObject* to_python(Out&);           a new reference (taking over what Out holds), or
//                                                 NULL with an error
//     static void discard(Out&);                  releases what an unconverted Out holds
//     static In in_for(self); static Out out_for(self);  optional: a fresh In or Out for a call on
//                                                 `self`, where the element's table depends on the
//                                                 object (the generic kinds' erased element,
//                                                 generic/erased_elements.hpp); else In{} and Out{}
//
// Host: the managed entries of the kind's host(s), as static functions of the wrapper (whose
// handle they pass on). After every call the core tests for a pending Python error, so entries
// whose result nobody relies on answer nothing.
//     int32_t length(self);                                 SqLength
//     int32_t get_item(self, int32_t, Out*);                SqGetItem: 0, 2, else failure
//     void    get_item_nocheck(self, int32_t, Out*);        SqGetItemNoCheck
//     int32_t set_item(self, int32_t, In&);                 SqSetItem: 0, 2, else failure
//     void    set_item_nocheck(self, int32_t, In&);         SqSetItemNoCheck / SqSetItemNoChek
//     void    add(self, In&);  void insert(self, int32_t, In&);
//     int32_t remove(self, In&);                            non-zero: removed
//     int32_t remove_at(self, int32_t);                     0, 2, else failure
//     int32_t pop(self, int32_t has_index, int32_t, Out*);  0, 1 empty, 2, else failure
//     void    clear(self);
//     int32_t inplace_concat(self, const VariantArg*);      1: done as a whole
//     void    inplace_repeat(self, int32_t count);
//     int32_t set_items(self, const VariantArg*, int32_t start, int32_t count, int32_t step);
//     void    remove_items(self, int32_t start, int32_t count, int32_t step);
//     void    reverse(self);  void sort(self, int32_t reverse);
//     int32_t index_by(self, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
//                      In&);
//     int32_t count_of(self, In&);  int32_t contains(self, In&);
//     void    ensure_capacity(self, int32_t count);
//
// Policy: where the kinds differ.
//     static constexpr OwnItems own_items;        by index (lists, arrays) or by the wrapper's own
//                                                 enumeration (collections)
//     static constexpr bool removable;            false: every deletion raises "elements removing
//                                                 not supported" (arrays)
//     static constexpr bool unit_step_from_lowest;  slice deletion with step -1 passes the lowest
//                                                 index of the run (array lists, generic lists)
//                                                 rather than the highest (lists)
//     static constexpr bool ensure_capacity;      extend reserves room before a sized run
//     static constexpr bool reads_for_empty_repetition;  a repetition by 0 or less still reads
//                                                 every own item (the 3D module's generic kinds)
// A kind that differs somewhere else adds a member here and an `if constexpr` at that place.
//
// The interop wrappers' instantiations are in interop_list_kinds.hpp; the generic kinds
// instantiate the core once per policy over an erased element and host (generic/generic_cores.cpp),
// and each element gives its tables: how its values cross and a host adapter over its
// PyHost_gn_<Kind>_<E> (generic/erased_elements.hpp).
//
// Integers cross as 32-bit: a position beyond that range is out of range (IndexError) without a
// managed call, except where Python's list clamps (insert, index bounds), where it is clamped; a
// count beyond it raises OverflowError; list sizes are checked before they are multiplied or
// added (MemoryError). A negative length or count from either side without an error pending is
// SystemError, never a size. A list or tuple read in place is checked for size changes before each
// read, since converting an item can run Python code.
#pragma once

#include "argument_counts.hpp"
#include "list_reading.hpp"

namespace list_core {

template <class Element, class Host, class Policy>
struct ListCore : ListReading<Element, Host, Policy> {
    using Reading = ListReading<Element, Host, Policy>;
    using In = typename Element::In;
    using Out = typename Element::Out;
    using Reading::new_in;
    using Reading::new_out;
    using Reading::read_length;

    // ---- Item assignment and deletion -----------------------------------------------------------

    // x[i] = v and del x[i] at a position the interpreter or the key gave. The value is converted
    // before the position is looked at.
    static int sq_ass_item(PyObject* self, Py_ssize_t index, PyObject* value) {
        if (value == nullptr) {
            if constexpr (!Policy::removable) {
                return removing_not_supported();
            } else {
                if (!fits_int32(index)) return index_out_of_range_status();
                return item_status(Host::remove_at(self, static_cast<int32_t>(index)), "RemoveAt");
            }
        }
        In in = new_in(self);
        if (!Element::convert(value, in)) return -1;
        if (!fits_int32(index)) return index_out_of_range_status();
        return item_status(Host::set_item(self, static_cast<int32_t>(index), in), "SqSetItem");
    }

    // x[key] = v and del x[key]: the length is read first, for every key.
    static int mp_ass_subscript(PyObject* self, PyObject* key, PyObject* value) {
        const Py_ssize_t length = read_length(self);
        if (length < 0) return -1;
        if (PyIndex_Check(key)) {
            Py_ssize_t index = 0;
            if (!read_key_index(key, length, &index)) return -1;
            return sq_ass_item(self, index, value);
        }
        if (!PySlice_Check(key)) return bad_key_status(key);
        Slice slice{};
        if (!read_slice(key, length, &slice)) return -1;
        if (value != nullptr) return assign_slice(self, slice, value);
        if constexpr (!Policy::removable) {
            return removing_not_supported();
        } else {
            return delete_slice(self, slice);
        }
    }

    // ---- Growing and shrinking ------------------------------------------------------------------

    static PyObject* append(PyObject* self, PyObject* value) {
        if (!add_one(self, value)) return nullptr;
        Py_RETURN_NONE;
    }

    // insert(index, value): the index passed as given, clamped into the 32-bit range.
    static PyObject* insert(PyObject* self, PyObject* args) {
        Py_ssize_t index = 0;
        In in = new_in(self);
        if (!PyArg_ParseTuple(args, "nO&", &index, Reading::parse_value, &in))
            return nullptr;
        Host::insert(self, clamp_int32(index), in);
        return none_unless_error();
    }

    // extend(iterable): a wrapper is first offered whole to the managed side; then an exact list or
    // tuple is read in place, another sized sequence by index and anything iterable through its
    // iterator, each item converted and added.
    static PyObject* extend(PyObject* self, PyObject* source) {
        VariantArg whole{0, nullptr};
        if (whole_source(source, &whole)) {
            const int32_t done = Host::inplace_concat(self, &whole);
            if (PyErr_Occurred()) return nullptr;
            if (done == 1) Py_RETURN_NONE;
        }
        if (is_exact_list_or_tuple(source)) return extend_fast(self, source);
        if (is_sized_sequence(source)) return extend_sequence(self, source);
        if (!PyShlObject_HasIter(source)) return not_iterable_or_sequence();
        PyObject* iterator = PyObject_GetIter(source);
        if (iterator == nullptr) return no_iterator();
        while (PyObject* item = PyIter_Next(iterator)) {
            const bool added = add_one(self, item);
            Py_DECREF(item);
            if (!added) break;
        }
        Py_DECREF(iterator);
        return none_unless_error();
    }

    static PyObject* remove(PyObject* self, PyObject* value) {
        In in = new_in(self);
        if (!Element::convert(value, in)) return nullptr;
        const int32_t removed = Host::remove(self, in);
        if (PyErr_Occurred()) return nullptr;
        if (removed == 0) {
            PyErr_SetString(PyExc_ValueError, "list.remove(x): x not in list");
            return nullptr;
        }
        Py_RETURN_NONE;
    }

    // pop([index]): the number of arguments is the index-given flag; None leaves the index at 0.
    static PyObject* pop(PyObject* self, PyObject* args) {
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        if (fn_check_args_count_out_of_range(given, "pop", 0, 1)) return nullptr;
        Py_ssize_t index = 0;
        if (given == 1 && fn_conv_py_optional_to_ssize_t(args, &index) != 1) return nullptr;
        if (!fits_int32(index)) {
            PyErr_SetString(PyExc_IndexError, "pop index out of range");
            return nullptr;
        }
        Out out = new_out(self);
        const int32_t status =
            Host::pop(self, static_cast<int32_t>(given), static_cast<int32_t>(index), &out);
        if (status == 0 && !PyErr_Occurred()) return Element::to_python(out);
        Element::discard(out);
        if (!PyErr_Occurred() && (status == 1 || status == 2)) {
            PyErr_SetString(PyExc_IndexError,
                            status == 1 ? "pop from empty list" : "pop index out of range");
            return nullptr;
        }
        ensure_error("Pop", status);
        return nullptr;
    }

    static PyObject* clear(PyObject* self, PyObject*) {
        Host::clear(self);
        return none_unless_error();
    }

    // x += other: extend, then the wrapper itself.
    static PyObject* sq_inplace_concat(PyObject* self, PyObject* other) {
        PyObject* done = extend(self, other);
        if (done == nullptr) return nullptr;
        Py_DECREF(done);
        return Py_NewRef(self);
    }

    // x *= n: the managed side repeats the list (and empties it for a count of 0 or less, as
    // Python's list does). A count above the 32-bit range raises OverflowError; one below it is
    // passed as the lowest 32-bit count, which means the same.
    static PyObject* sq_inplace_repeat(PyObject* self, Py_ssize_t count) {
        int32_t count32 = 0;
        if (count < INT32_MIN) {
            count32 = INT32_MIN;
        } else if (!count_to_int32(count, &count32)) {
            return nullptr;
        }
        Host::inplace_repeat(self, count32);
        if (PyErr_Occurred()) return nullptr;
        return Py_NewRef(self);
    }

    // ---- Reordering -----------------------------------------------------------------------------

    // sort(key=None, reverse=False): a key other than None is refused before any managed call.
    static PyObject* sort(PyObject* self, PyObject* args, PyObject* kwargs) {
        static const char* keywords[] = {"key", "reverse", nullptr};
        PyObject* key = Py_None;
        int reverse = 0;
        if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|Op", const_cast<char**>(keywords),
                                         &key, &reverse)) {
            return nullptr;
        }
        if (key != Py_None) {
            PyErr_SetString(PyExc_ValueError, "custom sorting key is not supported");
            return nullptr;
        }
        Host::sort(self, reverse != 0 ? 1 : 0);
        return none_unless_error();
    }

    static PyObject* reverse(PyObject* self, PyObject*) {
        Host::reverse(self);
        return none_unless_error();
    }

private:
    static PyObject* none_unless_error() {
        if (PyErr_Occurred()) return nullptr;
        Py_RETURN_NONE;
    }

    // The outcome of an item entry: 0; IndexError for 2; -1 with the entry's error otherwise.
    static int item_status(int32_t status, const char* entry) {
        if (status == 0 && !PyErr_Occurred()) return 0;
        if (status == 2 && !PyErr_Occurred()) return index_out_of_range_status();
        ensure_error(entry, status);
        return -1;
    }

    // Converts one value and adds it; false with the error.
    static bool add_one(PyObject* self, PyObject* value) {
        In in = new_in(self);
        if (!Element::convert(value, in)) return false;
        Host::add(self, in);
        return !PyErr_Occurred();
    }

    // Converts one value and stores it at a slice position; false with the error.
    static bool store_one(PyObject* self, int32_t position, PyObject* value) {
        In in = new_in(self);
        if (!Element::convert(value, in)) return false;
        Host::set_item_nocheck(self, position, in);
        return !PyErr_Occurred();
    }

    // Room for `count` more items, where the kind asks for it; false with the error.
    static bool reserve(PyObject* self, Py_ssize_t count) {
        if constexpr (Policy::ensure_capacity) {
            int32_t count32 = 0;
            if (!count_to_int32(count, &count32)) return false;
            Host::ensure_capacity(self, count32);
            return !PyErr_Occurred();
        } else {
            return true;
        }
    }

    static PyObject* extend_fast(PyObject* self, PyObject* source) {
        PyObject* items = PySequence_Fast(source, "argument must be iterable");
        if (items == nullptr) return nullptr;
        const Py_ssize_t size = PySequence_Fast_GET_SIZE(items);
        bool done = reserve(self, size);
        for (Py_ssize_t k = 0; done && k < size; ++k) {
            done = !source_changed_size(items, size) &&
                   add_one(self, PySequence_Fast_GET_ITEM(items, k));
        }
        Py_DECREF(items);
        return done ? Py_NewRef(Py_None) : nullptr;
    }

    static PyObject* extend_sequence(PyObject* self, PyObject* source) {
        const Py_ssize_t size = python_size(PySequence_Size(source));
        if (size < 0 || !reserve(self, size)) return nullptr;
        for (Py_ssize_t k = 0; k < size; ++k) {
            PyObject* item = PySequence_GetItem(source, k);
            if (item == nullptr) return nullptr;
            const bool added = add_one(self, item);
            Py_DECREF(item);
            if (!added) return nullptr;
        }
        Py_RETURN_NONE;
    }

    // x[slice] = v: v must have exactly as many items as the slice selects, whatever the step.
    static int assign_slice(PyObject* self, const Slice& slice, PyObject* value) {
        if (is_exact_list_or_tuple(value)) {
            PyObject* items = PySequence_Fast(value, "must assign iterable to extended slice");
            if (items == nullptr) return -1;
            const Py_ssize_t size = PySequence_Fast_GET_SIZE(items);
            bool done = size == slice.count || slice_size_mismatch(size, slice.count) == 0;
            for (Py_ssize_t k = 0; done && k < slice.count; ++k) {
                done = !source_changed_size(items, size) &&
                       store_one(self, slice.at(k), PySequence_Fast_GET_ITEM(items, k));
            }
            Py_DECREF(items);
            return done ? 0 : -1;
        }
        if (!is_sized_sequence(value)) return cannot_assign();
        const Py_ssize_t size = python_size(PySequence_Size(value));
        if (size < 0) return -1;
        if (size != slice.count) return slice_size_mismatch(size, slice.count);
        VariantArg whole{0, nullptr};
        if (whole_source(value, &whole)) {
            const int32_t done = Host::set_items(self, &whole, slice.at(0),
                                                 static_cast<int32_t>(slice.count), slice.step32());
            if (PyErr_Occurred()) return -1;
            if (done == 1) return 0;
        }
        for (Py_ssize_t k = 0; k < slice.count; ++k) {
            PyObject* item = PySequence_GetItem(value, k);
            if (item == nullptr) return -1;
            const bool stored = store_one(self, slice.at(k), item);
            Py_DECREF(item);
            if (!stored) return -1;
        }
        return 0;
    }

    // del x[slice]: the run is described from its top downwards (a negative step), with the start
    // the kind's policy names for a step of -1, never below 0.
    static int delete_slice(PyObject* self, const Slice& slice) {
        Py_ssize_t start = slice.start;
        Py_ssize_t step = slice.step;
        if (step > 0) {
            start += step * (slice.count - 1);
            step = -step;
        }
        if constexpr (Policy::unit_step_from_lowest) {
            if (step == -1) start -= slice.count - 1;
        }
        if (start < 0) start = 0;
        const Slice run{start, step, slice.count};
        Host::remove_items(self, static_cast<int32_t>(start), static_cast<int32_t>(slice.count),
                           run.step32());
        return PyErr_Occurred() ? -1 : 0;
    }
};

}  // namespace list_core
