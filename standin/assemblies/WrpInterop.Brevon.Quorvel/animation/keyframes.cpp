// Keyframe sequences and their key frames: a sequence keeps its key frames in time order (NaN times
// last) in the list that `key_frames` hands out and iteration walks; each key frame keeps its time,
// value, interpolation and tangents in its store. A sequence's extrapolation before and after its key
// frames is one object each, made on first use.
#include <algorithm>

#include "utilities/boxed_values.hpp"
#include "animation_objects.hpp"
#include "handles.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "standin/coordinate_bounds.hpp"
#include "stored_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr const char* kExtrapolationClass = "Brevon.Quorvel.Animation.Extrapolation";
// The stand-in's value of Interpolation.Linear: what a key frame added without one interpolates by.
constexpr int32_t kLinear = 1;

// A new key frame at that time with zero tangents.
Ref<> new_key_frame(double time) {
    Ref<> frame = new_named(kKeyFrameClass, nullptr);
    auto& store = store_of(frame)->store;
    store["Time"] = time;
    store["NextInTangent"] = boxed(kVector2, Values{});
    store["OutTangent"] = boxed(kVector2, Values{});
    return frame;
}

double time_of(const Ref<>& frame) {
    const si::generic::GenericObject* generic = store_of(frame);
    if (generic == nullptr) return 0.0;
    const double* time = si::generic::stored<double>(*generic, "Time");
    return time != nullptr ? *time : 0.0;
}

// Adds a key frame at that time and value, after the key frames at or before that time. Times order
// as standin/coordinate_bounds.hpp orders float keys: a NaN time sorts after every number (and after
// the NaN times already there), so frames added later still land in order.
void add(const char* entry, void* self, double time, float value, int32_t interpolation) {
    if (call_fails(quorvel_adapters::kKeyframeSequence, entry)) return;
    const Ref<> sequence = si::interop::resolve(self);
    HandleList* frames = sequence ? listing_of(sequence) : nullptr;
    if (frames == nullptr) {
        if (sequence) si::interop::raise("System.InvalidOperationException", "The sequence keeps no key frames.");
        return;
    }
    Ref<> frame = new_key_frame(time);
    store_of(frame)->store["Value"] = static_cast<double>(value);
    store_of(frame)->store["Interpolation"] = static_cast<int64_t>(interpolation);
    const auto at = std::upper_bound(frames->items.begin(), frames->items.end(), time,
                                     [](double t, const Ref<>& item) { return si::key_before(t, time_of(item)); });
    frames->items.insert(at, frame);
    frames->changed();
}

// The extrapolation object kept under `property`, made on first use.
void* behavior(const char* entry, const char* property, void* self) {
    if (call_fails(quorvel_adapters::kKeyframeSequence, entry)) return nullptr;
    const Ref<> sequence = si::interop::resolve(self);
    si::Object* kept = sequence ? kept_in(sequence, property, [] { return new_named(kExtrapolationClass, nullptr); })
                                : nullptr;
    return kept != nullptr ? handle_of(Ref<>::share(kept)) : nullptr;
}

}  // namespace

void* si_entry_29AF0C10_ctor_000_KeyframeSequence(PyStringArg* name) {
    if (call_fails(quorvel_adapters::kKeyframeSequence, "ctor_000_KeyframeSequence")) return nullptr;
    return handle_of(new_listing(kKeyframeSequenceClass, kKeyFrameClass, name));
}

void* si_entry_29AF0C10_ctor_001_KeyframeSequence() {
    if (call_fails(quorvel_adapters::kKeyframeSequence, "ctor_001_KeyframeSequence")) return nullptr;
    return handle_of(new_listing(kKeyframeSequenceClass, kKeyFrameClass, nullptr));
}

void si_entry_29AF0C10_call_000_Add(void* self, double time, float value) {
    add("call_000_Add", self, time, value, kLinear);
}

void si_entry_29AF0C10_call_001_Add(void* self, double time, float value, int32_t interpolation) {
    add("call_001_Add", self, time, value, interpolation);
}

// Removes every key frame.
void si_entry_29AF0C10_call_000_Reset(void* self) {
    if (call_fails(quorvel_adapters::kKeyframeSequence, "call_000_Reset")) return;
    const Ref<> sequence = si::interop::resolve(self);
    if (HandleList* frames = sequence ? listing_of(sequence) : nullptr) {
        frames->items.clear();
        frames->changed();
    }
}

void si_entry_29AF0C10_get_KeyFrames(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (call_fails(quorvel_adapters::kKeyframeSequence, "get_KeyFrames")) return;
    const Ref<> sequence = si::interop::resolve(self);
    if (HandleList* frames = sequence ? listing_of(sequence) : nullptr) fill(out, Ref<>::share(frames));
}

void* si_entry_29AF0C10_get_PreBehavior(void* self) { return behavior("get_PreBehavior", "PreBehavior", self); }

void* si_entry_29AF0C10_get_PostBehavior(void* self) { return behavior("get_PostBehavior", "PostBehavior", self); }

// A key frame for the sequence at that time; adding it to the sequence is up to the caller.
void* si_entry_5ED1D8D0_ctor_000_KeyFrame(void* curve, double time) {
    if (call_fails(quorvel_adapters::kKeyFrame, "ctor_000_KeyFrame")) return nullptr;
    if (curve != nullptr && !si::interop::resolve(curve)) return nullptr;
    return handle_of(new_key_frame(time));
}
