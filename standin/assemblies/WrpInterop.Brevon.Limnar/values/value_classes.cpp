/*
 * Lists the wrapper classes of the seven drawing values and enters the managed name of each value
 * type in the process's type table, passing System.ValueType along with it.
 */
#include "value_classes.hpp"

#include "generic.hpp"
#include "value_objects.hpp"

// The length is stated here, in the header's declaration and in kValueClassCount; the three must
// change together.
const si::interop::Class* const kValueClasses[7] = {
    &color_value_class,     &point_value_class,     &point_f_value_class,   &size_value_class,
    &size_f_value_class,    &rectangle_value_class, &rectangle_f_value_class,
};

void register_value_types() {
    using namespace limnar_standin;
    for (const char* name :
         {ManagedValue<ShlColorObject>::kFullName, ManagedValue<ShlPointObject>::kFullName,
          ManagedValue<ShlPointFObject>::kFullName, ManagedValue<ShlSizeObject>::kFullName,
          ManagedValue<ShlSizeFObject>::kFullName, ManagedValue<ShlRectangleObject>::kFullName,
          ManagedValue<ShlRectangleFObject>::kFullName}) {
        si::generic::register_type(name, "System.ValueType", "");
    }
}
