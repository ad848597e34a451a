// The type objects of the collection protocol wrappers (_IColWrapper, _IListWrapper,
// _ArrayWrapper, _ArrListWrapper, _ColBaseWrapper, _RoColBaseWrapper): the protocol wrapper shape
// with iteration through the enumerable host, and the slot tables that each kind takes from its
// instantiation of the list-algorithm core.
#pragma once

#include <algorithm>
#include <array>

#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"

// The slot tables of one kind; they live as long as the process.
struct PyShCollectionSlots {
    PySequenceMethods* sequence;
    PyMappingMethods* mapping;  // null: no item access
    PyGetSetDef* getset;        // the read-only property `length`
};

namespace wrp_collection_detail {

template <class Core>
PyGetSetDef* length_property() {
    static PyGetSetDef getset[] = {
        {"length", Core::length, nullptr, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    return getset;
}

template <class Core, bool InPlace>
constexpr binaryfunc inplace_concat() {
    if constexpr (InPlace) return Core::sq_inplace_concat;
    return nullptr;
}

template <class Core, bool InPlace>
constexpr ssizeargfunc inplace_repeat() {
    if constexpr (InPlace) return Core::sq_inplace_repeat;
    return nullptr;
}

}  // namespace wrp_collection_detail

// A collection: length, concatenation, repetition and membership, and the in-place forms when
// InPlace (the generic ICol kind); no item access.
template <class Core, bool InPlace = false>
PyShCollectionSlots wrp_collection_protocol() {
    static PySequenceMethods sequence = {
        Core::sq_length,
        Core::sq_concat,
        Core::sq_repeat,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        Core::sq_contains,
        wrp_collection_detail::inplace_concat<Core, InPlace>(),
        wrp_collection_detail::inplace_repeat<Core, InPlace>(),
    };
    return {&sequence, nullptr, wrp_collection_detail::length_property<Core>()};
}

// A list: the collection's slots, item access, item and slice assignment and deletion, and the
// in-place forms when InPlace (an array has none: += and *= then make new lists).
template <class Core, bool InPlace = true>
PyShCollectionSlots wrp_list_protocol() {
    static PySequenceMethods sequence = {
        Core::sq_length,
        Core::sq_concat,
        Core::sq_repeat,
        Core::sq_item,
        nullptr,
        Core::sq_ass_item,
        nullptr,
        Core::sq_contains,
        wrp_collection_detail::inplace_concat<Core, InPlace>(),
        wrp_collection_detail::inplace_repeat<Core, InPlace>(),
    };
    static PyMappingMethods mapping = {Core::sq_length, Core::mp_subscript, Core::mp_ass_subscript};
    return {&sequence, &mapping, wrp_collection_detail::length_property<Core>()};
}

// A method taking positional and keyword arguments as a method table holds it.
inline PyCFunction wrp_keywords_method(PyCFunctionWithKeywords method) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(method));
}

// The list methods of the list and collection-base wrappers, in their table order.
template <class Core>
std::array<PyMethodDef, 12> wrp_list_methods() {
    return {{
        {"append", Core::append, METH_O, nullptr},
        {"insert", Core::insert, METH_VARARGS, nullptr},
        {"extend", Core::extend, METH_O, nullptr},
        {"remove", Core::remove, METH_O, nullptr},
        {"pop", Core::pop, METH_VARARGS, nullptr},
        {"clear", Core::clear, METH_NOARGS, nullptr},
        {"index", Core::index, METH_VARARGS, nullptr},
        {"count", Core::count, METH_O, nullptr},
        {"contains", Core::contains, METH_O, nullptr},
        {"sort", wrp_keywords_method(Core::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
        {"reverse", Core::reverse, METH_NOARGS, nullptr},
        {"copy", Core::copy, METH_NOARGS, nullptr},
    }};
}

// The same methods in the array list's table order: extend first, contains last.
template <class Core>
std::array<PyMethodDef, 12> wrp_array_list_methods() {
    std::array<PyMethodDef, 12> methods = wrp_list_methods<Core>();
    std::rotate(methods.begin(), methods.begin() + 2, methods.begin() + 3);  // extend
    std::rotate(methods.begin() + 8, methods.begin() + 9, methods.end());    // contains
    return methods;
}

// The methods of the array wrappers (a fixed length: nothing added or removed), in their table
// order.
template <class Core>
std::array<PyMethodDef, 6> wrp_array_methods() {
    return {{
        {"index", Core::index, METH_VARARGS, nullptr},
        {"count", Core::count, METH_O, nullptr},
        {"sort", wrp_keywords_method(Core::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
        {"reverse", Core::reverse, METH_NOARGS, nullptr},
        {"copy", Core::copy, METH_NOARGS, nullptr},
        {"contains", Core::contains, METH_O, nullptr},
    }};
}

// The protocol wrapper shape (protocol_wrapper.hpp) with the kind's slots and the iteration of
// every collection wrapper (a new enumerator from the enumerable host).
PyTypeObject wrp_collection_type_object(const char* attribute_name, newfunc tp_new,
                                        richcmpfunc tp_richcompare, PyMethodDef* methods,
                                        const PyShCollectionSlots& slots);
