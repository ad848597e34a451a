#include "generic_arrays.hpp"

namespace si::generic_adapters {

void raise_index_out_of_range() {
    interop::raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
}

int64_t type_key_of(const Object& object) {
    return static_cast<int64_t>(std::hash<std::string>{}(object.type_name()));
}

int32_t same_type(void* type_handle, const char* type) {
    const Ref<> object = interop::resolve(type_handle);
    if (!object) return -1;
    const auto* described = facet_cast<TypeObject>(object.get());
    if (described == nullptr) {
        interop::raise("System.ArgumentException", "Object must be of type System.Type.");
        return -1;
    }
    return described->described_name() == type ? 1 : 0;
}

}  // namespace si::generic_adapters
