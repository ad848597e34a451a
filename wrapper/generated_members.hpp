// Everything generated glue includes: the converters, the shared class machinery and the helpers
// its members and namespace set-ups call.
#pragma once

#include <cstddef>

#include "bytes.hpp"
#include "clr_object.hpp"
#include "convert_datetime.hpp"
#include "convert_decimal.hpp"
#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "argument_counts.hpp"
#include "convert_variant.hpp"
#include "descriptors.hpp"
#include "generated_class.hpp"
#include "indexer.hpp"
#include "o_and_converter.hpp"
#include "reflection_capsules.hpp"
#include "strings.hpp"
#include "type_registry.hpp"

// The end of a constructor call: the new handle becomes the object's (a handle it held from an
// earlier __init__ is released), or, with an error pending, the handle is released. Py_None or NULL.
PyObject* wrp_constructed(PyObject* self, void* handle);
// A str, bytes or object result: the object the managed side built; a null without an error pending
// is None.
inline PyObject* wrp_object_result(PyObject* result) {
    return result != nullptr ? result : Py_NewRef(Py_None);
}
// A property deletion: the given error (AttributeError, or TypeError where the namespace says so),
// without reaching the managed side.
int wrp_refuse_deletion(const char* name, PyObject* error = PyExc_AttributeError);
// Stores a descriptor in the type's dictionary (-1020 on failure); takes the descriptor's reference.
int wrp_install_attribute(PyTypeObject* type, const char* name, PyObject* descriptor);

// None or an instance of exactly the type: the strict translation of the reflection types.
int wrp_translate_exact(const PyShClassInfo& info, PyObject* object, void** handle);
// The reflection converters: Type and Enum accept a class or enumeration member through its
// _type_of() or _as_uni_enum(), kept alive in the interim record; Object accepts any wrapper.
int wrp_conv_interim_type(const PyShClassInfo& info, PyObject* object, PyInterimArg* target);
int wrp_conv_interim_enum(const PyShClassInfo& info, PyObject* object, PyInterimArg* target);
int wrp_conv_object(const PyShClassInfo& info, PyObject* object, VariantArg* target);

enum class PyShHostMarker { none, ellipsis };

// One type of a namespace, as its set-up publishes it.
struct PyShNamespaceType {
    PyTypeObject* type;
    const char16_t* full_name;  // the registry key
    const char* name;           // the attribute name in the module
    PyShHostMarker marker;
    PyTypeObject* const* interfaces;  // the wrapped interfaces it implements
    std::size_t interface_count;
    int (*post_registration)();
    const char* capsule_name;   // null for a type without a capsule
    const char* capsule_attribute;
    void** capsule_table;
    void* capsule_entries[3];
    // A nested class: stored in its enclosing class's dictionary under `name`, not in the module.
    PyTypeObject* outer = nullptr;
};

// A namespace submodule of a root namespace: its attribute and the set-up that builds it.
struct PyShSubmodule {
    const char* attribute;
    PyObject* (*setup)();
};

// A root module's first attributes: _FieldDescrType, then _MixMethodDescrType (readied under the
// module's name); 0, or -1 with ImportError (-1015, -1014).
int wrp_add_descriptor_types(PyObject* module);

// Builds each submodule and adds it to `module` under its attribute, in order; 0, or -1 with the
// set-up's own error or ImportError -1002. Submodules are attributes of their parent only, never
// entered into sys.modules.
int wrp_add_submodules(PyObject* module, const PyShSubmodule* submodules, std::size_t count);

// Readies what a namespace's types name before its own types (types of other namespaces, protocol
// types): 0, or -1 with ImportError -1015.
using PyShReadyStep = int (*)();

// Readies a type; 0, or -1 with ImportError -1015 naming it.
int wrp_ready_type(PyTypeObject* type);

// One enumeration of a namespace: the step that builds its class, and its names.
struct PyShNamespaceEnum {
    PyObject* (*build)();
    const char* name;
    const char* full_name;
};

// Runs ready_first (the types of other namespaces named as interfaces), readies the types and
// then, when given, the module's own types (ready_own), then publishes the enumerations and then the types, in the given order, into an existing module; 0, or -1 with
// ImportError carrying the failed step's code.
int wrp_publish_namespace(PyObject* module, const PyShNamespaceEnum* enums, std::size_t enum_count,
                          const PyShNamespaceType* types, std::size_t count,
                          PyShReadyStep ready_first = nullptr, PyShReadyStep ready_own = nullptr);

// Creates the namespace module (a root namespace: with the descriptor types, then its submodules
// in the given order) and publishes its enumerations, then its types, in the given order; the new
// module, or NULL with ImportError carrying the failed step's code.
PyObject* wrp_setup_namespace(PyModuleDef* definition, const PyShNamespaceEnum* enums,
                              std::size_t enum_count, const PyShNamespaceType* types,
                              std::size_t count, bool root, const PyShSubmodule* submodules = nullptr,
                              std::size_t submodule_count = 0, PyShReadyStep ready_first = nullptr);
