// Cameras and lights keep the values their constructors are given, as their properties would.
// Each definition replaces the generated entry of the same name; every other entry of a frustum,
// camera or light stays generic (its properties kept in its store, vectors as boxed copies).
#include "../stored_lists.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"

using namespace quorvel_standin;

namespace {

constexpr const char* kCamera = "WrpCs_Camera_664169EC";
constexpr const char* kLight = "WrpCs_Light_49616FCC";

si::generic::Value name(const PyStringArg* text) { return text_arg(text); }
si::generic::Value number(int32_t value) { return static_cast<int64_t>(value); }

}  // namespace

void* si_entry_664169EC_ctor_000_Camera() { return new_object_with(kCamera, "ctor_000_Camera", "Camera", {}); }

void* si_entry_664169EC_ctor_001_Camera(int32_t projection_type) {
    return new_object_with(kCamera, "ctor_001_Camera", "Camera", {{"ProjectionType", number(projection_type)}});
}

void* si_entry_664169EC_ctor_002_Camera(PyStringArg* text) {
    return new_object_with(kCamera, "ctor_002_Camera", "Camera", {{"Name", name(text)}});
}

void* si_entry_664169EC_ctor_003_Camera(PyStringArg* text, int32_t projection_type) {
    return new_object_with(kCamera, "ctor_003_Camera", "Camera",
                           {{"Name", name(text)}, {"ProjectionType", number(projection_type)}});
}

void* si_entry_49616FCC_ctor_000_Light() { return new_object_with(kLight, "ctor_000_Light", "Light", {}); }

void* si_entry_49616FCC_ctor_001_Light(PyStringArg* text) {
    return new_object_with(kLight, "ctor_001_Light", "Light", {{"Name", name(text)}});
}

void* si_entry_49616FCC_ctor_002_Light(PyStringArg* text, int32_t type) {
    return new_object_with(kLight, "ctor_002_Light", "Light", {{"Name", name(text)}, {"LightType", number(type)}});
}
