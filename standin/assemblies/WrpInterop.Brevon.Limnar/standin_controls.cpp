// NewObject(type name): a new handle to an object of the drawing module's generic kind, which keeps
// its properties in its store (for the classes that Python cannot construct, such as PropertyItem
// or MetafileHeader); null for no name. The allocation-failure control (allocation_failures.hpp)
// is listed beside it.
#include "standin_controls.hpp"

#include "allocation_failures.hpp"
#include "generic.hpp"

namespace {

void* new_object(const char* type_name) {
    return type_name != nullptr && *type_name != '\0' ? si::generic::construct(type_name) : nullptr;
}

using NewObjectFn = void* (*)(const char* type_name);
const si::interop::Entry kControlEntries[] = {
    si::interop::entry<NewObjectFn, new_object>("NewObject"),
};

const si::interop::Class kControls = {"Brevon.Tamblo.Generic.StandinControls", kControlEntries};

}  // namespace

extern const si::interop::Class* const kStandinControlClasses[2] = {&kControls,
                                                                     &si::interop::allocation_failures_class};
