// Brushes and pens of a colour: what SolidBrush and Pen keep of their colour, and the palettes
// (named and system colours, brushes and pens), which hand out a new brush or pen of the colour
// they name on every read. Each definition replaces the generated entry of the same name.
#include "drawing_objects.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "managed_exception.hpp"
#include "palette_names.hpp"
#include "trace.hpp"
#include "values/known_colors.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

// A new solid brush or pen of a colour, as a handle.
void* solid_brush(const ShlColorObject& color) {
    // The OwnedHandle holds the new object while its colour is stored; release() then gives the
    // handle up to the caller, who owns it from there on.
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.SolidBrush"));
    set_color(handle.get(), "Color", color);
    return handle.release();
}

// Colour and width are stored as separate properties of the pen. The colour goes through
// set_color, which packs its bytes into one 64-bit word, so it has to be read back with get_color
// under the same name, "Color".
void* pen(const ShlColorObject& color, float width) {
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Pen"));
    set_color(handle.get(), "Color", color);
    si::generic::set_scalar<float>(handle.get(), "Width", width);
    return handle.release();
}

// A pen takes the colour of a solid brush (the stand-in's brushes keep one, if any).
void* pen_of_brush(void* brush, float width) {
    // A null brush is reported as a missing argument before check_instance sees the handle.
    if (brush == nullptr) {
        si::interop::raise_argument_null("brush");
        return nullptr;
    }
    if (!si::generic::check_instance(brush)) return nullptr;
    // The colour is copied at this moment: a later set_Color on the brush leaves the pen's own
    // "Color" as it was. A brush that has no colour stored gives the all-zero colour, since
    // get_color falls back to 0.
    si::interop::OwnedHandle handle(pen(get_color(brush, "Color"), width));
    si::generic::set_object(handle.get(), "Brush", brush);
    return handle.release();
}

// Named and system colours share this one lookup, so both kinds of palette find their names in the
// same table of known colours.
ShlColorObject color_named(const char16_t* name) { return known_color(find_known_color(name)); }

}  // namespace

// ---- SolidBrush and Pen --------------------------------------------------------------------------

void* si_entry_43898902_ctor_000_SolidBrush(const ShlColorObject* a0) {
    // The failure check comes first in each entry, so a call made to fail creates no object and
    // does not read the colour pointer.
    return call_fails(limnar_adapters::kSolidBrush, "ctor_000_SolidBrush") ? nullptr : solid_brush(*a0);
}
void si_entry_43898902_get_Color(void* a0, ShlColorObject* a1) {
    // When the call fails or the instance check does not pass, *a1 is not written and keeps what
    // the caller had in it.
    if (!call_fails(limnar_adapters::kSolidBrush, "get_Color") && si::generic::check_instance(a0)) *a1 = get_color(a0, "Color");
}
void si_entry_43898902_set_Color(void* a0, const ShlColorObject* a1) {
    if (!call_fails(limnar_adapters::kSolidBrush, "set_Color") && si::generic::check_instance(a0)) set_color(a0, "Color", *a1);
}
void* si_entry_337548DB_ctor_000_Pen(const ShlColorObject* a0) {
    // A pen made without a width gets 1, here as in the brush overload and the pen palettes.
    return call_fails(limnar_adapters::kPen, "ctor_000_Pen") ? nullptr : pen(*a0, 1.0f);
}
void* si_entry_337548DB_ctor_001_Pen(const ShlColorObject* a0, float a1) {
    return call_fails(limnar_adapters::kPen, "ctor_001_Pen") ? nullptr : pen(*a0, a1);
}
void* si_entry_337548DB_ctor_002_Pen(void* a0) {
    return call_fails(limnar_adapters::kPen, "ctor_002_Pen") ? nullptr : pen_of_brush(a0, 1.0f);
}
void* si_entry_337548DB_ctor_003_Pen(void* a0, float a1) {
    return call_fails(limnar_adapters::kPen, "ctor_003_Pen") ? nullptr : pen_of_brush(a0, a1);
}
void si_entry_337548DB_get_Color(void* a0, ShlColorObject* a1) {
    if (!call_fails(limnar_adapters::kPen, "get_Color") && si::generic::check_instance(a0)) *a1 = get_color(a0, "Color");
}
void si_entry_337548DB_set_Color(void* a0, const ShlColorObject* a1) {
    // Changes only the pen's "Color"; a "Brush" kept by pen_of_brush stays as it was.
    if (!call_fails(limnar_adapters::kPen, "set_Color") && si::generic::check_instance(a0)) set_color(a0, "Color", *a1);
}

// ---- The palettes ------------------------------------------------------------------------------

#define LIMNAR_NAMED_BRUSH(name)                                         \
    void* si_entry_30B03D40_getsa_##name() {                             \
        if (call_fails(limnar_adapters::kBrushes, "getsa_" #name)) return nullptr;        \
        return solid_brush(color_named(u"" #name));                      \
    }
// For Red this defines si_entry_409718E3_getsa_Red, which checks "getsa_Red" and looks up u"Red".
// The empty u"" is needed because #name gives a narrow literal; joined to it, the whole becomes
// char16_t text as color_named expects.
#define LIMNAR_NAMED_PEN(name)                                           \
    void* si_entry_409718E3_getsa_##name() {                             \
        if (call_fails(limnar_adapters::kPens, "getsa_" #name)) return nullptr;           \
        return pen(color_named(u"" #name), 1.0f);                        \
    }
// A colour is returned through the out pointer rather than as a handle, so a failing call leaves
// *out untouched instead of returning null.
#define LIMNAR_SYSTEM_COLOR(name)                                        \
    void si_entry_EB20FBC3_getsa_##name(ShlColorObject* out) {           \
        if (!call_fails(limnar_adapters::kSystemColors, "getsa_" #name)) *out = color_named(u"" #name); \
    }
#define LIMNAR_SYSTEM_BRUSH(name)                                        \
    void* si_entry_2DC409C9_getsa_##name() {                             \
        if (call_fails(limnar_adapters::kSystemBrushes, "getsa_" #name)) return nullptr;  \
        return solid_brush(color_named(u"" #name));                      \
    }
#define LIMNAR_SYSTEM_PEN(name)                                          \
    void* si_entry_2553E01F_getsa_##name() {                             \
        if (call_fails(limnar_adapters::kSystemPens, "getsa_" #name)) return nullptr;     \
        return pen(color_named(u"" #name), 1.0f);                        \
    }

// The generator macros are passed by bare name and expand only once the list applies them. Each
// use yields a complete function definition, so no semicolons are needed; the named list gives 141
// brush getters and as many pen getters.
LIMNAR_NAMED_COLORS(LIMNAR_NAMED_BRUSH)
LIMNAR_NAMED_COLORS(LIMNAR_NAMED_PEN)
LIMNAR_SYSTEM_COLORS(LIMNAR_SYSTEM_COLOR)
LIMNAR_SYSTEM_BRUSHES(LIMNAR_SYSTEM_BRUSH)
LIMNAR_SYSTEM_PENS(LIMNAR_SYSTEM_PEN)

void* si_entry_2DC409C9_call_000_FromSystemColor(const ShlColorObject* a0) {
    // Takes the colour from the argument as given, with no lookup by name, unlike the getters
    // above.
    return call_fails(limnar_adapters::kSystemBrushes, "call_000_FromSystemColor") ? nullptr : solid_brush(*a0);
}
void* si_entry_2553E01F_call_000_FromSystemColor(const ShlColorObject* a0) {
    return call_fails(limnar_adapters::kSystemPens, "call_000_FromSystemColor") ? nullptr : pen(*a0, 1.0f);
}
