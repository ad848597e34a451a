// The slots and list methods of the generic collection kinds, the same for every element: the
// list-algorithm core over the erased element and host (erased_elements.hpp), compiled once in
// generic_cores.cpp; and the type object of a kind for an element, which takes these and carries
// the element's tables.
#pragma once

#include <array>
#include <cstddef>

#include "collection_wrappers.hpp"
#include "erased_elements.hpp"
#include "generic_iteration.hpp"
#include "python.hpp"

namespace generic_kinds {

// Array: the array policy (nothing added or removed; += and *= make new lists).
const PyShCollectionSlots& array_slots();
const std::array<PyMethodDef, 6>& array_methods();

// ICol: a collection, its own items read through its enumeration.
const PyShCollectionSlots& icol_slots();
const std::array<PyMethodDef, 7>& icol_methods();

// IList: a list interface.
const PyShCollectionSlots& ilist_slots();
const std::array<PyMethodDef, 12>& ilist_methods();

// List: a growable list class.
const PyShCollectionSlots& list_slots();
const std::array<PyMethodDef, 12>& list_methods();

// The type object of a collection kind for the element: the protocol wrapper shape with the kind's
// slots and list methods (above) after the creation, comparison and cast built-ins of
// Slots, the iteration of the element's Iterable kind, and the element's tables for the kind's
// core; `base`, where given, is its Python base. Made on the first call.
template <class Element, const char* const& Kind, class Slots, std::size_t Own>
PyTypeObject& gn_collection_type_object(const std::array<PyMethodDef, Own>& own,
                                        const PyShCollectionSlots& slots, const HostTable& host,
                                        PyTypeObject* base = nullptr) {
    static auto methods = Slots::generic_methods(own);
    static GenericTypeObject type = [&] {
        PyTypeObject t = wrp_collection_type_object(gn_short_name<Element, Kind>(), Slots::tp_new,
                                                    Slots::tp_richcompare, methods.data(), slots);
        t.tp_base = base;
        t.tp_iter = GenericIterable<Element>::iter;
        return GenericTypeObject{t, &kElementTable<Element>, &host};
    }();
    return type.type;
}

// The kinds' names in their types' names.
inline constexpr const char* kArrayKind = "Array";
inline constexpr const char* kIColKind = "ICol";
inline constexpr const char* kIListKind = "IList";
inline constexpr const char* kListKind = "List";

}  // namespace generic_kinds
