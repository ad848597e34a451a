// The set-up of a hosting module's generic submodule "<module>._tamblo._generic", the same in every
// module but for its list of types.
#pragma once

#include <cstddef>

#include "python.hpp"

// One generic Python type of the submodule.
struct PyShGenericType {
    enum class Kind { array, ilist, list, icol, iter };
    PyTypeObject* (*type)();
    const char* short_name;  // _ArrayWrapper_<E>, _IListWrapper_<E>, ..., _IterWrapper_<E>
    Kind kind;
    // An Array or List type's IList type of the same element, which it also implements; null when
    // the submodule has none.
    PyTypeObject* (*ilist)() = nullptr;
};

// Creates the submodule of `definition` (no functions), names and readies every type in order, then
// marks each (its interface sets, the class host marker and the castable marker, None) and adds it
// under its short name. A new reference, or NULL with ImportError (-1003 module, -1015 readying,
// -1017 / -1018 interface sets, -1016 host marker, -1021 castable marker, -1014 adding).
PyObject* wrpPygn_build_generic_module(PyModuleDef* definition, const PyShGenericType* types,
                                       std::size_t count);
