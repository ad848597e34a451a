// What the drawing classes of the stand-in keep beyond the generic property store: the pixels of a
// raster image, colours kept in the store as their 8-byte record, and the text of string arguments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "drawing_values.hpp"
#include "generic.hpp"

namespace limnar_standin {

// PixelFormat values the stand-in's images report.
constexpr int32_t kFormat16bppRgb555 = 0x21005;
constexpr int32_t kFormat16bppRgb565 = 0x21006;
constexpr int32_t kFormat16bppArgb1555 = 0x61007;
constexpr int32_t kFormat24bppRgb = 0x21808;
constexpr int32_t kFormat32bppArgb = 0x26200A;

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
    uint32_t& at(int32_t x, int32_t y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

private:
    int32_t width_, height_, format_;
    std::vector<uint32_t> pixels_;
};

constexpr const char* kBitmapType = "System.Drawing.Bitmap";
// The store's mark of an image that was read from a BMP file (its raw format is BMP, not the
// in-memory bitmap format).
constexpr const char* kReadFromBmpFile = "ReadFromBmpFile";

// A new bitmap as a handle, or null after raising ArgumentException for a size the managed side
// refuses (not positive, or too large).
void* new_bitmap(int32_t width, int32_t height, int32_t format);
// The raster of an image handle, or null after raising (a bad handle, or an image without pixels).
RasterObject* raster_of(void* handle);

// The image a BMP file's bytes hold, as a new bitmap handle; null after raising ArgumentException.
void* decode_bmp(const std::vector<uint8_t>& bytes);
// The BMP file of a raster: uncompressed, 32 bits a pixel (alpha in the fourth byte).
std::vector<uint8_t> encode_bmp(RasterObject& raster);

// The bytes of a stream argument: a Python stream lent as itself (read through the module's raw
// I/O table) or a managed memory stream. False after raising or with the Python error pending.
bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes);

// Writes bytes to a file, replacing it; false after raising ExternalException.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

// A string argument as UTF-8 (a file name); false after raising ArgumentNullException for None.
bool path_of(const PyStringArg* text, std::string* path);

// Texts in the property store (a missing one reads as empty).
void set_text(void* handle, const char* property, std::u16string text);
std::u16string text_of(void* handle, const char* property);

// Font families: a new one of a name; one of the three generic ones (0 serif, 1 sans serif, 2
// monospace; null after raising for any other); the installed families (the three generic ones)
// as a new FontFamily array. Handles, null after raising.
void* new_family(std::u16string name);
void* generic_family(int32_t which);
void* installed_families();
// Whether a font collection lists a family of the name; a null collection stands for the installed
// families (text/font_collections.cpp).
bool collection_lists(void* collection, const std::u16string& name);

// Colours in the property store, kept as their record.
void set_color(void* handle, const char* property, const ShlColorObject& color);
ShlColorObject get_color(void* handle, const char* property);

}  // namespace limnar_standin
