// A hatch brush keeps the style and the two colours it was made with (the background black when
// none is given), which its properties read back; a clone is a new brush with the same values.
// Each definition replaces the generated entry of the same name.
#include "drawing2d_entries.hpp"
#include "../drawing/drawing_objects.hpp"
#include "../values/known_colors.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "object_clones.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

void* hatch_brush(int32_t style, const ShlColorObject& fore, const ShlColorObject& back) {
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Drawing2D.HatchBrush"));
    si::generic::set_scalar<int32_t>(handle.get(), "HatchStyle", style);
    limnar_standin::set_color(handle.get(), "ForegroundColor", fore);
    limnar_standin::set_color(handle.get(), "BackgroundColor", back);
    return handle.release();
}

}  // namespace

void* si_entry_888F80B8_ctor_000_HatchBrush(int32_t style, const ShlColorObject* fore) {
    return call_fails(limnar_adapters::kHatchBrush, "ctor_000_HatchBrush") ? nullptr : hatch_brush(style, *fore, limnar_standin::color_from_argb(0xFF000000u));
}
void* si_entry_888F80B8_ctor_001_HatchBrush(int32_t style, const ShlColorObject* fore, const ShlColorObject* back) {
    return call_fails(limnar_adapters::kHatchBrush, "ctor_001_HatchBrush") ? nullptr : hatch_brush(style, *fore, *back);
}
void si_entry_888F80B8_get_ForegroundColor(void* a0, ShlColorObject* out) {
    if (!call_fails(limnar_adapters::kHatchBrush, "get_ForegroundColor") && si::generic::check_instance(a0)) {
        *out = limnar_standin::get_color(a0, "ForegroundColor");
    }
}
void si_entry_888F80B8_get_BackgroundColor(void* a0, ShlColorObject* out) {
    if (!call_fails(limnar_adapters::kHatchBrush, "get_BackgroundColor") && si::generic::check_instance(a0)) {
        *out = limnar_standin::get_color(a0, "BackgroundColor");
    }
}
PyObject* si_entry_888F80B8_call_000_Clone(void* a0) {
    return call_fails(limnar_adapters::kHatchBrush, "call_000_Clone") ? nullptr : limnar_standin::clone_to_python(a0);
}
