// Raster images as every interop assembly sees them: a bitmap's pixels (the drawing classes'
// Bitmap, which the 3D classes also make, fill and read), its BMP file, the one encoded form the
// stand-in writes and reads, and the GUIDs of the well-known image formats that name it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "generic.hpp"

namespace si::images {

// PixelFormat values the stand-in's images report.
constexpr int32_t kFormat16bppRgb555 = 0x21005;
constexpr int32_t kFormat16bppRgb565 = 0x21006;
constexpr int32_t kFormat16bppArgb1555 = 0x61007;
constexpr int32_t kFormat24bppRgb = 0x21808;
constexpr int32_t kFormat32bppArgb = 0x26200A;

// The bits a pixel of a pixel format the stand-in makes bitmaps of (one of PixelFormat's FormatXxx
// values: 1 to 64), else 0. What a bitmap, a lock or a palette works out from a format goes through
// this, so that no other value's bits (any 8 bits that Python code sets) reach a shift or a stride.
int32_t pixel_format_bits(int32_t format);
// The bits a pixel that any PixelFormat value encodes (bits 8 to 15), as the static query answers.
constexpr int32_t encoded_pixel_bits(int32_t format) { return (format >> 8) & 0xFF; }

// A bitmap (or an image loaded from a file): its size, pixel format and pixels as ARGB words,
// row by row from the top. Its other properties stay in the generic store.
class RasterObject final : public si::generic::GenericObject {
public:
    static constexpr si::Facet kFacet = si::Facet::raster;
    RasterObject(const char* type_name, int32_t width, int32_t height, int32_t format);
    const void* facet(si::Facet facet) const override {
        return facet == kFacet ? this : GenericObject::facet(facet);
    }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    int32_t format() const { return format_; }
    // The pixels replaced by `pixels` of a new size (width * height of them, rows from the top), as
    // a rotation makes them; the store's size follows. Allocates nothing.
    void replace_pixels(int32_t width, int32_t height, std::vector<uint32_t>&& pixels) noexcept {
        width_ = width;
        height_ = height;
        pixels_.swap(pixels);
        set_size_entry("Width", width);
        set_size_entry("Height", height);
    }
    uint32_t& at(int32_t x, int32_t y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Whether the rectangle has pixels and lies inside the image; its far edge is worked out in 64
    // bits, so that no corner beyond the Int32 range wraps back inside.
    bool contains(int32_t x, int32_t y, int32_t width, int32_t height) const {
        return width > 0 && height > 0 && contains(x, y) && int64_t{x} + width <= width_ &&
               int64_t{y} + height <= height_;
    }

private:
    // An entry the constructor made, so that setting it allocates nothing.
    void set_size_entry(const char* name, int32_t value) noexcept {
        const auto found = store.find(name);
        if (found != store.end()) found->second = int64_t{value};
    }

    int32_t width_, height_, format_;
    std::vector<uint32_t> pixels_;
};

constexpr const char* kBitmapType = "System.Drawing.Bitmap";
// The store's mark of an image that was read from a BMP file (its raw format is BMP, not the
// in-memory bitmap format).
constexpr const char* kReadFromBmpFile = "ReadFromBmpFile";

// A new bitmap as a handle, or null after raising ArgumentException ("Parameter is not valid.") for
// a size the managed side refuses (not positive, or too large) or a format that pixel_format_bits
// does not know, or OutOfMemoryException for pixels the process cannot hold.
void* new_bitmap(int32_t width, int32_t height, int32_t format);
// The raster of an image handle, or null after raising (a bad handle, or an image without pixels).
RasterObject* raster_of(void* handle);

// The image a BMP file's bytes hold, as a new bitmap handle; null after raising ArgumentException.
void* decode_bmp(const std::vector<uint8_t>& bytes);
// The BMP file of a raster: uncompressed, 32 bits a pixel (alpha in the fourth byte). Throws
// std::overflow_error ("A generic error occurred in GDI+.", which the entry's guard raises as an
// ExternalException) for a raster whose file size the header's 32 bits cannot hold.
std::vector<uint8_t> encode_bmp(RasterObject& raster);

// Writes bytes to a file, replacing it; false after raising ExternalException.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);
// A string argument as UTF-8 (a file name); false after raising ArgumentNullException for None.
bool path_of(const PyStringArg* text, std::string* path);

// The stand-in's well-known GUIDs share one pattern: the family in the first word's high half,
// the member's index in its low half.
Guid well_known_guid(uint16_t family, uint16_t index);
constexpr uint16_t kImageFormatFamily = 0xB7A1;
// The well-known image formats, in the order of ImageFormat's static members.
enum class ImageFormatKind : uint8_t { memory_bmp, bmp, emf, wmf, gif, jpeg, png, tiff, exif, icon };
// The GUID of a well-known format.
Guid image_format_guid(ImageFormatKind kind);
bool same_guid(const Guid& a, const Guid& b);
// Whether an image format's GUID names a format the stand-in encodes (BMP or the in-memory bitmap
// format, written as BMP).
bool is_bmp_format(const Guid& format);

}  // namespace si::images
