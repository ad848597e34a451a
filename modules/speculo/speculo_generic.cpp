// brevon.speculo's generic instantiations: arrays of Type (C6480AB9) and of String (CBE911FC), each
// with its Iterable host and its Iter type, and the submodule "brevon.speculo._tamblo._generic".
#include "speculo_generic.hpp"

#include "convert_variant.hpp"
#include "generic_callbacks.hpp"
#include "generic_elements.hpp"
#include "generic_kinds.hpp"
#include "generic_setup.hpp"
#include "speculo_glue.hpp"
#include "tamblo_setup.hpp"

namespace {

using generic_kinds::ElementCallbacks;
using generic_kinds::GenericArgumentArray;
using generic_kinds::GenericArray;
using generic_kinds::ObjectArgument;
using generic_kinds::GenericIter;
using generic_kinds::GenericIterable;
using generic_kinds::StringElement;
using generic_kinds::TypeElement;

using PyHost_gn_Array_C6480AB9 = generic_kinds::PyHost_gn_Array<TypeElement>;
using PyHost_gn_Iterable_C6480AB9 = generic_kinds::PyHost_gn_Iterable<TypeElement>;
using PyHost_gn_Iter_C6480AB9 = generic_kinds::PyHost_gn_Iter<TypeElement>;
using PyHost_gn_Array_CBE911FC = generic_kinds::PyHost_gn_Array<StringElement>;
using PyHost_gn_Iterable_CBE911FC = generic_kinds::PyHost_gn_Iterable<StringElement>;
using PyHost_gn_Iter_CBE911FC = generic_kinds::PyHost_gn_Iter<StringElement>;
using PyHost_gn_Array_F372CE9B = generic_kinds::PyHost_gn_ArgArray<ObjectArgument>;

// The callbacks of the elements whose arrays managed code reads from Python lists and sequences:
// Type through the interim Type conversion, Object through the variant conversion.
int convert_type(PyObject* object, PyInterimArg* out) {
    // The Type argument travels in a PyInterimArg, while Object uses a VariantArg, so each
    // ElementCallbacks instantiation is tied to the out-record of its own converter.
    return wrpPy_conv_py_to_clr_C08ECFAB_Type(object, out);
}
using TypeCallbacks = ElementCallbacks<PyInterimArg, convert_type>;
using ObjectCallbacks = ElementCallbacks<VariantArg, fn_conv_py_variant_to_clr_variant>;

// The table handed to the managed side, found there by position: the list tables, then the
// sequence tables, each in the element order Object, Type.
const void* const m_all_py_generic_callbacks[] = {
    &ObjectCallbacks::kListTable,
    &TypeCallbacks::kListTable,
    &ObjectCallbacks::kSequenceTable,
    &TypeCallbacks::kSequenceTable,
};

// The order in which the set-up readies, marks and adds them.
const PyShGenericType kGenericTypes[] = {
    {GenericArray<TypeElement>::type, "_ArrayWrapper_C6480AB9", PyShGenericType::Kind::array},
    {GenericArray<StringElement>::type, "_ArrayWrapper_CBE911FC", PyShGenericType::Kind::array},
    {GenericIter<TypeElement>::type, "_IterWrapper_C6480AB9", PyShGenericType::Kind::iter},
    {GenericIter<StringElement>::type, "_IterWrapper_CBE911FC", PyShGenericType::Kind::iter},
};

}  // namespace

// PyInit_speculo passes this function to PyShHosting_Finish as a pointer instead of calling it, so
// the submodule is not built before the host has started.
PyObject* wrpPygn_mlit_FFFFFFFF_generic_wrappers() {
    // The definition is static because Python keeps a pointer to it for as long as the module
    // object lives.
    static PyModuleDef definition =
        wrpPye_plain_module_definition("brevon.speculo._tamblo._generic");
    // The count comes from the table itself, so a new row in kGenericTypes is picked up without a
    // change here. Its rows hold functions that return types, not the type objects, so a type is
    // first asked for when the module is built.
    return wrpPygn_build_generic_module(&definition, kGenericTypes,
                                        sizeof(kGenericTypes) / sizeof(kGenericTypes[0]));
}

PyTypeObject* wrpPygn_array_C6480AB9_type() { return GenericArray<TypeElement>::type(); }
PyTypeObject* wrpPygn_array_CBE911FC_type() { return GenericArray<StringElement>::type(); }

// The result goes into a VariantArg, the same record the Object converter fills, and not into the
// PyInterimArg used for a single Type.
int wrpPygn_conv_py_to_clr_array_C6480AB9(PyObject* object, VariantArg* out) {
    return GenericArray<TypeElement>::convert(object, out);
}
int wrpPygn_conv_py_to_clr_array_CBE911FC(PyObject* object, VariantArg* out) {
    return GenericArray<StringElement>::convert(object, out);
}

// Array, Iterable and Iter have separate host classes for each element, so each has its own query,
// and a valid array host says nothing about the other two.
bool wrpPygn_is_not_valid_array_C6480AB9(std::string& message) {
    return GenericArray<TypeElement>::is_not_valid(&message);
}
bool wrpPygn_is_not_valid_array_CBE911FC(std::string& message) {
    return GenericArray<StringElement>::is_not_valid(&message);
}
bool wrpPygn_is_not_valid_iterable_C6480AB9(std::string& message) {
    return GenericIterable<TypeElement>::is_not_valid(&message);
}
bool wrpPygn_is_not_valid_iterable_CBE911FC(std::string& message) {
    return GenericIterable<StringElement>::is_not_valid(&message);
}
bool wrpPygn_is_not_valid_iter_C6480AB9(std::string& message) {
    return GenericIter<TypeElement>::is_not_valid(&message);
}
bool wrpPygn_is_not_valid_iter_CBE911FC(std::string& message) {
    return GenericIter<StringElement>::is_not_valid(&message);
}

// Iterable has no row in kGenericTypes and thus no Python type of its own here; this slot function
// is how its iteration is reached from outside.
PyObject* wrpPygn_bltp_iterable_C6480AB9_iter(PyObject* self) {
    return GenericIterable<TypeElement>::iter(self);
}
PyObject* wrpPygn_bltp_iterable_CBE911FC_iter(PyObject* self) {
    return GenericIterable<StringElement>::iter(self);
}

// The wrapper type is chosen here by element, since the handle is an untyped pointer: passing a
// String array's handle to this function would wrap it as an array of Type.
PyObject* wrpPygn_conv_clr_to_py_array_C6480AB9(void* handle) {
    return fn_conv_clr_clsobj_to_py_clsobj(handle, GenericArray<TypeElement>::type());
}
PyObject* wrpPygn_conv_clr_to_py_array_CBE911FC(void* handle) {
    return fn_conv_clr_clsobj_to_py_clsobj(handle, GenericArray<StringElement>::type());
}

// Object arrays go through GenericArgumentArray and not GenericArray. They have no wrapper type in
// kGenericTypes and no conversion back to Python, so they can only be passed in.
int wrpPygn_conv_py_to_clr_array_F372CE9B(PyObject* object, VariantArg* out) {
    return GenericArgumentArray<ObjectArgument>::convert(object, out);
}
bool wrpPygn_is_not_valid_array_F372CE9B(std::string& message) {
    return GenericArgumentArray<ObjectArgument>::is_not_valid(&message);
}

// The table carries neither a length nor an end marker. Its four entries are known by position
// alone, so adding or reordering one has to be matched in the interop assembly.
const void* const* get_all_pygn_generic_callbacks() { return m_all_py_generic_callbacks; }
