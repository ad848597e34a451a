// Bind points of animation nodes and their channels: a node keeps its bind points, each tied to
// one property of an object; a bind point keeps its named channels, and a channel the keyframe
// sequences that drive it. A property's own bind point and sequence on a node come from the same
// lists.
#include <type_traits>

#include "animation_objects.hpp"
#include "generic_typed_array.hpp"
#include "growth.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "properties.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "stored_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

BindPointList* bind_points_of(const Ref<>& node) {
    return indexed_list_in<BindPointList>(node, "BindPoints", kBindPointClass);
}
NamedList* channels_of(const Ref<>& bind_point) {
    return indexed_list_in<NamedList>(bind_point, "Channels", kAnimationChannelClass);
}

// What one call adds to lists that exist already: at most a new property to a target's properties
// and one object below a node (a new bind point, a new channel of a bind point, or a new sequence
// of a channel), each new object holding the new ones below it. The room of each addition is made
// when it is planned and `commit` adds them all, which cannot fail: a call that runs out of memory
// before it adds nothing.
class Additions {
public:
    // False after raising.
    bool plan(NamedList* list, const Ref<>& item) {
        if (!list->prepare_for(&item, 1)) return false;
        next() = {list, nullptr, item};
        return true;
    }
    bool plan(HandleList* list, const Ref<>& item) {
        if (!si::interop::room_for(list->items, list->items.size() + 1)) return false;
        next() = {nullptr, list, item};
        return true;
    }
    // The handle of the call's result (null for none), made before the additions so that nothing
    // can fail after them.
    void* commit(const Ref<>& result) {
        if (!result) return nullptr;
        si::interop::OwnedHandle handle(handle_of(result));
        for (const Addition* addition : {&first_, &second_}) {
            if (addition->list != nullptr) addition->list->append_prepared(&addition->item, 1);
            if (addition->plain != nullptr) append(addition->plain, addition->item);
        }
        return handle.release();
    }

private:
    struct Addition {
        NamedList* list = nullptr;
        HandleList* plain = nullptr;
        Ref<> item;
    };
    Addition& next() { return first_.item ? second_ : first_; }

    Addition first_, second_;
};

// A new bind point of the property, named after it.
Ref<> new_bind_point(const Ref<>& property) {
    Ref<> bind_point = new_named(kBindPointClass, nullptr);
    if (property) {
        store_of(bind_point)->store["Property"] = property;
        store_of(bind_point)->store["Name"] = text_of(property, "Name");
    }
    return bind_point;
}

// The bind point of the node tied to the property; a new one that `additions` adds when `create`
// asks for it.
Ref<> bind_point_for(const Ref<>& node, const Ref<>& property, bool create, Additions* additions) {
    BindPointList* bind_points = bind_points_of(node);
    if (bind_points == nullptr) return {};
    if (Ref<> found = bind_points->first_tied_to(property.get())) return found;
    if (!create) return {};
    Ref<> bind_point = new_bind_point(property);
    return additions->plan(bind_points, bind_point) ? bind_point : Ref<>();
}

// The target's property of that name; a new one (with no value) that `additions` adds when
// `create` asks for it and there is none. An empty reference after raising for a target without
// properties.
Ref<> property_of(const Ref<>& target, const PyStringArg* name, bool create, Additions* additions) {
    Ref<> keep;
    PropertyItems* items = properties_of(target, &keep);
    if (items == nullptr) {
        si::interop::raise("System.ArgumentException", "The object carries no properties.");
        return {};
    }
    if (Ref<> found = named_in(items, name)) return found;
    if (!create) return {};
    Ref<> property = new_property(text_arg(name));
    return additions->plan(items, property) ? property : Ref<>();
}

// A new channel of that name, component type and default value, in no bind point yet.
Ref<> new_channel(const PyStringArg* name, void* type, const VariantArg* value) {
    Ref<> channel = new_listing(kAnimationChannelClass, kKeyframeSequenceClass, name);
    const si::interop::OwnedHandle handle(si::interop::new_handle(channel));
    if (type != nullptr) si::generic::set_object(handle.get(), "ComponentType", type);
    si::generic::set_value(handle.get(), "DefaultValue", value);
    return channel;
}

// A new channel of the bind point, or an empty reference when it has one of that name.
Ref<> add_channel(const Ref<>& bind_point, const PyStringArg* name, void* type, const VariantArg* value) {
    NamedList* channels = channels_of(bind_point);
    if (channels == nullptr || named_in(channels, name)) return {};
    Ref<> channel = new_channel(name, type, value);
    channels->add(channel);
    return channel;
}

// The channel's first sequence, or an empty reference.
Ref<> first_sequence(const Ref<>& channel) {
    HandleList* sequences = listing_of(channel);
    return sequences != nullptr && !sequences->items.empty() ? sequences->items.front() : Ref<>();
}

// A new sequence named after the channel, in no channel yet.
Ref<> new_sequence(const Ref<>& channel) {
    Ref<> sequence = new_listing(kKeyframeSequenceClass, kKeyFrameClass, nullptr);
    store_of(sequence)->store["Name"] = text_of(channel, "Name");
    return sequence;
}

// A new channel for the property's sequence (named so, or after the property when no name is
// given) holding a new sequence, which it answers.
Ref<> new_channel_with_sequence(const Ref<>& property, const PyStringArg* channel_name, Ref<>* channel) {
    const std::u16string property_name = text_of(property, "Name");
    // A name arrives as an Int32-long text (from Python or from a scene file), so its size fits.
    const PyStringArg fallback{static_cast<int32_t>(property_name.size()), 2, property_name.data()};
    const VariantArg none{0, nullptr};
    *channel = new_channel(channel_name != nullptr ? channel_name : &fallback, nullptr, &none);
    Ref<> sequence = new_sequence(*channel);
    append(listing_of(*channel), sequence);
    return sequence;
}

// The sequence of a property on a node: its bind point's channel (the named one, or the first),
// then that channel's first sequence. When `create` asks for them, what is missing is made: the
// first missing object holds the new ones below it, and `additions` adds it.
Ref<> sequence_for(const Ref<>& node, const Ref<>& property, const PyStringArg* channel_name, bool create,
                   Additions* additions) {
    BindPointList* bind_points = bind_points_of(node);
    if (bind_points == nullptr) return {};
    Ref<> bind_point = bind_points->first_tied_to(property.get());
    if (!bind_point) {
        if (!create) return {};
        bind_point = new_bind_point(property);
        Ref<> channel;
        Ref<> sequence = new_channel_with_sequence(property, channel_name, &channel);
        NamedList* new_channels = channels_of(bind_point);
        if (new_channels == nullptr) return {};
        new_channels->add(channel);
        return additions->plan(bind_points, bind_point) ? sequence : Ref<>();
    }
    NamedList* channels = channels_of(bind_point);
    if (channels == nullptr) return {};
    const Ref<> channel = channel_name != nullptr ? named_in(channels, channel_name)
                          : channels->items.empty() ? Ref<>()
                                                    : channels->items.front();
    if (!channel) {
        if (!create) return {};
        Ref<> made;
        Ref<> sequence = new_channel_with_sequence(property, channel_name, &made);
        return additions->plan(channels, made) ? sequence : Ref<>();
    }
    if (Ref<> found = first_sequence(channel)) return found;
    HandleList* sequences = listing_of(channel);
    if (!create || sequences == nullptr) return {};
    Ref<> sequence = new_sequence(channel);
    return additions->plan(sequences, sequence) ? sequence : Ref<>();
}

// `use(self, other)` once the call passed the test controls and both handles resolved (the other
// must not be null).
template <class Use, class Result = std::invoke_result_t<Use, const Ref<>&, const Ref<>&>>
Result with_target(const char* type, const char* entry, void* self, void* other, Use use) {
    if (call_fails(type, entry)) return Result();
    const Ref<> object = si::interop::resolve(self);
    if (!object || !present(other)) return Result();
    const Ref<> target = si::interop::resolve(other);
    if (!target) return Result();
    return use(object, target);
}

}  // namespace

// ---- AnimationNode ------------------------------------------------------------------------------

void* si_entry_FACCC928_call_000_FindBindPoint(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kAnimationNode, "call_000_FindBindPoint")) return nullptr;
    const Ref<> node = si::interop::resolve(self);
    return node ? handle_of(named_in(bind_points_of(node), name)) : nullptr;
}

void* si_entry_FACCC928_call_000_GetBindPoint(void* self, void* target, PyStringArg* prop_name, bool create) {
    return with_target(quorvel_adapters::kAnimationNode, "call_000_GetBindPoint", self, target, [&](const Ref<>& node, const Ref<>& object) {
        Additions additions;
        const Ref<> property = property_of(object, prop_name, create, &additions);
        return property ? additions.commit(bind_point_for(node, property, create, &additions)) : nullptr;
    });
}

// A new bind point of the object's property (added to the object when it has none of that name).
void* si_entry_FACCC928_call_000_CreateBindPoint(void* self, void* object, PyStringArg* prop_name) {
    return with_target(quorvel_adapters::kAnimationNode, "call_000_CreateBindPoint", self, object, [&](const Ref<>& node, const Ref<>& target) {
        Additions additions;
        const Ref<> property = property_of(target, prop_name, true, &additions);
        BindPointList* bind_points = property ? bind_points_of(node) : nullptr;
        if (bind_points == nullptr) return static_cast<void*>(nullptr);
        const Ref<> bind_point = new_bind_point(property);
        return additions.plan(bind_points, bind_point) ? additions.commit(bind_point) : nullptr;
    });
}

void* si_entry_FACCC928_call_000_GetKeyframeSequence(void* self, void* target, PyStringArg* prop_name,
                                                     PyStringArg* channel_name, bool create) {
    return with_target(quorvel_adapters::kAnimationNode, "call_000_GetKeyframeSequence", self, target,
                       [&](const Ref<>& node, const Ref<>& object) {
                           Additions additions;
                           const Ref<> property = property_of(object, prop_name, create, &additions);
                           return property ? additions.commit(sequence_for(node, property, channel_name, create, &additions))
                                           : nullptr;
                       });
}

void* si_entry_FACCC928_call_001_GetKeyframeSequence(void* self, void* target, PyStringArg* prop_name, bool create) {
    return with_target(quorvel_adapters::kAnimationNode, "call_001_GetKeyframeSequence", self, target,
                       [&](const Ref<>& node, const Ref<>& object) {
                           Additions additions;
                           const Ref<> property = property_of(object, prop_name, create, &additions);
                           return property ? additions.commit(sequence_for(node, property, nullptr, create, &additions))
                                           : nullptr;
                       });
}

// ---- Property: its bind point and sequence on a node ---------------------------------------------

void* si_entry_ABC6A3BD_call_000_GetBindPoint(void* self, void* anim, bool create) {
    return with_target(quorvel_adapters::kProperty, "call_000_GetBindPoint", self, anim, [&](const Ref<>& property, const Ref<>& node) {
        Additions additions;
        return additions.commit(bind_point_for(node, property, create, &additions));
    });
}

void* si_entry_ABC6A3BD_call_000_GetKeyframeSequence(void* self, void* anim, bool create) {
    return with_target(quorvel_adapters::kProperty, "call_000_GetKeyframeSequence", self, anim,
                       [&](const Ref<>& property, const Ref<>& node) {
                           Additions additions;
                           return additions.commit(sequence_for(node, property, nullptr, create, &additions));
                       });
}

// ---- BindPoint ------------------------------------------------------------------------------------

void* si_entry_E9794787_ctor_000_BindPoint(void* scene, void* property) {
    if (call_fails(quorvel_adapters::kBindPoint, "ctor_000_BindPoint")) return nullptr;
    (void)scene;
    Ref<> tied;
    if (property != nullptr && !(tied = si::interop::resolve(property))) return nullptr;
    return handle_of(new_bind_point(tied));
}

// True with a new channel; false when the bind point has a channel of that name.
bool si_entry_E9794787_call_000_AddChannel(void* self, PyStringArg* name, VariantArg* value) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_AddChannel")) return false;
    const Ref<> bind_point = si::interop::resolve(self);
    return bind_point && add_channel(bind_point, name, nullptr, value);
}

bool si_entry_E9794787_call_001_AddChannel(void* self, PyStringArg* name, void* type, VariantArg* value) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_001_AddChannel")) return false;
    const Ref<> bind_point = si::interop::resolve(self);
    return bind_point && add_channel(bind_point, name, type, value);
}

void* si_entry_E9794787_call_000_GetChannel(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_GetChannel")) return nullptr;
    const Ref<> bind_point = si::interop::resolve(self);
    return bind_point ? handle_of(named_in(channels_of(bind_point), name)) : nullptr;
}

// The first sequence of the named channel; null when there is no such channel or sequence.
void* si_entry_E9794787_call_000_GetKeyframeSequence(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_GetKeyframeSequence")) return nullptr;
    const Ref<> bind_point = si::interop::resolve(self);
    const Ref<> channel = bind_point ? named_in(channels_of(bind_point), name) : Ref<>();
    return channel ? handle_of(first_sequence(channel)) : nullptr;
}

// The named channel's list of sequences; null when there is no such channel.
void si_entry_E9794787_call_000_GetKeyframeSequences(void* self, PyStringArg* name, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_GetKeyframeSequences")) return;
    const Ref<> bind_point = si::interop::resolve(self);
    const Ref<> channel = bind_point ? named_in(channels_of(bind_point), name) : Ref<>();
    if (HandleList* sequences = listing_of(channel)) fill(out, Ref<>::share(sequences));
}

// A new sequence of that name, added to the first channel when the bind point has one.
void* si_entry_E9794787_call_000_CreateKeyframeSequence(void* self, PyStringArg* name) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_CreateKeyframeSequence")) return nullptr;
    const Ref<> bind_point = si::interop::resolve(self);
    if (!bind_point) return nullptr;
    const Ref<> sequence = new_listing(kKeyframeSequenceClass, kKeyFrameClass, name);
    const NamedList* channels = channels_of(bind_point);
    HandleList* first = channels != nullptr && !channels->items.empty() ? listing_of(channels->items.front()) : nullptr;
    // The handle and the room first, so that the sequence cannot join the channel without the
    // call returning it.
    si::interop::OwnedHandle handle(handle_of(sequence));
    if (first != nullptr) {
        if (!si::interop::room_for(first->items, first->items.size() + 1)) return nullptr;
        append(first, sequence);
    }
    return handle.release();
}

// Adds the sequence to the named channel; ArgumentException when there is no such channel.
void si_entry_E9794787_call_000_BindKeyframeSequence(void* self, PyStringArg* name, void* sequence) {
    with_target(quorvel_adapters::kBindPoint, "call_000_BindKeyframeSequence", self, sequence,
                [&](const Ref<>& bind_point, const Ref<>& item) {
                    HandleList* sequences = listing_of(named_in(channels_of(bind_point), name));
                    if (sequences == nullptr) {
                        si::interop::raise("System.ArgumentException", "The bind point has no channel of that name.");
                        return;
                    }
                    append(sequences, item);
                });
}

// Removes every channel.
void si_entry_E9794787_call_000_ResetChannels(void* self) {
    if (call_fails(quorvel_adapters::kBindPoint, "call_000_ResetChannels")) return;
    const Ref<> bind_point = si::interop::resolve(self);
    if (NamedList* channels = bind_point ? channels_of(bind_point) : nullptr) channels->clear();
}

int32_t si_entry_E9794787_get_ChannelsCount(void* self) {
    if (call_fails(quorvel_adapters::kBindPoint, "get_ChannelsCount")) return 0;
    const Ref<> bind_point = si::interop::resolve(self);
    const NamedList* channels = bind_point ? channels_of(bind_point) : nullptr;
    return channels != nullptr ? static_cast<int32_t>(channels->items.size()) : 0;
}

// ---- AnimationChannel -----------------------------------------------------------------------------

void si_entry_498B9B5A_call_000_AddKeyframeSequence(void* self, void* sequence) {
    with_target(quorvel_adapters::kAnimationChannel, "call_000_AddKeyframeSequence", self, sequence,
                [](const Ref<>& channel, const Ref<>& item) {
                    HandleList* sequences = listing_of(channel);
                    if (sequences == nullptr) {
                        si::interop::raise("System.InvalidOperationException", "The channel keeps no sequences.");
                        return;
                    }
                    append(sequences, item);
                });
}

void si_entry_498B9B5A_get_KeyframeSequences(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kAnimationChannel, "get_KeyframeSequences")) return;
    const Ref<> channel = si::interop::resolve(self);
    if (HandleList* sequences = channel ? listing_of(channel) : nullptr) fill(out, Ref<>::share(sequences));
}
