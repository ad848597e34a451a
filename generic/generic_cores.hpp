// The slots and list methods of the generic collection kinds, the same for every element: the
// list-algorithm core over the erased element and host (erased_elements.hpp), compiled once in
// generic_cores.cpp. A type of a kind takes these and carries its element's tables.
#pragma once

#include <array>

#include "collection_wrappers.hpp"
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

}  // namespace generic_kinds
