#include "deformer_lists.hpp"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "managed_exception.hpp"
#include "quorvel_generic_forms.hpp"
#include "scene_graph.hpp"

using si::Ref;

namespace quorvel_standin {
namespace {

class DeformerList;

// The list each deformer last joined; a note counts only while that list holds the deformer. Each
// list takes its notes out when it goes and, after an admitted change once its notes outnumber
// twice its items, those of the deformers it no longer holds, so notes of deformers that are gone
// do not pile up (and a new object at the address of one that went is held by no list that noted
// the old one).
struct Notes {
    std::mutex mutex;
    std::unordered_map<const si::Object*, DeformerList*> joined;
};

Notes& notes() {
    static Notes* const kNotes = new Notes();  // outlives every object released at exit
    return *kNotes;
}

class DeformerList final : public OwnedList {
public:
    explicit DeformerList(si::Object* geometry)
        : OwnedList(brevon_forms::Form_8927AD99::kElementType), geometry(geometry) {}
    ~DeformerList() override;

    bool admit(const Ref<>* joining, std::size_t count) override;
    void joined() override;

    // The geometry whose deformers these are (not owned): cleared, under the record's lock, when
    // the geometry goes.
    si::Object* geometry;

private:
    // Takes out the notes of this list for the deformers `keep` rejects. Called under the record's
    // lock.
    template <class Keep>
    void forget_notes(Keep keep);

    // Notes kept beyond twice the items before the ones of deformers no longer held go.
    static constexpr std::size_t kNotesBeyondItems = 16;

    std::unordered_set<const si::Object*> noted_;  // the deformers this list noted
};

// What the geometry's store keeps: the list, which forgets its geometry when the geometry goes.
// Only the store holds it, so it goes with the geometry, while the list may live on.
class DeformerSlot final : public si::Object {
public:
    explicit DeformerSlot(Ref<DeformerList> list) : Object("System.Object"), list(std::move(list)) {}
    ~DeformerSlot() override {
        std::lock_guard<std::mutex> lock(notes().mutex);
        list->geometry = nullptr;
    }

    const Ref<DeformerList> list;
};

// The list the deformer last joined, while that list holds it; null otherwise. Called under the
// record's lock.
DeformerList* list_holding(const si::Object* deformer) {
    const auto found = notes().joined.find(deformer);
    return found != notes().joined.end() && found->second != nullptr && found->second->holds(deformer)
               ? found->second
               : nullptr;
}

template <class Keep>
void DeformerList::forget_notes(Keep keep) {
    std::erase_if(noted_, [&](const si::Object* deformer) {
        if (keep(deformer)) return false;
        const auto found = notes().joined.find(deformer);
        if (found != notes().joined.end() && found->second == this) notes().joined.erase(found);
        return true;
    });
}

DeformerList::~DeformerList() {
    std::lock_guard<std::mutex> lock(notes().mutex);
    forget_notes([](const si::Object*) { return false; });
}

bool DeformerList::admit(const Ref<>* joining, std::size_t count) {
    std::unordered_set<const si::Object*> seen;
    for (std::size_t i = 0; i < count; ++i) {
        if (joining[i] && !seen.insert(joining[i].get()).second) {
            si::interop::raise("System.InvalidOperationException", "A geometry cannot hold the same deformer twice.");
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(notes().mutex);
    // The notes' entries first (a new one notes no list), so that no deformer leaves its list
    // before all of them can be noted.
    for (const si::Object* deformer : seen) {
        notes().joined.try_emplace(deformer, nullptr);
        noted_.insert(deformer);
    }
    for (const si::Object* deformer : seen) {
        take_from(list_holding(deformer), deformer);
        notes().joined[deformer] = this;
    }
    return true;
}

void DeformerList::joined() {
    OwnedList::joined();
    // Notes of deformers the list no longer holds are taken out only once the notes outnumber
    // twice the items, so that this walk over the list is paid for by the joins since the last one
    // (a deformer appended at a time costs no walk of its own). A note counts only while its list
    // holds the deformer, so the ones left until then answer nothing.
    std::lock_guard<std::mutex> lock(notes().mutex);
    if (noted_.size() <= 2 * items.size() + kNotesBeyondItems) return;
    std::unordered_set<const si::Object*> held;
    for (const Ref<>& item : items) held.insert(item.get());
    owned_list_steps() += static_cast<int64_t>(items.size() + noted_.size());
    forget_notes([&](const si::Object* deformer) { return held.count(deformer) != 0; });
}

}  // namespace

OwnedItems* deformers_of(const Ref<>& geometry) {
    si::generic::GenericObject* generic = store_of(geometry);
    if (generic == nullptr) return nullptr;
    si::generic::Value& slot = generic->store["Deformers"];
    const auto* held = std::get_if<Ref<>>(&slot);
    auto* kept = held != nullptr ? dynamic_cast<DeformerSlot*>(held->get()) : nullptr;
    if (kept == nullptr) {
        Ref<DeformerSlot> made = si::make_object<DeformerSlot>(si::make_object<DeformerList>(geometry.get()));
        kept = made.get();
        slot = Ref<>(std::move(made));
    }
    return kept->list.get();
}

Ref<> owner_of(const Ref<>& deformer) {
    std::lock_guard<std::mutex> lock(notes().mutex);
    const DeformerList* list = list_holding(deformer.get());
    return list != nullptr && list->geometry != nullptr ? Ref<>::share(list->geometry) : Ref<>();
}

}  // namespace quorvel_standin
