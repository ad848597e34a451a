// The list core's host adapter for an array kind (list_core.hpp tells the contract): the entries
// of an Array host on the wrapper's handle, one adapter for the interop array and every generic
// array instantiation.
//
// Host: a singleton (get_instance()) with the Array entries sq_length, sq_item,
// sq_item_nocheck(handle, index, Out*), sq_ssitem, sq_ssitem_nocheck, mp_subscript, reverse, sort,
// index_by, count_of and sq_contains. Element: the core's element with pass(In&), what an entry
// takes for a value.
#pragma once

#include <cstdint>

#include "brevon_abi.hpp"
#include "clr_object.hpp"
#include "python.hpp"

namespace list_core {

template <class Host, class Element>
struct ArrayHostOps {
    using In = typename Element::In;
    using Out = typename Element::Out;
    static const Host& host() { return Host::get_instance(); }

    static int32_t length(PyObject* self) { return host().sq_length(clr_handle(self)); }
    static int32_t get_item(PyObject* self, int32_t index, Out* out) {
        return host().sq_item(clr_handle(self), index, out);
    }
    static void get_item_nocheck(PyObject* self, int32_t index, Out* out) {
        host().sq_item_nocheck(clr_handle(self), index, out);
    }
    static int32_t set_item(PyObject* self, int32_t index, In& in) {
        return host().sq_ssitem(clr_handle(self), index, Element::pass(in));
    }
    static void set_item_nocheck(PyObject* self, int32_t index, In& in) {
        host().sq_ssitem_nocheck(clr_handle(self), index, Element::pass(in));
    }
    static int32_t set_items(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return host().mp_subscript(clr_handle(self), source, start, count, step);
    }
    static void reverse(PyObject* self) { host().reverse(clr_handle(self)); }
    static void sort(PyObject* self, int32_t reverse) { host().sort(clr_handle(self), reverse); }
    static int32_t index_by(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, In& in) {
        return host().index_by(clr_handle(self), has_start, start, has_stop, stop, Element::pass(in));
    }
    static int32_t count_of(PyObject* self, In& in) {
        return host().count_of(clr_handle(self), Element::pass(in));
    }
    static int32_t contains(PyObject* self, In& in) {
        return host().sq_contains(clr_handle(self), Element::pass(in));
    }
};

}  // namespace list_core
