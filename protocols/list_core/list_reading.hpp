// The reading half of the list-algorithm core: length, item and slice access, membership, count,
// search, concatenation, repetition and copy. See list_core.hpp for the three parameters.
#pragma once

#include "list_support.hpp"

namespace list_core {

// How a kind reads its own items for concatenation, repetition and copy.
enum class OwnItems {
    by_index,        // the host's unchecked getter, positions 0 .. length-1
    by_enumeration,  // the wrapper's own iteration, which must yield exactly `length` items
};

template <class Element, class Host, class Policy>
struct ListReading {
    using In = typename Element::In;
    using Out = typename Element::Out;

    // A fresh value for one call on `self`: a type-erased element finds its table through the
    // object's type (erased_elements.hpp); a typed one needs nothing.
    static In new_in(PyObject* self) {
        if constexpr (requires { Element::in_for(self); }) {
            return Element::in_for(self);
        } else {
            return In{};
        }
    }
    static Out new_out(PyObject* self) {
        if constexpr (requires { Element::out_for(self); }) {
            return Element::out_for(self);
        } else {
            return Out{};
        }
    }

    // ---- Length ---------------------------------------------------------------------------------

    // The length, read anew by every operation: -1 with the error pending.
    static Py_ssize_t read_length(PyObject* self) {
        const int32_t count = Host::length(self);
        if (PyErr_Occurred()) return -1;
        return managed_size(count, "SqLength");
    }

    static Py_ssize_t sq_length(PyObject* self) { return read_length(self); }

    // The read-only property `length`.
    static PyObject* length(PyObject* self, void*) {
        const Py_ssize_t count = read_length(self);
        return count < 0 ? nullptr : PyLong_FromSsize_t(count);
    }

    // ---- Items ----------------------------------------------------------------------------------

    // The item at a position the interpreter or the key gave: the host checks the range; a
    // position beyond the 32-bit range is out of range without a managed call.
    static PyObject* sq_item(PyObject* self, Py_ssize_t index) {
        if (!fits_int32(index)) return index_out_of_range();
        Out out = new_out(self);
        const int32_t status = Host::get_item(self, static_cast<int32_t>(index), &out);
        if (status == 0 && !PyErr_Occurred()) return Element::to_python(out);
        Element::discard(out);
        if (status == 2 && !PyErr_Occurred()) return index_out_of_range();
        ensure_error("SqGetItem", status);
        return nullptr;
    }

    // The item at a position computed from a length read before (no range check on either side
    // of the call; the managed side reports a stale one as its error).
    static PyObject* item_nocheck(PyObject* self, Py_ssize_t index) {
        Out out = new_out(self);
        Host::get_item_nocheck(self, static_cast<int32_t>(index), &out);
        if (!PyErr_Occurred()) return Element::to_python(out);
        Element::discard(out);
        return nullptr;
    }

    // a[i] and a[i:j:k]: the length is read first, for every key.
    static PyObject* mp_subscript(PyObject* self, PyObject* key) {
        const Py_ssize_t length = read_length(self);
        if (length < 0) return nullptr;
        if (PyIndex_Check(key)) {
            Py_ssize_t index = 0;
            if (!read_key_index(key, length, &index)) return nullptr;
            return sq_item(self, index);
        }
        if (!PySlice_Check(key)) return bad_key(key);
        Slice slice{};
        if (!read_slice(key, length, &slice)) return nullptr;
        PyObject* items = PyList_New(slice.count);
        if (items == nullptr) return nullptr;
        for (Py_ssize_t k = 0; k < slice.count; ++k) {
            PyObject* item = item_nocheck(self, slice.start + k * slice.step);
            if (item == nullptr) {
                Py_DECREF(items);
                return nullptr;
            }
            PyList_SET_ITEM(items, k, item);
        }
        return items;
    }

    // ---- Membership, count, search --------------------------------------------------------------

    // `in`: the value converted (its error propagates: membership raises rather than answering
    // false); 1, 0, or -1.
    static int sq_contains(PyObject* self, PyObject* value) {
        In in = new_in(self);
        if (!Element::convert(value, in)) return -1;
        const int32_t found = Host::contains(self, in);
        if (PyErr_Occurred()) return -1;
        return found != 0 ? 1 : 0;
    }

    static PyObject* contains(PyObject* self, PyObject* value) {
        const int found = sq_contains(self, value);
        return found < 0 ? nullptr : PyBool_FromLong(found);
    }

    static PyObject* count(PyObject* self, PyObject* value) {
        In in = new_in(self);
        if (!Element::convert(value, in)) return nullptr;
        const int32_t counted = Host::count_of(self, in);
        if (PyErr_Occurred()) return nullptr;
        const Py_ssize_t size = managed_size(counted, "CountOf");
        return size < 0 ? nullptr : PyLong_FromSsize_t(size);
    }

    // index(value[, start[, stop]]): positional only; the bounds are passed as given (the managed
    // side reads them as Python's list does), brought into the 32-bit range.
    static PyObject* index(PyObject* self, PyObject* args) {
        const Py_ssize_t given = PyTuple_GET_SIZE(args);
        In in = new_in(self);
        Py_ssize_t start = 0, stop = 0;
        if (!PyArg_ParseTuple(args, "O&|nn", parse_value, &in, &start, &stop)) return nullptr;
        const int32_t found = Host::index_by(self, given > 1 ? 1 : 0, clamp_int32(start),
                                             given > 2 ? 1 : 0, clamp_int32(stop), in);
        if (PyErr_Occurred()) return nullptr;
        if (found < 0) {
            PyErr_SetString(PyExc_ValueError, "value is not in list");
            return nullptr;
        }
        return PyLong_FromLong(found);
    }

    // The element converter in the "O&" form, into an In.
    static int parse_value(PyObject* value, void* in) {
        return Element::convert(value, *static_cast<In*>(in)) ? 1 : 0;
    }

    // ---- New lists ------------------------------------------------------------------------------

    // Walks the `length` own items, handing each (a new reference) to store(j, item); false with
    // the error pending. `store` takes the reference over.
    template <class Store>
    static bool walk_own(PyObject* self, Py_ssize_t length, Store store) {
        if constexpr (Policy::own_items == OwnItems::by_index) {
            for (Py_ssize_t j = 0; j < length; ++j) {
                PyObject* item = item_nocheck(self, j);
                if (item == nullptr) return false;
                store(j, item);
            }
            return true;
        } else {
            PyObject* iterator = PyObject_GetIter(self);
            if (iterator == nullptr) {
                if (!PyErr_Occurred()) {
                    PyErr_SetString(PyExc_ValueError,
                                    "the collection was modified during the operation");
                }
                return false;
            }
            Py_ssize_t j = 0;
            bool more = false;  // than the collection counted
            while (PyObject* item = PyIter_Next(iterator)) {
                if (j == length) {
                    Py_DECREF(item);
                    more = true;
                    break;
                }
                store(j++, item);
            }
            Py_DECREF(iterator);
            if (PyErr_Occurred()) return false;
            if (more || j != length) {
                not_iterable_or_sequence();
                return false;
            }
            return true;
        }
    }

    // a + other: a new list of the own items followed by other's items (unconverted).
    static PyObject* sq_concat(PyObject* self, PyObject* other) {
        const Py_ssize_t length = read_length(self);
        if (length < 0) return nullptr;
        if (is_exact_list_or_tuple(other)) return concat_fast(self, length, other);
        if (is_sized_sequence(other)) return concat_sequence(self, length, other);
        if (!PyShlObject_HasIter(other)) return not_iterable_or_sequence();
        PyObject* items = own_items_list(self, length, length);
        if (items == nullptr) return nullptr;
        PyObject* iterator = PyObject_GetIter(other);
        if (iterator == nullptr) {
            Py_DECREF(items);
            return no_iterator();
        }
        while (PyObject* item = PyIter_Next(iterator)) {
            const int appended = PyList_Append(items, item);
            Py_DECREF(item);
            if (appended < 0) break;
        }
        Py_DECREF(iterator);
        if (PyErr_Occurred()) {
            Py_DECREF(items);
            return nullptr;
        }
        return items;
    }

    // a * n and n * a: a new list of the own items `count` times, each item read and converted once
    // and shared by its copies. A count of 0 or less gives an empty list, without reading an item
    // unless the kind reads them all anyway.
    static PyObject* sq_repeat(PyObject* self, Py_ssize_t count) {
        const Py_ssize_t length = read_length(self);
        if (length < 0) return nullptr;
        if (count <= 0 && length > 0 && Policy::reads_for_empty_repetition) {
            if (!walk_own(self, length, [](Py_ssize_t, PyObject* item) { Py_DECREF(item); })) {
                return nullptr;
            }
        }
        if (count <= 0 || length == 0) return PyList_New(0);
        const Py_ssize_t size = repeated_size(length, count);
        if (size < 0) return nullptr;
        PyObject* items = PyList_New(size);
        if (items == nullptr) return nullptr;
        const bool walked = walk_own(self, length, [&](Py_ssize_t j, PyObject* item) {
            PyList_SET_ITEM(items, j, item);
            for (Py_ssize_t copy = 1; copy < count; ++copy) {
                PyList_SET_ITEM(items, j + copy * length, Py_NewRef(item));
            }
        });
        if (!walked) {
            Py_DECREF(items);
            return nullptr;
        }
        return items;
    }

    // copy(): the repetition by 1.
    static PyObject* copy(PyObject* self, PyObject*) { return sq_repeat(self, 1); }

private:
    // A new list of `size` slots whose first `length` hold the own items; NULL with the error.
    static PyObject* own_items_list(PyObject* self, Py_ssize_t length, Py_ssize_t size) {
        PyObject* items = PyList_New(size);
        if (items == nullptr) return nullptr;
        const auto store = [&](Py_ssize_t j, PyObject* item) { PyList_SET_ITEM(items, j, item); };
        if (!walk_own(self, length, store)) {
            Py_DECREF(items);
            return nullptr;
        }
        return items;
    }

    // + an exact list or tuple, whose items are shared by reference.
    static PyObject* concat_fast(PyObject* self, Py_ssize_t length, PyObject* other) {
        const Py_ssize_t other_size = PySequence_Fast_GET_SIZE(other);
        const Py_ssize_t size = joined_size(length, other_size);
        if (size < 0) return nullptr;
        PyObject* items = own_items_list(self, length, size);
        if (items == nullptr) return nullptr;
        // Reading the own items may have run Python code that changed a list.
        if (source_changed_size(other, other_size)) {
            Py_DECREF(items);
            return nullptr;
        }
        PyObject** source = PySequence_Fast_ITEMS(other);
        for (Py_ssize_t k = 0; k < other_size; ++k) {
            PyList_SET_ITEM(items, length + k, Py_NewRef(source[k]));
        }
        return items;
    }

    // + another sequence with a length, read item by item.
    static PyObject* concat_sequence(PyObject* self, Py_ssize_t length, PyObject* other) {
        const Py_ssize_t other_size = python_size(PySequence_Size(other));
        if (other_size < 0) return nullptr;
        const Py_ssize_t size = joined_size(length, other_size);
        if (size < 0) return nullptr;
        PyObject* items = own_items_list(self, length, size);
        if (items == nullptr) return nullptr;
        for (Py_ssize_t k = 0; k < other_size; ++k) {
            PyObject* item = PySequence_GetItem(other, k);
            if (item == nullptr) {
                Py_DECREF(items);
                return nullptr;
            }
            PyList_SET_ITEM(items, length + k, item);
        }
        return items;
    }
};

}  // namespace list_core
