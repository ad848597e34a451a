/*
 * Fetches the drawing module's converters at run time, so this module can turn Python drawing
 * objects into records or handles and back without linking to that module.
 * PyShImport_DrawingConverters imports the module, then walks a table that pairs each capsule name
 * with the global pointers to fill. Those pointers start null and may be called only after the
 * import function has returned 0.
 */
#include "drawing_capsules.hpp"

#include "module_helpers.hpp"

PyShValueToRecordFn<ShlRectangleObject> wrpPyl_convcaps_py_to_clr_56D518C3_Rectangle = nullptr;
PyShRecordToValueFn<ShlRectangleObject> wrpPyl_convcaps_clr_to_py_56D518C3_Rectangle = nullptr;
PyShValueToRecordFn<ShlColorObject> wrpPyl_convcaps_py_to_clr_52DA2AC5_Color = nullptr;
PyShRecordToValueFn<ShlColorObject> wrpPyl_convcaps_clr_to_py_52DA2AC5_Color = nullptr;
PyShValueToRecordFn<ShlSizeObject> wrpPyl_convcaps_py_to_clr_9AEB81BC_Size = nullptr;
PyShRecordToValueFn<ShlSizeObject> wrpPyl_convcaps_clr_to_py_9AEB81BC_Size = nullptr;
PyShObjectToHandleFn wrpPyl_convcaps_py_to_clr_0C548EAB_Bitmap = nullptr;
PyShHandleToObjectFn wrpPyl_convcaps_clr_to_py_0C548EAB_Bitmap = nullptr;
PyShObjectToHandleFn wrpPyl_convcaps_py_to_clr_A73C31DF_ImageFormat = nullptr;

namespace {

// One capsule of the drawing module and the slots kept from it (null for an entry not taken).
struct DrawingCapsule {
    const char* name;
    // The position matches the capsule's own slot: 0 converts from Python, 1 back to Python.
    void** slots[2];
};

// Lets one table hold the addresses of differently typed function pointers; it relies on them
// having the size and representation of void*.
template <class Function>
void** slot_of(Function* pointer) {
    return reinterpret_cast<void**>(pointer);
}

const DrawingCapsule kCapsules[] = {
    {"brevon.limnar._C_APITV1_Rectangle",
     {slot_of(&wrpPyl_convcaps_py_to_clr_56D518C3_Rectangle),
      slot_of(&wrpPyl_convcaps_clr_to_py_56D518C3_Rectangle)}},
    {"brevon.limnar._C_APIT_Bitmap",
     {slot_of(&wrpPyl_convcaps_py_to_clr_0C548EAB_Bitmap),
      slot_of(&wrpPyl_convcaps_clr_to_py_0C548EAB_Bitmap)}},
    {"brevon.limnar._C_APITV1_Color",
     {slot_of(&wrpPyl_convcaps_py_to_clr_52DA2AC5_Color),
      slot_of(&wrpPyl_convcaps_clr_to_py_52DA2AC5_Color)}},
    {"brevon.limnar._C_APITV1_Size",
     {slot_of(&wrpPyl_convcaps_py_to_clr_9AEB81BC_Size),
      slot_of(&wrpPyl_convcaps_clr_to_py_9AEB81BC_Size)}},
    // Only the converter to managed of ImageFormat, from the imaging namespace's capsule.
    {"brevon.limnar.imaging._C_APIT_ImageFormat",
     {slot_of(&wrpPyl_convcaps_py_to_clr_A73C31DF_ImageFormat), nullptr}},
};

int copy_converters() {
    for (const DrawingCapsule& capsule : kCapsules) {
        void* const* table = PyShImport_CapsuleTable(capsule.name);
        // A missing capsule ends the copying, but pointers from earlier rows stay set, so one
        // non-null pointer does not prove that the whole import succeeded.
        if (table == nullptr) return -1;
        for (int k = 0; k < 2; ++k) {
            // For ImageFormat, slots[1] is null, so table[1] is not even read.
            if (capsule.slots[k] != nullptr) *capsule.slots[k] = table[k];
        }
    }
    return 0;
}

}  // namespace

int PyShImport_DrawingConverters(const char* importer_name) {
    // The import comes first because the capsules are attributes that the module's set-up adds;
    // the reference is held until the copying is done.
    PyObject* limnar = PyShImport_ImportRefModule(importer_name, "brevon.limnar", 22, 11, 0, 0);
    if (limnar == nullptr) return -1;
    const int result = copy_converters();
    Py_DECREF(limnar);  // the interpreter's table keeps the module imported
    return result;
}
