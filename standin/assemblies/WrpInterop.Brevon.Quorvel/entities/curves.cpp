// A composite curve keeps its segments: add_segment appends a new segment naming the curve and
// its direction to the list that segments hands out (the live list, so that segments appended
// through it are kept too). Each definition replaces the generated entry of the same name; every
// other entry of the curves stays generic.
#include "../stored_lists.hpp"
#include "entities_entries.hpp"
#include "entity_objects.hpp"
#include "handles.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;
using brevon_forms::Form_40FCDDB9;

namespace {

using SegmentList = si::generic_adapters::ArrayOf<Form_40FCDDB9>;

const std::string& composite_type() {
    static const std::string type = wrapper_type("WrpCs_Composit_B51475D0");
    return type;
}

}  // namespace

void si_entry_B51475D0_call_000_AddSegment(void* self, void* curve, bool same_direction) {
    if (call_fails(composite_type().c_str(), "call_000_AddSegment")) return;
    const Ref<> composite = si::interop::resolve(self);
    if (!composite) return;
    Ref<> basis;
    if (curve != nullptr && !(basis = si::interop::resolve(curve))) return;
    SegmentList* segments = list_in<SegmentList>(composite, "Segments", Form_40FCDDB9::kElementType);
    if (segments == nullptr) return;
    Ref<si::generic::GenericObject> segment = si::make_object<si::generic::GenericObject>(Form_40FCDDB9::kElementType);
    segment->store["Curve"] = basis;
    segment->store["SameDirection"] = same_direction;
    segments->items.push_back(segment);
    segments->changed();
}

void si_entry_B51475D0_get_Segments(void* self, PyCollectionArg* out) {
    stored_list_result<SegmentList>(composite_type().c_str(), "get_Segments", "Segments", Form_40FCDDB9::kElementType,
                                    self, out);
}
