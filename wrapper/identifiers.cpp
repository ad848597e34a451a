/*
 * Defines each shared string global, null until fn_intern_identifiers gives it an interned str
 * that it then owns.
 */
#include "identifiers.hpp"

#define BREVON_DEFINE_IDENTIFIER(name, text) PyObject* name = nullptr;
BREVON_INTERNED_IDENTIFIERS(BREVON_DEFINE_IDENTIFIER)
#undef BREVON_DEFINE_IDENTIFIER

void fn_intern_identifiers() {
#define BREVON_INTERN_IDENTIFIER(name, text) \
    if (name == nullptr) name = PyUnicode_InternFromString(text);
    BREVON_INTERNED_IDENTIFIERS(BREVON_INTERN_IDENTIFIER)
#undef BREVON_INTERN_IDENTIFIER
}
