// The profile constructors with arguments keep them: a circle its radius, an arbitrary profile its
// curve, a mirrored profile the profile it mirrors. Each definition replaces the generated entry
// of the same name.
#include "constructed_objects.hpp"
#include "quorvel_adapter_names.hpp"
#include "trace.hpp"

using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

// A new profile of the class holding one object argument under `property`; null after raising.
void* holding_object(const char* wrapper, const char* entry, const char* full_name, const char* property,
                     void* argument) {
    if (call_fails(wrapper, entry)) return nullptr;
    si::generic::Value value;
    if (!stored_argument(argument, &value)) return nullptr;
    return new_holding(full_name, {{property, value}});
}

}  // namespace

void* si_entry_37F2ECA8_ctor_001_CircleShape(double radius) {
    if (call_fails(quorvel_adapters::kCircleShape, "ctor_001_CircleShape")) return nullptr;
    return new_holding("Brevon.Quorvel.Profiles.CircleShape", {{"Radius", radius}});
}

void* si_entry_E53C5FD3_ctor_001_ArbitraryProfile(void* curve) {
    return holding_object(quorvel_adapters::kArbitraryProfile, "ctor_001_ArbitraryProfile", "Brevon.Quorvel.Profiles.ArbitraryProfile",
                          "Curve", curve);
}

void* si_entry_B99B03EF_ctor_000_MirroredProfile(void* base_profile) {
    return holding_object(quorvel_adapters::kMirroredProfile, "ctor_000_MirroredProfile", "Brevon.Quorvel.Profiles.MirroredProfile",
                          "BaseProfile", base_profile);
}
