// Rasters, their BMP files and the arguments they come from (files and streams).
#include <cstring>
#include <iterator>
#include <limits>

#include "callback_tables.hpp"
#include "protocol_callback_tables.hpp"
#include "callbacks.hpp"
#include "drawing_objects.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "stream_bytes.hpp"
#include "standin/text.hpp"

namespace limnar_standin {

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

bool read_stream(const VariantArg* stream, std::vector<uint8_t>* bytes) {
    return si::interop::read_stream(stream, bytes);
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (si::interop::write_file_bytes(path, bytes) == 0) return true;
    si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
    return false;
}

bool path_of(const PyStringArg* text, std::string* path) {
    return si::interop::file_path(text, "path", path);
}

void set_color(void* handle, const char* property, const ShlColorObject& color) {
    uint64_t word = 0;
    std::memcpy(&word, &color, sizeof color);
    si::generic::set_scalar<uint64_t>(handle, property, word);
}

ShlColorObject get_color(void* handle, const char* property) {
    const uint64_t word = si::generic::get_scalar<uint64_t>(handle, property, 0);
    ShlColorObject color{};
    std::memcpy(&color, &word, sizeof color);
    return color;
}

}  // namespace limnar_standin
