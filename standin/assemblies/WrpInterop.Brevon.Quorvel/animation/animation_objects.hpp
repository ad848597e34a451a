// The objects of the animation namespace that the stand-in makes: generic objects (their plain
// values in their own store) named when made, and the lookups by name that clips, nodes and bind
// points share.
#pragma once

#include <string>

#include "brevon_abi.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "standin/object.hpp"
#include "../named_lists.hpp"
#include "../stored_lists.hpp"

namespace quorvel_standin {

// A generic object that is also enumerable over a list of its own: where an enumerable of its
// elements is asked (a channel's keyframe sequences, a sequence's key frames), that list stands for
// it, so that iterating the object walks the very list that one of its properties returns.
class ListingObject final : public si::generic::GenericObject {
public:
    ListingObject(const char* type_name, const char* element_type);
    HandleList& items() const { return *items_; }
    si::Ref<> list() const { return items_; }
    const void* facet(si::Facet facet) const override;

private:
    si::Ref<HandleList> items_;
};

// A new generic object of the class with that name (no name for None).
si::Ref<> new_named(const char* type_name, const PyStringArg* name);
// A new listing object of the class over a list of `element_type`, with that name.
si::Ref<> new_listing(const char* type_name, const char* element_type, const PyStringArg* name);
// The list of a listing object, or null for another object.
HandleList* listing_of(const si::Ref<>& object);
// Appends the object to a list without an index (a named list adds through its own `add`).
void append(HandleList* list, const si::Ref<>& item);

// A node's bind points, found by name and by the property each is tied to (which never changes).
class BindPointList final : public NamedList {
public:
    explicit BindPointList(std::string element_type, std::vector<si::Ref<>> items = {}, bool growable = true);
    // The first bind point tied to the property (null: to none), or an empty reference.
    si::Ref<> first_tied_to(const si::Object* property);

private:
    ListIndex<const si::Object*> properties_;
};
// A null handle argument raises ArgumentNullException; false then.
bool present(const void* handle);

constexpr const char* kAnimationClipClass = "Brevon.Quorvel.Animation.AnimationClip";
constexpr const char* kAnimationNodeClass = "Brevon.Quorvel.Animation.AnimationNode";
constexpr const char* kBindPointClass = "Brevon.Quorvel.Animation.BindPoint";
constexpr const char* kAnimationChannelClass = "Brevon.Quorvel.Animation.AnimationChannel";
constexpr const char* kKeyframeSequenceClass = "Brevon.Quorvel.Animation.KeyframeSequence";
constexpr const char* kKeyFrameClass = "Brevon.Quorvel.Animation.KeyFrame";

}  // namespace quorvel_standin
