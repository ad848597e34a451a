// The line caps: a custom cap keeps its base cap, base inset, width scale, stroke join and stroke
// caps (Flat and Miter until set), an arrow cap its width, height, middle inset and fill besides;
// a clone is an object of the cap's own class with the same values. Each definition replaces the
// generated entry of the same name.
#include <cstdint>

#include "drawing2d_entries.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "object_clones.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

// A new cap of the class with the values every cap starts with.
void* new_cap(const char* type, int32_t base_cap, float base_inset) {
    si::interop::OwnedHandle cap(si::generic::construct(type));
    si::generic::set_scalar<int32_t>(cap.get(), "BaseCap", base_cap);
    si::generic::set_scalar<float>(cap.get(), "BaseInset", base_inset);
    si::generic::set_scalar<float>(cap.get(), "WidthScale", 1.0f);
    return cap.release();
}

void* custom_cap(const char* entry, int32_t base_cap, float base_inset) {
    return call_fails(limnar_adapters::kCustomLineCap, entry) ? nullptr
                                         : new_cap("System.Drawing.Drawing2D.CustomLineCap", base_cap, base_inset);
}

void* arrow_cap(const char* entry, float width, float height, bool filled) {
    if (call_fails(limnar_adapters::kAdjustableArrowCap, entry)) return nullptr;
    si::interop::OwnedHandle cap(new_cap("System.Drawing.Drawing2D.AdjustableArrowCap", 0, 0));
    si::generic::set_scalar<float>(cap.get(), "Width", width);
    si::generic::set_scalar<float>(cap.get(), "Height", height);
    si::generic::set_scalar<bool>(cap.get(), "Filled", filled);
    return cap.release();
}

}  // namespace

void* si_entry_D74B26F2_ctor_000_CustomLineCap(void*, void*) { return custom_cap("ctor_000_CustomLineCap", 0, 0); }
void* si_entry_D74B26F2_ctor_001_CustomLineCap(void*, void*, int32_t base_cap) {
    return custom_cap("ctor_001_CustomLineCap", base_cap, 0);
}
void* si_entry_D74B26F2_ctor_002_CustomLineCap(void*, void*, int32_t base_cap, float base_inset) {
    return custom_cap("ctor_002_CustomLineCap", base_cap, base_inset);
}
PyObject* si_entry_D74B26F2_call_000_Clone(void* a0) {
    return call_fails(limnar_adapters::kCustomLineCap, "call_000_Clone") ? nullptr : limnar_standin::clone_to_python(a0);
}
void si_entry_D74B26F2_call_000_SetStrokeCaps(void* a0, int32_t start_cap, int32_t end_cap) {
    if (call_fails(limnar_adapters::kCustomLineCap, "call_000_SetStrokeCaps") || !si::generic::check_instance(a0)) return;
    si::generic::store_all(a0, {{"StartCap", si::generic::scalar(start_cap)}, {"EndCap", si::generic::scalar(end_cap)}});
}
void si_entry_D74B26F2_call_000_GetStrokeCaps(void* a0, int32_t, int32_t* start_cap, int32_t, int32_t* end_cap) {
    if (call_fails(limnar_adapters::kCustomLineCap, "call_000_GetStrokeCaps") || !si::generic::check_instance(a0)) return;
    *start_cap = si::generic::get_scalar<int32_t>(a0, "StartCap", 0);
    *end_cap = si::generic::get_scalar<int32_t>(a0, "EndCap", 0);
}

void* si_entry_E440CFAF_ctor_000_AdjustableArrowCap(float width, float height) {
    return arrow_cap("ctor_000_AdjustableArrowCap", width, height, true);
}
void* si_entry_E440CFAF_ctor_001_AdjustableArrowCap(float width, float height, bool filled) {
    return arrow_cap("ctor_001_AdjustableArrowCap", width, height, filled);
}
