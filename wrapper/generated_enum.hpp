// Generated enumerations: the IntEnum class built at import from member values fetched from the
// managed side, and its built-ins.
#pragma once

#include "generated_class.hpp"

enum PyShEnumBuiltin { kEnumTypeOf, kEnumCastTo, kEnumReInterpretObj, kEnumAsUniEnum, kEnumCastAs,
                       kEnumIsAssignable, kEnumGetType, kEnumBuiltinCount };

struct PyShEnumInfo {
    const char* full_name;     // the Python full name ("brevon.quorvel.Axis")
    const char* name;          // the class name ("Axis")
    PyObject** enum_class;     // the class once built (the module owns it)
    const GeneratedHostTable& (*host)();
    int member_count;          // the first entries of the host table are the members' getsa_
    const char* const* member_names;  // their Python names
    short builtins[kEnumBuiltinCount];
    bool byte_values;          // values cross as unsigned bytes (0 to 255), not 32-bit integers
};

// The post-registration step: the new IntEnum class, or NULL with ImportError/TypeError set.
// `definitions` are the eight built-in methods in their order of installation.
PyObject* wrp_build_enum(const PyShEnumInfo& info, const PyMethodDef* definitions);

PyObject* wrp_enum_type_of(const PyShEnumInfo& info);
PyObject* wrp_enum_cast_to(const PyShEnumInfo& info, PyObject* object);
PyObject* wrp_enum_cast_from(const PyShEnumInfo& info);
PyObject* wrp_enum_reinterpret_obj(const PyShEnumInfo& info, PyObject* object);
PyObject* wrp_enum_as_uni_enum(const PyShEnumInfo& info, PyObject* member);
PyObject* wrp_enum_cast_as(const PyShEnumInfo& info, PyObject* object);
PyObject* wrp_enum_is_assignable(const PyShEnumInfo& info, PyObject* object);
PyObject* wrp_enum_get_type(const PyShEnumInfo& info, PyObject* member);

// brevon.speculo's Enum from a managed handle (entry 1 of its Enum capsule; its own converter there).
extern PyShClrToPyFn wrpPyl_convcaps_clr_to_py_738AFABA_Enum;
