// What the managed Image and Bitmap do that the binding relies on: a bitmap keeps its size, pixel
// format and pixels; pixels are read and written one at a time; images are copied, cropped, turned
// and mirrored; and an image goes to a file and comes back from a file or a stream as an
// uncompressed BMP file (a file name whose extension names another image format is refused, as a
// format without an encoder is). Each definition replaces the generated entry of the same name.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing_objects.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "managed_values.hpp"
#include "trace.hpp"
#include "values/known_colors.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

constexpr int32_t kUnitPixel = 2;  // GraphicsUnit.Pixel
constexpr int32_t kFormatDontCare = 0;  // PixelFormat.DontCare

uint32_t argb_of_record(const ShlColorObject& c) {
    return uint32_t(c.a) << 24 | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b;
}

void* load_file(const PyStringArg* name) {
    std::string path;
    std::vector<uint8_t> bytes;
    return path_of(name, &path) && si::interop::read_file(path, &bytes) ? decode_bmp(bytes) : nullptr;
}

void* load_stream(const VariantArg* stream) {
    std::vector<uint8_t> bytes;
    return read_stream(stream, &bytes) ? decode_bmp(bytes) : nullptr;
}

// A new bitmap of the given size whose pixels are the source's, scaled to the nearest pixel.
void* scaled_copy(void* source, int32_t width, int32_t height) {
    RasterObject* from = raster_of(source);
    if (from == nullptr) return nullptr;
    void* handle = new_bitmap(width, height, from->format());
    RasterObject* to = handle != nullptr ? raster_of(handle) : nullptr;
    if (to == nullptr) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            to->at(x, y) = from->at(static_cast<int32_t>(int64_t{x} * from->width() / width),
                                   static_cast<int32_t>(int64_t{y} * from->height() / height));
        }
    }
    return handle;
}

// The refusal of a part that does not lie inside the image.
void* outside_image() {
    si::interop::raise("System.OutOfMemoryException", "Out of memory.");
    return nullptr;
}

// A coordinate in whole pixels, its fraction dropped; false for one that no Int32 holds (NaN
// included), which no part of an image has either.
bool whole_pixels(double value, int32_t* pixels) {
    value = std::trunc(value);
    if (!(value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())) return false;
    *pixels = static_cast<int32_t>(value);
    return true;
}

// A new bitmap of a part of the source in the given format (DontCare: the source's); the part must
// lie inside it.
void* cropped(void* source, int32_t left, int32_t top, int32_t width, int32_t height, int32_t format) {
    RasterObject* from = raster_of(source);
    if (from == nullptr) return nullptr;
    if (!from->contains(left, top, width, height)) return outside_image();
    void* handle = new_bitmap(width, height, format == kFormatDontCare ? from->format() : format);
    RasterObject* to = handle != nullptr ? raster_of(handle) : nullptr;
    if (to == nullptr) return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) to->at(x, y) = from->at(left + x, top + y);
    }
    return handle;
}

RasterObject* pixel_of(void* handle, int32_t x, int32_t y) {
    RasterObject* raster = raster_of(handle);
    if (raster != nullptr && !raster->contains(x, y)) {
        si::interop::raise("System.ArgumentOutOfRangeException", "Parameter must be positive and < Width.");
        return nullptr;
    }
    return raster;
}

// The image's pixels turned clockwise by `type` & 3 quarter turns, then mirrored left to right
// when `type` & 4 (the RotateFlipType values 0 to 7; the other names are aliases of these). The
// new pixels are made first, so that an image that runs out of memory keeps its own.
void rotate_flip(RasterObject& raster, int32_t type) {
    const int32_t width = raster.width(), height = raster.height();
    const int32_t turns = type & 3;
    const bool mirrored = (type & 4) != 0;
    const int32_t new_width = turns % 2 == 0 ? width : height;
    const int32_t new_height = turns % 2 == 0 ? height : width;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int32_t y = 0; y < new_height; ++y) {
        for (int32_t x = 0; x < new_width; ++x) {
            const int32_t u = mirrored ? new_width - 1 - x : x;  // the place before the mirror
            int32_t from_x = u, from_y = y;
            if (turns == 1) from_x = y, from_y = height - 1 - u;
            if (turns == 2) from_x = width - 1 - u, from_y = height - 1 - y;
            if (turns == 3) from_x = width - 1 - y, from_y = u;
            pixels[static_cast<std::size_t>(y) * new_width + x] = raster.at(from_x, from_y);
        }
    }
    raster.replace_pixels(new_width, new_height, std::move(pixels));
}

// Whether a file name's extension names an image format other than BMP, which the stand-in does not
// write: Save(filename) chooses the format by the extension, and a name without one, or with one
// that names no image format, is written as BMP.
bool names_another_image_format(const std::string& path) {
    static constexpr std::string_view kOthers[] = {".png", ".gif", ".jpg", ".jpeg", ".jpe", ".jfif", ".tif",
                                                   ".tiff", ".ico", ".emf", ".wmf", ".exif", ".heic", ".heif",
                                                   ".webp"};
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::find(std::begin(kOthers), std::end(kOthers), extension) != std::end(kOthers);
}

}  // namespace

// ---- Bitmap ------------------------------------------------------------------------------------

void* si_entry_DB30973A_ctor_000_Bitmap(PyStringArg* a0) {
    return call_fails(limnar_adapters::kBitmap, "ctor_000_Bitmap") ? nullptr : load_file(a0);
}
void* si_entry_DB30973A_ctor_001_Bitmap(PyStringArg* a0, bool) {
    return call_fails(limnar_adapters::kBitmap, "ctor_001_Bitmap") ? nullptr : load_file(a0);
}
void* si_entry_DB30973A_ctor_002_Bitmap(VariantArg* a0) {
    return call_fails(limnar_adapters::kBitmap, "ctor_002_Bitmap") ? nullptr : load_stream(a0);
}
void* si_entry_DB30973A_ctor_003_Bitmap(int32_t a0, int32_t a1) {
    return call_fails(limnar_adapters::kBitmap, "ctor_003_Bitmap") ? nullptr : new_bitmap(a0, a1, kFormat32bppArgb);
}
void* si_entry_DB30973A_ctor_004_Bitmap(int32_t a0, int32_t a1, void*) {
    return call_fails(limnar_adapters::kBitmap, "ctor_004_Bitmap") ? nullptr : new_bitmap(a0, a1, kFormat32bppArgb);
}
void* si_entry_DB30973A_ctor_005_Bitmap(int32_t a0, int32_t a1, int32_t a2) {
    return call_fails(limnar_adapters::kBitmap, "ctor_005_Bitmap") ? nullptr : new_bitmap(a0, a1, a2);
}
void* si_entry_DB30973A_ctor_006_Bitmap(void* a0) {
    if (call_fails(limnar_adapters::kBitmap, "ctor_006_Bitmap")) return nullptr;
    RasterObject* from = raster_of(a0);
    return from != nullptr ? scaled_copy(a0, from->width(), from->height()) : nullptr;
}
void* si_entry_DB30973A_ctor_007_Bitmap(void* a0, const ShlSizeObject* a1) {
    return call_fails(limnar_adapters::kBitmap, "ctor_007_Bitmap") ? nullptr : scaled_copy(a0, a1->width, a1->height);
}
void* si_entry_DB30973A_ctor_008_Bitmap(void* a0, int32_t a1, int32_t a2) {
    return call_fails(limnar_adapters::kBitmap, "ctor_008_Bitmap") ? nullptr : scaled_copy(a0, a1, a2);
}
void* si_entry_DB30973A_ctor_009_Bitmap(VariantArg* a0, bool) {
    return call_fails(limnar_adapters::kBitmap, "ctor_009_Bitmap") ? nullptr : load_stream(a0);
}
void* si_entry_DB30973A_call_000_Clone(void* a0, const ShlRectangleFObject* a1, int32_t a2) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_Clone")) return nullptr;
    int32_t left = 0, top = 0, width = 0, height = 0;
    if (!whole_pixels(std::floor(a1->x), &left) || !whole_pixels(std::floor(a1->y), &top) ||
        !whole_pixels(a1->width, &width) || !whole_pixels(a1->height, &height)) {
        return raster_of(a0) != nullptr ? outside_image() : nullptr;
    }
    return cropped(a0, left, top, width, height, a2);
}
void* si_entry_DB30973A_call_001_Clone(void* a0, const ShlRectangleObject* a1, int32_t a2) {
    if (call_fails(limnar_adapters::kBitmap, "call_001_Clone")) return nullptr;
    return cropped(a0, a1->x, a1->y, a1->width, a1->height, a2);
}
void si_entry_DB30973A_call_000_GetPixel(void* a0, int32_t a1, int32_t a2, ShlColorObject* a3) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_GetPixel")) return;
    if (RasterObject* raster = pixel_of(a0, a1, a2)) *a3 = color_from_argb(raster->at(a1, a2));
}
void si_entry_DB30973A_call_000_SetPixel(void* a0, int32_t a1, int32_t a2, const ShlColorObject* a3) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_SetPixel")) return;
    if (RasterObject* raster = pixel_of(a0, a1, a2)) raster->at(a1, a2) = argb_of_record(*a3);
}
void si_entry_DB30973A_call_000_SetResolution(void* a0, float a1, float a2) {
    if (call_fails(limnar_adapters::kBitmap, "call_000_SetResolution") || raster_of(a0) == nullptr) return;
    si::generic::store_all(a0, {{"HorizontalResolution", si::generic::scalar(a1)},
                                {"VerticalResolution", si::generic::scalar(a2)}});
}

// ---- Image -------------------------------------------------------------------------------------

void* si_entry_E71BF8B3_call_000_FromFile(PyStringArg* a0) {
    return call_fails(limnar_adapters::kImage, "call_000_FromFile") ? nullptr : load_file(a0);
}
void* si_entry_E71BF8B3_call_001_FromFile(PyStringArg* a0, bool) {
    return call_fails(limnar_adapters::kImage, "call_001_FromFile") ? nullptr : load_file(a0);
}
void* si_entry_E71BF8B3_call_000_FromStream(VariantArg* a0) {
    return call_fails(limnar_adapters::kImage, "call_000_FromStream") ? nullptr : load_stream(a0);
}
void* si_entry_E71BF8B3_call_001_FromStream(VariantArg* a0, bool) {
    return call_fails(limnar_adapters::kImage, "call_001_FromStream") ? nullptr : load_stream(a0);
}
void* si_entry_E71BF8B3_call_002_FromStream(VariantArg* a0, bool, bool) {
    return call_fails(limnar_adapters::kImage, "call_002_FromStream") ? nullptr : load_stream(a0);
}
void si_entry_E71BF8B3_call_000_Save(void* a0, PyStringArg* a1) {
    if (call_fails(limnar_adapters::kImage, "call_000_Save")) return;
    RasterObject* raster = raster_of(a0);
    std::string path;
    if (raster == nullptr || !path_of(a1, &path)) return;
    if (names_another_image_format(path)) {
        si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
        return;
    }
    write_file(path, encode_bmp(*raster));
}
void si_entry_E71BF8B3_call_000_RotateFlip(void* a0, int32_t a1) {
    if (call_fails(limnar_adapters::kImage, "call_000_RotateFlip")) return;
    RasterObject* raster = raster_of(a0);
    if (raster == nullptr) return;
    if (a1 < 0 || a1 > 7) {
        si::interop::raise("System.ArgumentException", "Parameter is not valid.");
        return;
    }
    rotate_flip(*raster, a1);
}
PyObject* si_entry_E71BF8B3_call_000_Clone(void* a0) {
    if (call_fails(limnar_adapters::kImage, "call_000_Clone")) return nullptr;
    RasterObject* from = raster_of(a0);
    void* copy = from != nullptr ? scaled_copy(a0, from->width(), from->height()) : nullptr;
    if (copy == nullptr) return nullptr;
    // Object result: the Python wrapper of the copy's own type (a Bitmap).
    const si::Ref<> object = si::interop::resolve(copy);
    si::interop::free_handle(copy);
    return si::interop::new_py_value(si::ManagedValue(object));
}
void si_entry_E71BF8B3_get_Size(void* a0, ShlSizeObject* a1) {
    if (call_fails(limnar_adapters::kImage, "get_Size")) return;
    if (RasterObject* raster = raster_of(a0)) *a1 = ShlSizeObject{raster->width(), raster->height()};
}
void si_entry_E71BF8B3_get_PhysicalDimension(void* a0, ShlSizeFObject* a1) {
    if (call_fails(limnar_adapters::kImage, "get_PhysicalDimension")) return;
    if (RasterObject* raster = raster_of(a0)) *a1 = ShlSizeFObject{double(raster->width()), double(raster->height())};
}
void si_entry_E71BF8B3_call_000_GetBounds(void* a0, int32_t, int32_t* a2, ShlRectangleFObject* a3) {
    if (call_fails(limnar_adapters::kImage, "call_000_GetBounds")) return;
    if (RasterObject* raster = raster_of(a0)) {
        *a2 = kUnitPixel;
        *a3 = ShlRectangleFObject{0, 0, double(raster->width()), double(raster->height())};
    }
}
int32_t si_entry_E71BF8B3_call_000_GetPixelFormatSize(int32_t a0) {
    if (call_fails(limnar_adapters::kImage, "call_000_GetPixelFormatSize")) return 0;
    return si::images::encoded_pixel_bits(a0);  // of any value, as the managed query answers
}
bool si_entry_E71BF8B3_call_000_IsAlphaPixelFormat(int32_t a0) {
    if (call_fails(limnar_adapters::kImage, "call_000_IsAlphaPixelFormat")) return false;
    return (a0 & 0x40000) != 0;
}
