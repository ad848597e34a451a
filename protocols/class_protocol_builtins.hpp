// The two cast built-ins in which the class kinds of protocol wrappers (the array, array-list,
// collection-base and stream wrappers) differ from the interface kinds: their managed class decides
// assignability from a class wrapper's handle alone, and they reinterpret any managed Object.
// Their other built-ins are the interface kinds' (protocol_wrapper.hpp).
#pragma once

#include "protocol_wrapper.hpp"

// _is_assignable(obj): the validity check; False for anything but a class wrapper of any module
// (host marker None); else the truth of btp_IsAssignable on its handle, whose position in the host
// is info.builtins.is_assignable (a class kind binds it in the handle form,
// Btp_IsAssignableHandle).
PyObject* wrp_class_protocol_is_assignable(const PyShProtocolInfo& info, PyObject* object);

// _reinterpret_obj(obj): the validity check; obj translated as a reflection Object (else TypeError
// "_reinterpret_obj() expects a .Net Object argument, got a %.100s object"); btp_ReInterpretObj (at
// the given host position) and the result wrapped as a new object of the type (None for null).
PyObject* wrp_class_protocol_reinterpret(const PyShProtocolInfo& info,
                                         std::size_t reinterpret_entry, PyObject* object);
