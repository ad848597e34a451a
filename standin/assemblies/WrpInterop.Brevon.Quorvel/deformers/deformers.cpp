// Skin deformers with their bones, bones with their weights by index, and morph-target deformers
// with their channels, each channel keeping its target shapes and one weight per target in two
// lists of the same length; every deformer names the geometry whose deformers hold it
// (deformer_lists.hpp).
#include "utilities/boxed_values.hpp"
#include "animation/animation_objects.hpp"
#include "deformer_lists.hpp"
#include "named_lists.hpp"
#include "growth.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "quorvel_generic_forms.hpp"
#include "stored_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr const char* kBoneClass = "Brevon.Quorvel.Deformers.Bone";
constexpr const char* kChannelClass = "Brevon.Quorvel.Deformers.MorphTargetChannel";
constexpr const char* kShapeClass = "Brevon.Quorvel.Entities.Shape";
// The weight of a channel, and of a target, that nobody set.
constexpr double kDefaultWeight = 100.0;
// The status of an item index out of range.
constexpr int32_t kOutOfRange = 2;

using Weights = si::generic_adapters::ArrayOf<brevon_forms::Form_1BA766B5>;

Weights* weights_of(const Ref<>& object) {
    return list_in<Weights>(object, "Weights", brevon_forms::Form_1BA766B5::kElementType);
}
IdentityList* targets_of(const Ref<>& channel) { return indexed_list_in<IdentityList>(channel, "Targets", kShapeClass); }

// A new object of a class of this namespace with that name, as a handle.
void* construct(const char* type, const char* entry, const char* full_name, const PyStringArg* name) {
    if (call_fails(type, entry)) return nullptr;
    return handle_of(new_named(full_name, name));
}

// A new bone: identity matrices, no weights.
void* new_bone(const char* entry, const PyStringArg* name) {
    if (call_fails(quorvel_adapters::kBone, entry)) return nullptr;
    Ref<> bone = new_named(kBoneClass, name);
    const Values identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    store_of(bone)->store["Transform"] = boxed(kMatrix4, identity);
    store_of(bone)->store["BoneTransform"] = boxed(kMatrix4, identity);
    return handle_of(bone);
}

// The bone's weights once the call passed the test controls; null after raising.
Weights* bone_weights(const char* entry, void* self, Ref<>* bone) {
    if (call_fails(quorvel_adapters::kBone, entry)) return nullptr;
    *bone = si::interop::resolve(self);
    return *bone ? weights_of(*bone) : nullptr;
}

bool in_range(const Weights& weights, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < weights.items.size();
}

// The channel (one that keeps targets) and its target once the call passed the test controls and
// both resolved; false after raising.
bool channel_and_target(const char* entry, void* self, void* target, Ref<>* channel, Ref<>* shape) {
    if (call_fails(quorvel_adapters::kMorphTargetChannel, entry)) return false;
    *channel = si::interop::resolve(self);
    if (!*channel || !present(target)) return false;
    *shape = si::interop::resolve(target);
    if (!*shape) return false;
    if (store_of(*channel) == nullptr) {
        si::interop::raise("System.InvalidOperationException", "The channel keeps no targets.");
        return false;
    }
    return true;
}

}  // namespace

// ---- Bone ---------------------------------------------------------------------------------------

void* si_entry_07637985_ctor_000_Bone(PyStringArg* name) { return new_bone("ctor_000_Bone", name); }

void* si_entry_07637985_ctor_001_Bone() { return new_bone("ctor_001_Bone", nullptr); }

double si_entry_07637985_call_000_GetWeight(void* self, int32_t index) {
    Ref<> bone;
    const Weights* weights = bone_weights("call_000_GetWeight", self, &bone);
    if (weights == nullptr) return 0;
    if (!in_range(*weights, index)) {
        si::interop::raise_argument_out_of_range("index");
        return 0;
    }
    return weights->items[static_cast<std::size_t>(index)];
}

// Sets the weight at the index; an index past the end first extends the weights with zeros. The
// longer list must stay within a managed list's length and the process's memory, which is checked
// before anything is allocated.
void si_entry_07637985_call_000_SetWeight(void* self, int32_t index, double weight) {
    Ref<> bone;
    Weights* weights = bone_weights("call_000_SetWeight", self, &bone);
    if (weights == nullptr) return;
    if (index < 0) {
        si::interop::raise_argument_out_of_range("index");
        return;
    }
    const auto length = static_cast<std::size_t>(index) + 1;
    if (length > weights->items.size()) {
        if (!si::interop::room_for(weights->items, length)) return;
        weights->items.resize(length, 0.0);
    }
    weights->items[static_cast<std::size_t>(index)] = weight;
    weights->changed();
}

int32_t si_entry_07637985_get_WeightCount(void* self) {
    Ref<> bone;
    const Weights* weights = bone_weights("get_WeightCount", self, &bone);
    return weights != nullptr ? static_cast<int32_t>(weights->items.size()) : 0;
}

// Item access counts no position from the end: a negative index is out of range, as one past the
// last weight is.
int32_t si_entry_07637985_btp_SqGetItem(void* self, int32_t index, double* out) {
    *out = 0;
    Ref<> bone;
    const Weights* weights = bone_weights("btp_SqGetItem", self, &bone);
    if (weights == nullptr) return -1;
    if (!in_range(*weights, index)) return kOutOfRange;
    *out = weights->items[static_cast<std::size_t>(index)];
    return 0;
}

int32_t si_entry_07637985_btp_SqSetItem(void* self, int32_t index, double weight) {
    Ref<> bone;
    Weights* weights = bone_weights("btp_SqSetItem", self, &bone);
    if (weights == nullptr) return -1;
    if (!in_range(*weights, index)) return kOutOfRange;
    weights->items[static_cast<std::size_t>(index)] = weight;
    weights->changed();
    return 0;
}

// ---- Deformer, SkinDeformer and MorphTargetDeformer -----------------------------------------------

void* si_entry_8927AD99_get_Owner(void* self) {
    if (call_fails(quorvel_adapters::kDeformer, "get_Owner")) return nullptr;
    const Ref<> deformer = si::interop::resolve(self);
    return deformer ? handle_of(owner_of(deformer)) : nullptr;
}

void* si_entry_3E616803_ctor_000_SkinDeformer(PyStringArg* name) {
    return construct(quorvel_adapters::kSkinDeformer, "ctor_000_SkinDeformer", "Brevon.Quorvel.Deformers.SkinDeformer", name);
}

void* si_entry_3E616803_ctor_001_SkinDeformer() {
    return construct(quorvel_adapters::kSkinDeformer, "ctor_001_SkinDeformer", "Brevon.Quorvel.Deformers.SkinDeformer", nullptr);
}

void si_entry_3E616803_get_Bones(void* self, PyCollectionArg* out) {
    stored_list_result<HandleList>(quorvel_adapters::kSkinDeformer, "get_Bones", "Bones", kBoneClass, self, out);
}

void* si_entry_F039EE34_ctor_000_MorphTargetDeformer(PyStringArg* name) {
    return construct(quorvel_adapters::kMorphTargetDeformer, "ctor_000_MorphTargetDeformer", "Brevon.Quorvel.Deformers.MorphTargetDeformer", name);
}

void* si_entry_F039EE34_ctor_001_MorphTargetDeformer() {
    return construct(quorvel_adapters::kMorphTargetDeformer, "ctor_001_MorphTargetDeformer", "Brevon.Quorvel.Deformers.MorphTargetDeformer",
                     nullptr);
}

void si_entry_F039EE34_get_Channels(void* self, PyCollectionArg* out) {
    stored_list_result<HandleList>(quorvel_adapters::kMorphTargetDeformer, "get_Channels", "Channels", kChannelClass, self, out);
}

// ---- MorphTargetChannel ---------------------------------------------------------------------------

namespace {

void* new_channel(const char* entry, const PyStringArg* name) {
    if (call_fails(quorvel_adapters::kMorphTargetChannel, entry)) return nullptr;
    Ref<> channel = new_named(kChannelClass, name);
    store_of(channel)->store["ChannelWeight"] = kDefaultWeight;
    return handle_of(channel);
}

}  // namespace

void* si_entry_3BD44F18_ctor_000_MorphTargetChannel(PyStringArg* name) {
    return new_channel("ctor_000_MorphTargetChannel", name);
}

void* si_entry_3BD44F18_ctor_001_MorphTargetChannel() { return new_channel("ctor_001_MorphTargetChannel", nullptr); }

double si_entry_3BD44F18_getsa_DefaultWeight() {
    if (call_fails(quorvel_adapters::kMorphTargetChannel, "getsa_DefaultWeight")) return 0;
    return kDefaultWeight;
}

// The target's weight; ArgumentException for a shape that is no target of the channel.
double si_entry_3BD44F18_call_000_GetWeight(void* self, void* target) {
    Ref<> channel, shape;
    if (!channel_and_target("call_000_GetWeight", self, target, &channel, &shape)) return 0;
    IdentityList* targets = targets_of(channel);
    const int64_t position = targets != nullptr ? targets->position_of(shape.get()) : -1;
    const Weights* weights = weights_of(channel);
    if (position < 0 || static_cast<std::size_t>(position) >= weights->items.size()) {
        si::interop::raise("System.ArgumentException", "The shape is not a target of this channel.");
        return 0;
    }
    return weights->items[static_cast<std::size_t>(position)];
}

// Sets the target's weight; a shape that is no target yet becomes the last one.
void si_entry_3BD44F18_call_000_SetWeight(void* self, void* target, double weight) {
    Ref<> channel, shape;
    if (!channel_and_target("call_000_SetWeight", self, target, &channel, &shape)) return;
    IdentityList* targets = targets_of(channel);
    Weights* weights = weights_of(channel);
    if (targets == nullptr || weights == nullptr) return;
    const int64_t found = targets->position_of(shape.get());
    const std::size_t position = found < 0 ? targets->items.size() : static_cast<std::size_t>(found);
    // Room for the weight before the shape becomes a target, so that it cannot become one without
    // its weight.
    if (position >= weights->items.size() && !si::interop::room_for(weights->items, position + 1)) return;
    if (found < 0) targets->add(shape);
    if (position >= weights->items.size()) weights->items.resize(position + 1, kDefaultWeight);
    weights->items[position] = weight;
    weights->changed();
}

void si_entry_3BD44F18_get_Weights(void* self, PyCollectionArg* out) {
    stored_list_result<Weights>(quorvel_adapters::kMorphTargetChannel, "get_Weights", "Weights", brevon_forms::Form_1BA766B5::kElementType, self, out);
}

void si_entry_3BD44F18_get_Targets(void* self, PyCollectionArg* out) {
    stored_list_result<IdentityList>(quorvel_adapters::kMorphTargetChannel, "get_Targets", "Targets", kShapeClass, self, out);
}
