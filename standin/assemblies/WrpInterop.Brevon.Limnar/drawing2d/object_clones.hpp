// Clone of the drawing 2D objects that keep their state in the generic property store: a new
// object of the same class holding a copy of the store.
#pragma once

#include "brevon_abi.hpp"

namespace limnar_standin {

// The Python object of the copy of the handle's object, as a Clone entry with an Object result
// returns it (the wrapper of the copy's own class); null after raising for a bad handle.
brevon_abi::PyObj* clone_to_python(void* handle);

}  // namespace limnar_standin
