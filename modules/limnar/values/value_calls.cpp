/*
 * Builds a Python argument-parser format string within a fixed buffer.
 */
#include "value_calls.hpp"

#include <cstdio>

namespace limnar_values {

void parse_format(char* buffer, std::size_t size, std::size_t count, const char* name) {
    std::size_t used = 0;
    // Stops one byte short for the terminator; count 2 and name "add" give "OO:add".
    for (std::size_t i = 0; i < count && used + 1 < size; ++i) buffer[used++] = 'O';
    std::snprintf(buffer + used, size - used, ":%s", name);
}

}  // namespace limnar_values
