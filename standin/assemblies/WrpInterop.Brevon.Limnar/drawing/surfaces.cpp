// Drawing surfaces and the objects around them: a surface made from an image keeps the image (its
// drawing calls are journaled as every call is), buffered graphics hand out surfaces, icons have a
// size and become bitmaps, the generic string formats exist and a character range keeps its
// numbers (regions: regions.cpp). Each definition replaces the generated entry of the same name.
#include "drawing_objects.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

// Width and height of the system icons, and the fallback in ToBitmap for an icon that has no size
// stored.
constexpr int32_t kIconSide = 32;

// A new surface, drawing on the image when there is one.
void* surface(void* image) {
    // The image may be null: Allocate makes its surface that way, while FromImage has rejected
    // null before it gets here.
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Graphics"));
    si::generic::set_object(handle.get(), "Image", image);
    // 96 dots per inch is the usual Windows resolution at 100% scaling; both axes get it, whatever
    // the image.
    si::generic::set_scalar<float>(handle.get(), "DpiX", 96.0f);
    si::generic::set_scalar<float>(handle.get(), "DpiY", 96.0f);
    return handle.release();
}

void* icon(int32_t width, int32_t height) {
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Icon"));
    si::generic::set_scalar<int32_t>(handle.get(), "Width", width);
    si::generic::set_scalar<int32_t>(handle.get(), "Height", height);
    return handle.release();
}

}  // namespace

void* si_entry_8D427901_call_000_FromImage(void* a0) {
    if (call_fails(limnar_adapters::kGraphics, "call_000_FromImage")) return nullptr;
    // Null is tested ahead of raster_of so that it is reported as the missing argument "image".
    if (a0 == nullptr) {
        si::interop::raise_argument_null("image");
        return nullptr;
    }
    // Only a handle with a raster behind it gets a surface; for others the result is null and no
    // Graphics object is constructed.
    return raster_of(a0) != nullptr ? surface(a0) : nullptr;
}
void si_entry_8D427901_call_000_GetNearestColor(void* a0, const ShlColorObject* a1, ShlColorObject* a2) {
    // The nearest colour is the one asked for, unchanged, as no reduced palette is modelled. *a2
    // is written only when both checks pass.
    if (!call_fails(limnar_adapters::kGraphics, "call_000_GetNearestColor") && si::generic::check_instance(a0)) *a2 = *a1;
}

// The rectangle is left unnamed because it has no influence: neither the buffer nor its surface
// records a size.
void* si_entry_DB2A678C_call_000_Allocate(void* a0, void* a1, const ShlRectangleObject*) {
    if (call_fails(limnar_adapters::kBufferedGraphicsContext, "call_000_Allocate") || !si::generic::check_instance(a0)) return nullptr;
    si::interop::OwnedHandle buffered(si::generic::construct("System.Drawing.BufferedGraphics"));
    // This handle is not released to the caller, so it ends with the function; the surface is
    // reached afterwards through the "Graphics" property of the buffered object, whose handle is
    // the one returned.
    const si::interop::OwnedHandle target(surface(nullptr));
    si::generic::set_object(buffered.get(), "Graphics", target.get());
    si::generic::set_object(buffered.get(), "Target", a1);
    return buffered.release();
}
void* si_entry_374BB03D_getsa_Current() {
    return call_fails(limnar_adapters::kBufferedGraphicsManager, "getsa_Current") ? nullptr
                                                 : si::generic::construct("System.Drawing.BufferedGraphicsContext");
}

void* si_entry_3BF6B873_ctor_000_Icon(void* a0, int32_t a1, int32_t a2) {
    if (call_fails(limnar_adapters::kIcon, "ctor_000_Icon")) return nullptr;
    if (a0 == nullptr) {
        si::interop::raise_argument_null("original");
        return nullptr;
    }
    // The original icon is only checked, not read: the new icon's size is the one requested, so
    // asking for 16 by 16 stores Width 16 and Height 16 whatever the original had.
    return si::generic::check_instance(a0) ? icon(a1, a2) : nullptr;
}
void* si_entry_3BF6B873_call_000_ToBitmap(void* a0) {
    if (call_fails(limnar_adapters::kIcon, "call_000_ToBitmap") || !si::generic::check_instance(a0)) return nullptr;
    // The bitmap takes its size from the icon's stored properties, so an icon made as 16 by 48
    // becomes a 16 by 48 bitmap; each side falls back to 32 on its own if it is not stored.
    return new_bitmap(si::generic::get_scalar<int32_t>(a0, "Width", kIconSide),
                      si::generic::get_scalar<int32_t>(a0, "Height", kIconSide), kFormat32bppArgb);
}
// The name serves only the function's identifier and the failure check; each system icon is
// otherwise the same 32 by 32 object, made anew on every read.
#define LIMNAR_SYSTEM_ICON(name)                                          \
    void* si_entry_9500210C_getsa_##name() {                              \
        return call_fails(limnar_adapters::kSystemIcons, "getsa_" #name) ? nullptr : icon(kIconSide, kIconSide); \
    }
LIMNAR_SYSTEM_ICON(Application)
LIMNAR_SYSTEM_ICON(Asterisk)
LIMNAR_SYSTEM_ICON(Error)
LIMNAR_SYSTEM_ICON(Exclamation)
LIMNAR_SYSTEM_ICON(Hand)
LIMNAR_SYSTEM_ICON(Information)
LIMNAR_SYSTEM_ICON(Question)
LIMNAR_SYSTEM_ICON(Warning)
LIMNAR_SYSTEM_ICON(WinLogo)
LIMNAR_SYSTEM_ICON(Shield)

void* si_entry_C678D6A4_ctor_000_CharacterRange(int32_t a0, int32_t a1) {
    // Both numbers are stored exactly as passed, with no range check, so zero and negative values
    // are kept too.
    if (call_fails(limnar_adapters::kCharacterRange, "ctor_000_CharacterRange")) return nullptr;
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.CharacterRange"));
    si::generic::set_scalar<int32_t>(handle.get(), "First", a0);
    si::generic::set_scalar<int32_t>(handle.get(), "Length", a1);
    return handle.release();
}

// This getter and the typographic one below build the same plain StringFormat with no properties
// set; they differ only in the entry name that call_fails is given.
void* si_entry_FE6DFA8E_getsa_GenericDefault() {
    return call_fails(limnar_adapters::kStringFormat, "getsa_GenericDefault") ? nullptr
                                                             : si::generic::construct("System.Drawing.StringFormat");
}
void* si_entry_FE6DFA8E_getsa_GenericTypographic() {
    return call_fails(limnar_adapters::kStringFormat, "getsa_GenericTypographic")
               ? nullptr
               : si::generic::construct("System.Drawing.StringFormat");
}
