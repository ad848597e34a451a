// Locking a bitmap and its palette: a lock describes the locked rectangle (its width and height,
// the row stride of the pixel format, rows padded to four bytes, and that format) in a BitmapData,
// and keeps the bitmap locked until it is unlocked; an image's palette lists the grey ramp of an
// indexed pixel format (none for a direct-colour format) unless a palette was set, which it keeps.
// Each definition replaces the generated entry of the same name.
#include <vector>

#include "../drawing/drawing_objects.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"
#include "values/known_colors.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

constexpr const char* kBitmapDataType = "System.Drawing.Imaging.BitmapData";
constexpr const char* kColorPaletteType = "System.Drawing.Imaging.ColorPalette";
constexpr const char* kLocked = "Locked";
constexpr const char* kPalette = "Palette";
constexpr int32_t kIndexedFlag = 0x10000;  // PixelFormat.Indexed
constexpr int32_t kGrayScaleFlag = 2;      // PaletteFlags.GrayScale
constexpr int32_t kFirstLockMode = 1, kLastLockMode = 4;  // ImageLockMode.ReadOnly .. UserInputBuffer

bool raise_invalid_parameter() {
    si::interop::raise("System.ArgumentException", "Parameter is not valid.");
    return false;
}

// Fills a BitmapData with the lock of a rectangle of the bitmap; false after raising.
bool lock(void* bitmap, const ShlRectangleObject& rect, int32_t mode, int32_t format, void* data) {
    RasterObject* raster = raster_of(bitmap);
    if (raster == nullptr) return false;
    const int32_t bits = si::images::pixel_format_bits(format);  // 0 for a format no bitmap has
    if (!raster->contains(rect.x, rect.y, rect.width, rect.height) || bits == 0 || mode < kFirstLockMode ||
        mode > kLastLockMode) {
        return raise_invalid_parameter();
    }
    if (si::generic::get_scalar<bool>(bitmap, kLocked, false)) {
        si::interop::raise("System.InvalidOperationException", "Bitmap region is already locked.");
        return false;
    }
    if (!si::generic::check_instance(data)) return false;
    si::generic::set_scalar<int32_t>(data, "Width", rect.width);
    si::generic::set_scalar<int32_t>(data, "Height", rect.height);
    // Bounded: the rectangle lies inside the bitmap (at most 32768 pixels wide) and a pixel has at
    // most 64 bits, so a row takes at most 256 KiB.
    si::generic::set_scalar<int32_t>(data, "Stride", static_cast<int32_t>((int64_t{rect.width} * bits + 31) / 32 * 4));
    si::generic::set_scalar<int32_t>(data, "PixelFormat", format);
    si::generic::set_scalar<bool>(bitmap, kLocked, true);
    return true;
}

// A new palette of the image's pixel format: a grey ramp for an indexed format, else no colours.
void* format_palette(const RasterObject& raster) {
    std::vector<ShlColorObject> entries;
    const bool indexed = (raster.format() & kIndexedFlag) != 0;
    if (indexed) {
        // A bitmap's format is one new_bitmap took, whose indexed formats have 1, 4 or 8 bits.
        const int32_t count = 1 << si::images::pixel_format_bits(raster.format());
        for (int32_t i = 0; i < count; ++i) {
            const uint32_t level = static_cast<uint32_t>(count > 1 ? i * 255 / (count - 1) : 0);
            entries.push_back(color_from_argb(0xFF000000u | level * 0x010101u));
        }
    }
    si::interop::OwnedHandle palette(si::generic::construct(kColorPaletteType));
    if (palette.get() == nullptr) return nullptr;
    si::generic::set_scalar<int32_t>(palette.get(), "Flags", indexed ? kGrayScaleFlag : 0);
    const si::interop::OwnedHandle array(si::generic_adapters::new_array<brevon_forms::Form_ADFCB9C9>(std::move(entries)));
    si::generic::set_object(palette.get(), "Entries", array.get());
    return palette.release();
}

}  // namespace

void* si_entry_DB30973A_call_000_LockBits(void* a0, const ShlRectangleObject* a1, int32_t a2, int32_t a3) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_LockBits") || raster_of(a0) == nullptr) return nullptr;
    si::interop::OwnedHandle data(si::generic::construct(kBitmapDataType));
    if (data.get() != nullptr && !lock(a0, *a1, a2, a3, data.get())) {
        return nullptr;
    }
    return data.release();
}
void* si_entry_DB30973A_call_001_LockBits(void* a0, const ShlRectangleObject* a1, int32_t a2, int32_t a3, void* a4) {
    if (call_fails(limnar_adapters::kBitmap, "call_001_LockBits")) return nullptr;
    if (a4 == nullptr) {
        si::interop::raise_argument_null("bitmapData");
        return nullptr;
    }
    // The result is the caller's BitmapData itself, under a handle of its own.
    return lock(a0, *a1, a2, a3, a4) ? si::interop::new_handle(si::interop::resolve(a4)) : nullptr;
}
void si_entry_DB30973A_call_000_UnlockBits(void* a0, void* a1) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_UnlockBits") || raster_of(a0) == nullptr) return;
    if (a1 == nullptr) {
        si::interop::raise_argument_null("bitmapdata");
        return;
    }
    if (!si::generic::check_instance(a1)) return;
    if (!si::generic::get_scalar<bool>(a0, kLocked, false)) {
        si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
        return;
    }
    si::generic::set_scalar<bool>(a0, kLocked, false);
}

void* si_entry_E71BF8B3_get_Palette(void* a0) {
    if (call_fails(limnar_adapters::kImage, "get_Palette")) return nullptr;
    RasterObject* raster = raster_of(a0);
    if (raster == nullptr) return nullptr;
    void* kept = si::generic::get_object(a0, kPalette);
    return kept != nullptr ? kept : format_palette(*raster);
}
void si_entry_E71BF8B3_set_Palette(void* a0, void* a1) {
    if (call_fails(limnar_adapters::kImage, "set_Palette") || raster_of(a0) == nullptr) return;
    if (a1 == nullptr) {
        si::interop::raise("System.NullReferenceException", "Object reference not set to an instance of an object.");
        return;
    }
    if (si::generic::check_instance(a1)) si::generic::set_object(a0, kPalette, a1);
}
