// Objects made by constructors with arguments (constructed_objects.hpp).
#include "constructed_objects.hpp"

#include "handles.hpp"

namespace quorvel_standin {

bool stored_argument(void* handle, si::generic::Value* value) {
    *value = si::generic::Value();
    // A null handle is a valid argument: the value stays empty and the result is true, so only the
    // return value tells it from a bad handle.
    if (handle == nullptr) return true;
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return false;
    *value = si::generic::GenericObject::by_value(object);
    return true;
}

void* new_holding(const char* full_name,
                  std::initializer_list<std::pair<const char*, si::generic::Value>> values) {
    si::Ref<si::generic::GenericObject> object = si::make_object<si::generic::GenericObject>(full_name);
    // An empty value, as stored_argument gives for null, is assigned under its property too, not
    // skipped.
    for (const auto& [property, value] : values) object->store[property] = value;
    return si::interop::new_handle(object);
}

}  // namespace quorvel_standin
