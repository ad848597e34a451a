/*
 * Fills this module's converter pointers from function tables published by brevon.speculo.
 * PyShImport_ReflectionConverters imports that module, then copy_converters looks up each
 * capsule's table and casts the wanted entries to their function types. The pointers are plain
 * globals, so the import must succeed before anything calls through them.
 */
#include "reflection_capsules.hpp"

#include "error_bridge.hpp"
#include "generated_class.hpp"
#include "generated_enum.hpp"
#include "module_helpers.hpp"

PyShInterimConverterFn wrpPyl_convcaps_py_to_clr_C08ECFAB_Type = nullptr;

namespace {

template <typename Function>
Function entry_of(void* const* table, int index) {
    // Table entries are untyped, and neither index nor signature is checked here: Function has to
    // match what the capsule stores in that slot.
    return reinterpret_cast<Function>(table[index]);
}

// Copies the entries of the three capsules; 0, or -1 with ImportError.
int copy_converters() {
    void* const* type = PyShImport_CapsuleTable("brevon.speculo._C_APIT_Type");
    if (type == nullptr) return -1;
    wrpPyl_convcaps_py_to_clr_C08ECFAB_Type = entry_of<PyShInterimConverterFn>(type, 0);
    wrpPyl_convcaps_clr_to_py_C08ECFAB_Type = entry_of<ClrTypeToPyConverter>(type, 1);
    wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = entry_of<PyShTranslateFn>(type, 2);

    void* const* object = PyShImport_CapsuleTable("brevon.speculo._C_APIT_Object");
    if (object == nullptr) return -1;
    wrpPyl_convcaps_clr_to_py_359C4ED8_Object = entry_of<PyShClrToPyFn>(object, 1);
    wrpPyl_trancaps_py_to_clr_359C4ED8_Object = entry_of<PyShTranslateFn>(object, 2);

    void* const* enumeration = PyShImport_CapsuleTable("brevon.speculo._C_APIT_Enum");
    if (enumeration == nullptr) return -1;
    wrpPyl_convcaps_clr_to_py_738AFABA_Enum = entry_of<PyShClrToPyFn>(enumeration, 1);
    return 0;
}

}  // namespace

int PyShImport_ReflectionConverters(const char* importer_name) {
    PyObject* speculo = PyShImport_ImportRefModule(importer_name, "brevon.speculo", 22, 11, 0, 0);
    if (speculo == nullptr) return -1;
    // The reference is held while the tables are copied, and the result is kept so that success
    // and failure share one release.
    const int result = copy_converters();
    Py_DECREF(speculo);  // the interpreter's table keeps the module imported
    return result;
}

int wrpPyl_conv_py_to_clr_reflection_type(PyObject* object, PyInterimArg* target) {
    // The capsules are imported before any namespace of the module exists.
    return wrpPyl_convcaps_py_to_clr_C08ECFAB_Type(object, target);
}
