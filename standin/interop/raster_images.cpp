// Raster images of the stand-in's drawing classes, kept where every interop assembly reaches them:
// the drawing assembly's bitmaps and the 3D assembly's renders and textures are one kind of object,
// encoded and decoded by one BMP writer and reader.
#include "raster_images.hpp"

#include <cstring>
#include <fstream>
#include <limits>

#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"

namespace si::images {

namespace {

constexpr const char* kArgument = "System.ArgumentException";
// The largest side the stand-in makes (the managed side refuses far larger ones too).
constexpr int32_t kMaxSide = 1 << 15;

uint32_t read_u32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t read_u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void* invalid_image() {
    si::interop::raise(kArgument, "Parameter is not valid.");
    return nullptr;
}

}  // namespace

RasterObject::RasterObject(const char* type_name, int32_t width, int32_t height, int32_t format)
    : GenericObject(type_name), width_(width), height_(height), format_(format),
      pixels_(static_cast<std::size_t>(width) * height, 0) {
    // What the Image getters of the generic store answer.
    store["Width"] = int64_t{width};
    store["Height"] = int64_t{height};
    store["PixelFormat"] = int64_t{format};
    store["HorizontalResolution"] = 96.0;
    store["VerticalResolution"] = 96.0;
}

void* new_bitmap(int32_t width, int32_t height, int32_t format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return invalid_image();
    return si::interop::new_handle(si::make_object<RasterObject>(kBitmapType, width, height, format));
}

RasterObject* raster_of(void* handle) {
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return nullptr;
    auto* raster = si::facet_cast<RasterObject>(object.get());
    if (raster == nullptr) si::interop::raise(kArgument, "the image holds no pixels");
    return raster;  // the handle keeps the object alive
}

void* decode_bmp(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return invalid_image();
    const uint8_t* p = bytes.data();
    const uint32_t offset = read_u32(p + 10);
    const auto width = static_cast<int32_t>(read_u32(p + 18));
    const auto height = static_cast<int32_t>(read_u32(p + 22));
    const uint16_t bits = read_u16(p + 28);
    const uint32_t compression = read_u32(p + 30);
    if ((bits != 24 && bits != 32) || (compression != 0 && compression != 3) || width <= 0 ||
        height == 0 || height == std::numeric_limits<int32_t>::min() || width > kMaxSide) {
        return invalid_image();
    }
    const bool bottom_up = height > 0;
    const int32_t rows = bottom_up ? height : -height;
    const std::size_t stride = (static_cast<std::size_t>(width) * (bits / 8) + 3) & ~std::size_t{3};
    if (rows > kMaxSide || offset > bytes.size() || (bytes.size() - offset) / stride < std::size_t(rows)) {
        return invalid_image();
    }
    void* handle = new_bitmap(width, rows, bits == 32 ? kFormat32bppArgb : kFormat24bppRgb);
    if (handle != nullptr) si::generic::set_scalar<bool>(handle, kReadFromBmpFile, true);
    RasterObject* raster = handle != nullptr ? raster_of(handle) : nullptr;
    if (raster == nullptr) return nullptr;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = p + offset + stride * static_cast<std::size_t>(bottom_up ? rows - 1 - y : y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + static_cast<std::size_t>(x) * (bits / 8);
            const uint32_t alpha = bits == 32 ? px[3] : 0xFF;
            raster->at(x, y) = alpha << 24 | uint32_t(px[2]) << 16 | uint32_t(px[1]) << 8 | px[0];
        }
    }
    return handle;
}

std::vector<uint8_t> encode_bmp(RasterObject& raster) {
    const auto pixel_bytes = static_cast<uint32_t>(raster.width()) * raster.height() * 4;
    std::vector<uint8_t> out;
    out.reserve(54 + pixel_bytes);
    out.push_back('B');
    out.push_back('M');
    put_u32(out, 54 + pixel_bytes);
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);  // the information header
    put_u32(out, static_cast<uint32_t>(raster.width()));
    put_u32(out, static_cast<uint32_t>(raster.height()));  // rows from the bottom
    put_u16(out, 1);
    put_u16(out, 32);
    put_u32(out, 0);  // uncompressed
    put_u32(out, pixel_bytes);
    put_u32(out, 3780);  // 96 dots per inch, in dots per metre
    put_u32(out, 3780);
    put_u32(out, 0);
    put_u32(out, 0);
    for (int32_t y = raster.height() - 1; y >= 0; --y) {
        for (int32_t x = 0; x < raster.width(); ++x) {
            const uint32_t argb = raster.at(x, y);
            out.push_back(static_cast<uint8_t>(argb));
            out.push_back(static_cast<uint8_t>(argb >> 8));
            out.push_back(static_cast<uint8_t>(argb >> 16));
            out.push_back(static_cast<uint8_t>(argb >> 24));
        }
    }
    return out;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
    return static_cast<bool>(file);
}

bool path_of(const PyStringArg* text, std::string* path) {
    if (text == nullptr || text->length < 0) {
        si::interop::raise("System.ArgumentNullException", "Value cannot be null. (Parameter 'path')");
        return false;
    }
    *path = si::utf8_from_utf16(si::utf16_from_units(text->data, text->unit_size, text->length));
    return true;
}

Guid well_known_guid(uint16_t family, uint16_t index) {
    const uint32_t first = uint32_t(family) << 16 | index;
    Guid guid{{0, 0, 0, 0, 0x3E, 0x51, 0xD2, 0x4C, 0x9A, 0x07, 0x53, 0x61, 0x6E, 0x64, 0x49, 0x6E}};
    std::memcpy(guid.bytes, &first, sizeof first);  // little-endian, as the managed Guid keeps it
    return guid;
}

Guid image_format_guid(ImageFormatKind kind) { return well_known_guid(kImageFormatFamily, uint16_t(kind)); }

bool same_guid(const Guid& a, const Guid& b) { return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0; }

bool is_bmp_format(const Guid& format) {
    return same_guid(format, image_format_guid(ImageFormatKind::bmp)) ||
           same_guid(format, image_format_guid(ImageFormatKind::memory_bmp));
}

}  // namespace si::images
