// The two cast built-ins in which the class kinds of protocol wrappers (the array, array-list,
// collection-base and stream wrappers) differ from the interface kinds: their managed class decides
// assignability from a class wrapper's handle alone, and they reinterpret any managed Object.
// Their other built-ins are the interface kinds' (protocol_wrapper.hpp).
#pragma once

#include "protocol_wrapper.hpp"

// btp_IsAssignable of a class kind on a managed handle: the entry at info.builtins.is_assignable,
// in the handle form with a 32-bit answer (Btp_IsAssignableInt32), normalised to a truth value.
// Whether a Python error is pending after it is the caller's to test.
bool wrp_class_protocol_assignable(const PyShProtocolInfo& info, void* handle);

// _is_assignable(obj): the validity check; False for anything but a class wrapper of any module
// (host marker None); else the truth of btp_IsAssignable on its handle.
PyObject* wrp_class_protocol_is_assignable(const PyShProtocolInfo& info, PyObject* object);

// _cast_as(obj) of the class kinds of the generic collection scheme (Array, List): the validity
// check; (False, None) without a managed call for anything but a class wrapper of any module (None
// included); else btp_CastAs on its bare handle (Btp_CastAsHandle, at info.builtins.cast_as), its
// answer as a cast result.
PyObject* wrp_generic_class_cast_as(const PyShProtocolInfo& info, PyObject* object);

// _reinterpret_obj(obj): the validity check; obj translated as a reflection Object (else TypeError
// "_reinterpret_obj() expects a .Net Object argument, got a %.100s object"); btp_ReInterpretObj (at
// the given host position) and the result wrapped as a new object of the type (None for null).
PyObject* wrp_class_protocol_reinterpret(const PyShProtocolInfo& info,
                                         std::size_t reinterpret_entry, PyObject* object);
