// The format an option object belongs to (format_options.cpp), for the entries that load or save
// with options.
#pragma once

namespace quorvel_standin {

// A new handle of the options' format (the one they were made for, else their class's own), or
// null for options of no format.
void* format_of_options(void* options);

}  // namespace quorvel_standin
