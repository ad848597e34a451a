// The list-algorithm core (list_core/) as the interop collection wrappers instantiate it: the
// element is any Python object crossing as a VariantArg, and each kind's host adapter maps the
// core's operations onto its protocol host(s). The collection base uses the list's core, the
// read-only collection base the collection's.
#pragma once

#include <utility>

#include "collection_hosts.hpp"
#include "convert_variant.hpp"
#include "lent_items.hpp"
#include "list_core/array_host_ops.hpp"
#include "list_core/kind_policies.hpp"
#include "list_core/list_core.hpp"

namespace interop_lists {

// An element of managed type Object. The value is held while it is lent (Python code can run
// while the managed side reads the record: a decimal's as_tuple, an item's __eq__), and the items
// of a Python list or tuple that the managed side reads through the list callbacks are held until
// the call returns. A null item from the managed side is None.
struct VariantElement {
    class In {
    public:
        In() = default;
        In(const In&) = delete;
        In& operator=(const In&) = delete;
        ~In() { PyShReleaseInDestructor(held_); }

        bool fill(PyObject* value) {
            Py_XSETREF(held_, Py_NewRef(value));
            return fn_conv_py_variant_to_clr_variant(value, &arg_) == 1;
        }
        const VariantArg* get() const { return &arg_; }

    private:
        PyShLentItemsScope lent_;
        VariantArg arg_{0, nullptr};
        PyObject* held_ = nullptr;
    };

    static bool convert(PyObject* value, In& in) { return in.fill(value); }
    static const VariantArg* pass(In& in) { return in.get(); }

    using Out = PyObject*;
    static PyObject* to_python(Out& out) {
        return out != nullptr ? std::exchange(out, nullptr) : Py_NewRef(Py_None);
    }
    static void discard(Out& out) { Py_CLEAR(out); }
};

using In = VariantElement::In;

// The list protocol of a list host (IList or ArrList); the length comes from `Length`.
template <class ListHost, class Length>
struct ListHostOps {
    static const ListHost& host() { return ListHost::get_instance(); }
    static int32_t length(PyObject* self) { return Length::length(self); }
    static int32_t get_item(PyObject* self, int32_t index, PyObject** out) {
        return host().sq_getitem(clr_handle(self), index, out);
    }
    static void get_item_nocheck(PyObject* self, int32_t index, PyObject** out) {
        *out = host().sq_getitem_nocheck(clr_handle(self), index);
    }
    static int32_t set_item(PyObject* self, int32_t index, In& in) {
        return host().sq_setitem(clr_handle(self), index, in.get());
    }
    static void set_item_nocheck(PyObject* self, int32_t index, In& in) {
        host().sq_setitem_nocheck(clr_handle(self), index, in.get());
    }
    static void add(PyObject* self, In& in) { host().add(clr_handle(self), in.get()); }
    static void insert(PyObject* self, int32_t index, In& in) {
        host().insert(clr_handle(self), index, in.get());
    }
    static int32_t remove(PyObject* self, In& in) {
        return host().remove(clr_handle(self), in.get());
    }
    static int32_t remove_at(PyObject* self, int32_t index) {
        return host().remove_at(clr_handle(self), index);
    }
    static int32_t pop(PyObject* self, int32_t has_index, int32_t index, PyObject** out) {
        return host().pop(clr_handle(self), has_index, index, out);
    }
    static void clear(PyObject* self) { host().clear(clr_handle(self)); }
    static int32_t inplace_concat(PyObject* self, const VariantArg* source) {
        return host().sq_inplaceconcat(clr_handle(self), source);
    }
    static void inplace_repeat(PyObject* self, int32_t count) {
        host().sq_inplacerepeat(clr_handle(self), count);
    }
    static int32_t set_items(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return host().mp_set_items(clr_handle(self), source, start, count, step);
    }
    static void remove_items(PyObject* self, int32_t start, int32_t count, int32_t step) {
        host().mp_remove_items(clr_handle(self), start, count, step);
    }
    static void reverse(PyObject* self) { host().reverse(clr_handle(self)); }
    static void sort(PyObject* self, int32_t reverse) { host().sort(clr_handle(self), reverse); }
    static int32_t index_by(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, In& in) {
        return host().index_by(clr_handle(self), has_start, start, has_stop, stop, in.get());
    }
    static int32_t count_of(PyObject* self, In& in) {
        return host().count_of(clr_handle(self), in.get());
    }
    static int32_t contains(PyObject* self, In& in) {
        return host().sq_contains(clr_handle(self), in.get());
    }
    static void ensure_capacity(PyObject* self, int32_t count) {
        host().ensure_capacity(clr_handle(self), count);
    }
};

// The collection host: the length of collections and lists, and a collection's own protocol.
struct CollectionOps {
    static const PyHost_ph_ICol& host() { return PyHost_ph_ICol::get_instance(); }
    static int32_t length(PyObject* self) { return host().sq_length(clr_handle(self)); }
    static int32_t count_of(PyObject* self, In& in) {
        return host().count_of(clr_handle(self), in.get());
    }
    static int32_t contains(PyObject* self, In& in) {
        return host().sq_contains(clr_handle(self), in.get());
    }
};

struct ArrayListLength {
    static int32_t length(PyObject* self) {
        return PyHost_ph_ArrList::get_instance().sq_length(clr_handle(self));
    }
};

using CollectionCore =
    list_core::ListCore<VariantElement, CollectionOps, list_core::CollectionPolicy>;
using ListCore = list_core::ListCore<VariantElement, ListHostOps<PyHost_ph_IList, CollectionOps>,
                                     list_core::ListPolicy>;
using ArrayCore = list_core::ListCore<VariantElement, list_core::ArrayHostOps<PyHost_ph_Array, VariantElement>,
                                      list_core::ArrayPolicy>;
using ArrayListCore =
    list_core::ListCore<VariantElement, ListHostOps<PyHost_ph_ArrList, ArrayListLength>,
                        list_core::GrowableListPolicy>;

}  // namespace interop_lists
