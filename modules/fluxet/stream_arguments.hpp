// Argument helpers of the stream's methods: the count check of a positional argument tuple and the
// optional size argument (an index or None). The core library has the same helpers beside the
// variant converter, whose translation unit brings the host environment with it; the I/O module
// hosts no runtime and exports nothing but its initialiser, so it keeps these small copies.
#pragma once

#include "python.hpp"

namespace stream_arguments {

// True, with TypeError "%.150s%s takes %s %d argument%s (%zd given)", when the count lies outside
// minimum..maximum; name NULL reads "function".
bool check_count_out_of_range(Py_ssize_t given, const char* name, int minimum, int maximum);

// Item 0 of the tuple as a signed size: None leaves the target as it is; an object with the index
// protocol converts (OverflowError when it does not fit); anything else raises TypeError
// "argument should be integer or None, not '%.200s'". 1 on success, 0 on failure.
int optional_size(PyObject* args, Py_ssize_t* target);

}  // namespace stream_arguments
