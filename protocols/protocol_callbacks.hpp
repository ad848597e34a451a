// The callback tables through which managed code drives Python iterators, lists, sequences and
// file objects for bytes (positions 4 to 8 of the static list).
#pragma once

#include "protocol_callback_tables.hpp"  // the table layouts (abi/)

extern const PyIterCallbacks m_py_iter_callbacks;    // collection_callbacks.cpp
extern const PyUcolCallbacks m_py_ucol_callbacks;    // collection_callbacks.cpp
extern const PyOlistCallbacks m_py_olist_callbacks;  // list_callbacks.cpp
extern const PyOseqCallbacks m_py_oseq_callbacks;    // sequence_callbacks.cpp
extern const PyRawIoCallbacks m_py_rawio_callbacks;  // rawio_callbacks.cpp
