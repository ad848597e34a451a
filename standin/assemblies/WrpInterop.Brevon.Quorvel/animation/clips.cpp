// A scene's animation clips and a clip's animation nodes: each kept in a list in the owner's store,
// which the list properties hand out and the creating and finding entries work on.
#include "animation_objects.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "quorvel_generic_forms.hpp"
#include "stored_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

NamedList* clips_of(const Ref<>& scene) {
    return indexed_list_in<NamedList>(scene, "AnimationClips", kAnimationClipClass);
}

// A new named object appended to the list that `self` keeps under `property`.
void* create_in(const char* type, const char* entry, const char* property, const char* element_type,
                void* self, const PyStringArg* name) {
    if (call_fails(type, entry)) return nullptr;
    const Ref<> owner = si::interop::resolve(self);
    if (!owner) return nullptr;
    NamedList* list = indexed_list_in<NamedList>(owner, property, element_type);
    if (list == nullptr) return nullptr;
    const Ref<> created = new_named(element_type, name);
    si::interop::OwnedHandle handle(handle_of(created));  // before the change: nothing may fail after it
    list->add(created);
    return handle.release();
}

}  // namespace

// ---- Scene ----------------------------------------------------------------------------------------

void si_entry_B2322C55_get_AnimationClips(void* self, PyCollectionArg* out) {
    stored_list_result<NamedList>(quorvel_adapters::kScene, "get_AnimationClips", "AnimationClips", kAnimationClipClass, self, out);
}

void* si_entry_B2322C55_call_000_CreateAnimationClip(void* self, PyStringArg* name) {
    return create_in(quorvel_adapters::kScene, "call_000_CreateAnimationClip", "AnimationClips", kAnimationClipClass, self,
                     name);
}

// The first clip of that name; null when there is none.
void* si_entry_B2322C55_call_000_GetAnimationClip(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kScene, "call_000_GetAnimationClip")) return nullptr;
    const Ref<> scene = si::interop::resolve(self);
    return scene ? handle_of(named_in(clips_of(scene), name)) : nullptr;
}

// ---- AnimationClip --------------------------------------------------------------------------------

void* si_entry_EC695E95_ctor_001_AnimationClip(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kAnimationClip, "ctor_001_AnimationClip")) return nullptr;
    return handle_of(new_named(kAnimationClipClass, name));
}

void* si_entry_EC695E95_call_000_CreateAnimationNode(void* self, PyStringArg* name) {
    return create_in(quorvel_adapters::kAnimationClip, "call_000_CreateAnimationNode", "Animations", kAnimationNodeClass, self, name);
}

void si_entry_EC695E95_get_Animations(void* self, PyCollectionArg* out) {
    stored_list_result<NamedList>(quorvel_adapters::kAnimationClip, "get_Animations", "Animations", kAnimationNodeClass, self, out);
}

// ---- AnimationNode: its lists (bind points in bind_points.cpp) ------------------------------------

void* si_entry_FACCC928_ctor_000_AnimationNode(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kAnimationNode, "ctor_000_AnimationNode")) return nullptr;
    return handle_of(new_named(kAnimationNodeClass, name));
}

void si_entry_FACCC928_get_BindPoints(void* self, PyCollectionArg* out) {
    stored_list_result<BindPointList>(quorvel_adapters::kAnimationNode, "get_BindPoints", "BindPoints", kBindPointClass, self, out);
}

void si_entry_FACCC928_get_SubAnimations(void* self, PyCollectionArg* out) {
    stored_list_result<HandleList>(quorvel_adapters::kAnimationNode, "get_SubAnimations", "SubAnimations", kAnimationNodeClass, self, out);
}
