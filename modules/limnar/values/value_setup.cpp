// The exported converters and validity queries of the seven value types, and their set-up in the
// drawing module: readiness, the castable marker, the module attributes, the post-registration
// steps and the two capsules per type.
#include <cstring>

#include "error_bridge.hpp"
#include "module_helpers.hpp"
#include "value_traits.hpp"

using limnar_values::ValueType;

// Each row of the type list becomes four converters and queries in plain functions, with names
// pasted from the row: `point` gives fn_conv_py_point_to_clr_point_v0. The Python-to-record pair
// returns 1 on success and 0 with TypeError set, which is the convention of the "O&" argument
// format.
#define LIMNAR_DEFINE_VALUE_EXPORTS(T, Record, t, id)                             \
    int fn_conv_py_##t##_to_clr_##t##_v0(PyObject* object, Record** target) {    \
        return ValueType<Record>::by_pointer(object, target);                     \
    }                                                                             \
    int fn_conv_py_##t##_to_clr_##t##_v1(PyObject* object, Record* target) {     \
        return ValueType<Record>::by_value(object, target);                       \
    }                                                                             \
    PyObject* fn_conv_clr_##t##_to_py_##t(const Record& record) {                 \
        return ValueType<Record>::from_record(record);                            \
    }                                                                             \
    bool wrpPy_is_not_valid_##id##_##T(std::string* message) {                    \
        return ValueType<Record>::is_not_valid(message);                          \
    }
// The same list drives the declarations in value_types.hpp, so a new row also needs a ValueTraits
// specialization and its own calls in the two set-up functions below.
BREVON_VALUE_TYPES(LIMNAR_DEFINE_VALUE_EXPORTS)
#undef LIMNAR_DEFINE_VALUE_EXPORTS

int fn_conv_py_point_f_to_clr_point_f(PyObject* object, ShlPointFObject** target) {
    // The result points into the object itself, so it is valid only while the caller keeps that
    // object alive.
    return fn_conv_py_point_f_to_clr_point_f_v0(object, target);
}

namespace {

// The capsule tables: slot 0 the Python-to-record converter (a copy for the by-value capsule, a
// pointer into the object for the by-pointer capsule), slot 1 the record-to-object converter. The
// set-up fills them; importers copy the two pointers and free nothing.
template <class Record>
struct ValueCapsuleTables {
    // One pair of arrays per record type, with static lifetime: a capsule stores just the address
    // of its array, so the array must outlive it.
    static inline void* by_value[2] = {};
    static inline void* by_pointer[2] = {};
};

// The function's type is lost here; whoever reads the slot must cast it back to the exact
// signature before calling.
template <class Function>
void* slot(Function function) {
    return reinterpret_cast<void*>(function);
}

// The module holds the only reference to the capsule.
int add_capsule(PyObject* module, const char* name, void** table) {
    // Takes the part after the last dot: "brevon.limnar._C_APITV1_Point" is added as
    // "_C_APITV1_Point". The name must contain a dot, since strrchr returns null otherwise. The
    // capsule keeps the full name by pointer, so it has to be a string that stays alive, such as
    // the literals in the traits.
    const char* attribute = std::strrchr(name, '.') + 1;
    PyObject* capsule = PyCapsule_New(table, name, nullptr);
    // PyModule_AddObject takes over the reference only when it succeeds. On failure the capsule
    // still belongs to this function and is released below; the X form of the release also covers
    // a capsule that was never created.
    if (capsule == nullptr || PyModule_AddObject(module, attribute, capsule) < 0) {
        Py_XDECREF(capsule);
        PyShlErr_ModuleInitializationInternalError(kInitAddCapsule, PyModule_GetName(module), name);
        return -1;
    }
    return 0;
}

// PyType_Ready fills in inherited slots, among them the tp_alloc that from_record and tp_new call.
// No value object can therefore be created before this step.
template <class Record>
int ready() {
    PyTypeObject* type = ValueType<Record>::type();
    if (PyType_Ready(type) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitReadyType, type->tp_name);
        return -1;
    }
    return 0;
}

// One type into the module: no registry entry and no host marker (a value object holds no
// handle), the castable marker True (its casts go through _as_uni_obj).
template <class Record>
int publish(PyObject* module, int (*post_registration)(), int (*by_pointer)(PyObject*, Record**),
            int (*by_value)(PyObject*, Record*), PyObject* (*to_python)(const Record&)) {
    using Traits = limnar_values::ValueTraits<Record>;
    PyTypeObject* type = ValueType<Record>::type();
    // This helper signals failure with false, unlike the neighbouring calls, which return a
    // negative number.
    if (!fn_set_castable_type_markattr(type, Py_True)) {
        PyShlErr_TypeInitializationInternalError(kInitCastableMarker, type->tp_name);
        return -1;
    }
    // PyModule_AddObjectRef takes a reference of its own, so nothing has to be released on either
    // path, in contrast to add_capsule.
    if (PyModule_AddObjectRef(module, Traits::kName, reinterpret_cast<PyObject*>(type)) < 0) {
        PyShlErr_TypeInitializationInternalError(kInitAddType, PyModule_GetName(module), type->tp_name);
        return -1;
    }
    // Runs once the type is in the module and before its capsules exist; types without such a step
    // pass null. No error is raised here, because the step sets its own.
    if (post_registration != nullptr && post_registration() < 0) return -1;
    // Both slots are filled before the capsule is added, so an importer that finds the capsule
    // never reads a null converter.
    auto& tables = ValueCapsuleTables<Record>::by_value;
    tables[0] = slot(by_value);
    tables[1] = slot(to_python);
    if (add_capsule(module, Traits::kCapsuleByValue, tables) < 0) return -1;
    // Slot 1 is the same function as in the by-value table; only slot 0 differs, giving a pointer
    // into the object instead of a copy.
    auto& pointer_tables = ValueCapsuleTables<Record>::by_pointer;
    pointer_tables[0] = slot(by_pointer);
    pointer_tables[1] = slot(to_python);
    return add_capsule(module, Traits::kCapsuleByPointer, pointer_tables);
}

}  // namespace

// Stops at the first type that fails; types readied before it stay ready.
int wrpPy_limnar_values_ready() {
    if (ready<ShlPointObject>() < 0 || ready<ShlPointFObject>() < 0 ||
        ready<ShlRectangleObject>() < 0 || ready<ShlRectangleFObject>() < 0 ||
        ready<ShlSizeObject>() < 0 || ready<ShlSizeFObject>() < 0 || ready<ShlColorObject>() < 0) {
        return -1;
    }
    return 0;
}

// The template argument fixes the record type of all three converters, and the by-pointer and
// by-value ones differ in their parameter type, so a swapped or foreign converter does not
// compile. A failure ends the chain, and whatever was already added to the module remains there.
int wrpPy_limnar_values_publish(PyObject* module) {
    if (publish<ShlPointObject>(module, nullptr, fn_conv_py_point_to_clr_point_v0,
                                fn_conv_py_point_to_clr_point_v1, fn_conv_clr_point_to_py_point) < 0 ||
        publish<ShlPointFObject>(module, nullptr, fn_conv_py_point_f_to_clr_point_f_v0,
                                 fn_conv_py_point_f_to_clr_point_f_v1,
                                 fn_conv_clr_point_f_to_py_point_f) < 0 ||
        publish<ShlRectangleObject>(module, wrpPy_eypi_56D518C3_Rectangle,
                                    fn_conv_py_rectangle_to_clr_rectangle_v0,
                                    fn_conv_py_rectangle_to_clr_rectangle_v1,
                                    fn_conv_clr_rectangle_to_py_rectangle) < 0 ||
        publish<ShlRectangleFObject>(module, wrpPy_eypi_9003D9E4_RectangleF,
                                     fn_conv_py_rectangle_f_to_clr_rectangle_f_v0,
                                     fn_conv_py_rectangle_f_to_clr_rectangle_f_v1,
                                     fn_conv_clr_rectangle_f_to_py_rectangle_f) < 0 ||
        publish<ShlSizeObject>(module, nullptr, fn_conv_py_size_to_clr_size_v0,
                               fn_conv_py_size_to_clr_size_v1, fn_conv_clr_size_to_py_size) < 0 ||
        publish<ShlSizeFObject>(module, nullptr, fn_conv_py_size_f_to_clr_size_f_v0,
                                fn_conv_py_size_f_to_clr_size_f_v1, fn_conv_clr_size_f_to_py_size_f) < 0 ||
        publish<ShlColorObject>(module, wrpPy_eypi_52DA2AC5_Color, fn_conv_py_color_to_clr_color_v0,
                                fn_conv_py_color_to_clr_color_v1, fn_conv_clr_color_to_py_color) < 0) {
        return -1;
    }
    return 0;
}
