// Objects made by a constructor with arguments: a generic object of the class whose store holds
// the arguments under their properties' names, as the properties would keep them.
#pragma once

#include <initializer_list>
#include <utility>

#include "generic.hpp"

namespace quorvel_standin {

// An object argument as its store keeps it: nothing for a null handle, else the object (a boxed
// struct as a copy). False after raising for a bad handle.
bool stored_argument(void* handle, si::generic::Value* value);

// A new object of the class holding the values, as a new handle.
void* new_holding(const char* full_name,
                  std::initializer_list<std::pair<const char*, si::generic::Value>> values);

}  // namespace quorvel_standin
