#include "generic_cores.hpp"

#include "erased_elements.hpp"
#include "list_core/kind_policies.hpp"
#include "list_core/list_core.hpp"

namespace generic_kinds {

namespace {

template <class Policy>
using Core = list_core::ListCore<ErasedElement, ErasedHost, Policy>;
using ArrayCore = Core<list_core::ArrayPolicy>;
using IColCore = Core<list_core::GenericCollectionPolicy>;
using IListCore = Core<list_core::GenericListPolicy>;
using ListCore = Core<list_core::GenericGrowableListPolicy>;

}  // namespace

const PyShCollectionSlots& array_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<ArrayCore, false>();
    return slots;
}

const std::array<PyMethodDef, 6>& array_methods() {
    static const std::array<PyMethodDef, 6> methods = wrp_array_methods<ArrayCore>();
    return methods;
}

const PyShCollectionSlots& icol_slots() {
    static PySequenceMethods sequence = {
        IColCore::sq_length,         IColCore::sq_concat, IColCore::sq_repeat, nullptr, nullptr,
        nullptr,                     nullptr,             IColCore::sq_contains,
        IColCore::sq_inplace_concat, IColCore::sq_inplace_repeat,
    };
    static const PyShCollectionSlots slots = {&sequence, nullptr,
                                              wrp_collection_detail::length_property<IColCore>()};
    return slots;
}

const std::array<PyMethodDef, 7>& icol_methods() {
    static const std::array<PyMethodDef, 7> methods = {{
        {"append", IColCore::append, METH_O, nullptr},
        {"remove", IColCore::remove, METH_O, nullptr},
        {"clear", IColCore::clear, METH_NOARGS, nullptr},
        {"extend", IColCore::extend, METH_O, nullptr},
        {"contains", IColCore::contains, METH_O, nullptr},
        {"count", IColCore::count, METH_O, nullptr},
        {"copy", IColCore::copy, METH_NOARGS, nullptr},
    }};
    return methods;
}

const PyShCollectionSlots& ilist_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<IListCore>();
    return slots;
}

const std::array<PyMethodDef, 12>& ilist_methods() {
    static const std::array<PyMethodDef, 12> methods = {{
        {"extend", IListCore::extend, METH_O, nullptr},
        {"insert", IListCore::insert, METH_VARARGS, nullptr},
        {"pop", IListCore::pop, METH_VARARGS, nullptr},
        {"index", IListCore::index, METH_VARARGS, nullptr},
        {"count", IListCore::count, METH_O, nullptr},
        {"sort", wrp_keywords_method(IListCore::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
        {"reverse", IListCore::reverse, METH_NOARGS, nullptr},
        {"copy", IListCore::copy, METH_NOARGS, nullptr},
        {"append", IListCore::append, METH_O, nullptr},
        {"remove", IListCore::remove, METH_O, nullptr},
        {"clear", IListCore::clear, METH_NOARGS, nullptr},
        {"contains", IListCore::contains, METH_O, nullptr},
    }};
    return methods;
}

const PyShCollectionSlots& list_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<ListCore>();
    return slots;
}

const std::array<PyMethodDef, 12>& list_methods() {
    static const std::array<PyMethodDef, 12> methods = {{
        {"extend", ListCore::extend, METH_O, nullptr},
        {"append", ListCore::append, METH_O, nullptr},
        {"insert", ListCore::insert, METH_VARARGS, nullptr},
        {"remove", ListCore::remove, METH_O, nullptr},
        {"pop", ListCore::pop, METH_VARARGS, nullptr},
        {"clear", ListCore::clear, METH_NOARGS, nullptr},
        {"index", ListCore::index, METH_VARARGS, nullptr},
        {"count", ListCore::count, METH_O, nullptr},
        {"sort", wrp_keywords_method(ListCore::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
        {"reverse", ListCore::reverse, METH_NOARGS, nullptr},
        {"copy", ListCore::copy, METH_NOARGS, nullptr},
        {"contains", ListCore::contains, METH_O, nullptr},
    }};
    return methods;
}

}  // namespace generic_kinds
