// The Python types of every hosting module's submodule `_tamblo._interop`, one getter each. The
// set-up (tamblo_setup.cpp) names, readies, marks and publishes them from its table of rows.
#pragma once

#include "python.hpp"

PyTypeObject* wrpPye_idisposable_wrapper_type();  // disposable_wrapper.cpp
PyTypeObject* wrpPye_iter_wrapper_type();         // iter_wrapper.cpp
PyTypeObject* wrpPye_iterable_wrapper_type();     // iterable_wrapper.cpp
PyTypeObject* wrpPye_icol_wrapper_type();         // icol_wrapper.cpp
PyTypeObject* wrpPye_ilist_wrapper_type();        // ilist_wrapper.cpp
PyTypeObject* wrpPye_array_wrapper_type();        // array_wrapper.cpp
PyTypeObject* wrpPye_arrlist_wrapper_type();      // arrlist_wrapper.cpp
PyTypeObject* wrpPye_colbase_wrapper_type();      // colbase_wrappers.cpp
PyTypeObject* wrpPye_rocolbase_wrapper_type();    // colbase_wrappers.cpp
PyTypeObject* wrpPye_shlbuffer_view_type();       // buffer_view.cpp
PyTypeObject* wrpPye_stream_wrapper_type();       // stream_wrapper.cpp
