// The class list of a generated assembly: each group of generated types and each chunk of generic
// adapters lists its own classes (so that no translation unit grows with the module); the assembly
// joins the lists once, when the runtime attaches it.
#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "assembly.hpp"

namespace si::generated {

using ClassList = std::span<const interop::Class* const>;

inline std::vector<const interop::Class*> join_class_lists(std::initializer_list<ClassList> lists) {
    std::vector<const interop::Class*> all;
    for (ClassList list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

}  // namespace si::generated
