// The protocol tables of the module's static callback list (iterator, collection, list, sequence,
// raw stream) as the probe assembly's managed code reaches them, and the way that code reports a
// failed callback: as a managed exception carrying the Python error's text.
#pragma once

#include "brevon_abi.hpp"
#include "protocol_callback_tables.hpp"

namespace probe {

// Each accessor raises the managed exception for a missing table and answers null.
const PyIterCallbacks* iter_callbacks();
const PyUcolCallbacks* ucol_callbacks();
const PyOlistCallbacks* olist_callbacks();
const PyOseqCallbacks* oseq_callbacks();
const PyRawIoCallbacks* rawio_callbacks();

// The pending Python error as text (a new str, the owner the error callback hands out), or null
// when no error is pending. No Python error is pending afterwards.
brevon_abi::PyObj* take_python_error();

// Raises the managed exception `exception_type` whose message is the pending Python error's text
// (or, with none pending, a text naming what failed). No Python error stays pending but the one
// the exception becomes.
void raise_python_failure(const char* exception_type, const char* what);

// Releases a reference through the object API (null ignored).
void release(brevon_abi::PyObj* object);

}  // namespace probe
