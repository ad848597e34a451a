/*
 * Holds the process-wide state of the casting functions: a type-test pointer taken from another
 * module's table, and interned method names. Both start out null, so both set-up functions must
 * succeed before any cast runs.
 */
#include "kernix_addon.hpp"

PyShCastOpResult_IsTypeFn PyShCastOpResult_IsType = nullptr;

#define KERNIX_DEFINE_NAME(name, text) PyObject* name = nullptr;
KERNIX_CAST_METHOD_NAMES(KERNIX_DEFINE_NAME)
#undef KERNIX_DEFINE_NAME

namespace {

constexpr const char kModuleDoc[] =
    "This module contains the functions for wrapper-type-casting,\n"
    "wrapper-type conversions and wrapper-type-testing";

}  // namespace

int PyShAddOn_Init(PyObject* module) {
#define KERNIX_INTERN_NAME(name, text)                                   \
    if (name == nullptr && (name = PyUnicode_InternFromString(text)) == nullptr) return -1;
    // Names that already exist are skipped, so a call repeated after a failure makes only the
    // missing ones.
    KERNIX_CAST_METHOD_NAMES(KERNIX_INTERN_NAME)
#undef KERNIX_INTERN_NAME
    return PyModule_SetDocString(module, kModuleDoc);
}

void PyShAddOn_AcceptMaintCaps(const PyShCastOpResultApi* table) {
    PyShCastOpResult_IsType = table->is_type;
}
