// The full names of the types that System.Type objects describe, and what the entries of this
// assembly read from them: the arguments of a constructed generic type ("Name`2[A,B]") and the
// arity of a generic type definition ("Name`2").
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The full name of the type a handle describes (the object's own type name for an object that is
// not a Type); false after raising for a bad handle.
bool described_name(void* handle, std::string* name);

// The arguments of a constructed generic type's name, nested brackets kept whole and an argument's
// own "[...]" assembly-qualified form unwrapped; none for any other name.
std::vector<std::string> generic_arguments(const std::string& name);

// Whether the name is a generic type definition ("Name`N" with no arguments), and its arity.
bool generic_definition_arity(const std::string& name, std::size_t* arity);
