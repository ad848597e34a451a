// Raster images of the stand-in's drawing classes, kept where every interop assembly reaches them:
// the drawing assembly's bitmaps and the 3D assembly's renders and textures are one kind of object,
// encoded and decoded by one BMP writer and reader.
#include "raster_images.hpp"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>

#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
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

constexpr uint32_t kBitFields = 3;  // the compression whose pixels are laid out by masks

// One colour channel of a pixel word: the bits under a contiguous mask, scaled to 0-255.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t top = 0;  // the largest value under the mask

    static std::optional<Channel> of_mask(uint32_t mask) {
        if (mask == 0) return Channel{};
        const int shift = std::countr_zero(mask);
        const uint32_t top = mask >> shift;
        if ((top & (top + 1)) != 0) return std::nullopt;  // not one run of bits
        return Channel{mask, shift, top};
    }
    uint32_t value(uint32_t word, uint32_t absent) const {
        if (mask == 0) return absent;
        return static_cast<uint32_t>((uint64_t{(word & mask) >> shift} * 255 + top / 2) / top);
    }
};

// How a BMP's pixel words hold their colours, and the pixel format of the bitmap read from them.
struct PixelLayout {
    Channel red, green, blue, alpha;
    int32_t format;

    // Masks given by the file: each one run of bits (an empty alpha mask: opaque pixels).
    static std::optional<PixelLayout> of_masks(uint16_t bits, uint32_t r, uint32_t g, uint32_t b,
                                               uint32_t a) {
        const std::optional<Channel> red = Channel::of_mask(r), green = Channel::of_mask(g),
                                     blue = Channel::of_mask(b), alpha = Channel::of_mask(a);
        if (!red || !green || !blue || !alpha || r == 0 || g == 0 || b == 0) return std::nullopt;
        int32_t format = kFormat32bppArgb;
        if (bits == 16) {
            format = a != 0 ? kFormat16bppArgb1555 : green->top == 0x3F ? kFormat16bppRgb565 : kFormat16bppRgb555;
        }
        return PixelLayout{*red, *green, *blue, *alpha, format};
    }
    // The layouts without masks: 5-5-5 words, BGR bytes, and BGRA bytes.
    static std::optional<PixelLayout> uncompressed(uint16_t bits) {
        switch (bits) {
        case 16: return of_masks(16, 0x7C00, 0x3E0, 0x1F, 0);
        case 24:
            return PixelLayout{*Channel::of_mask(0xFF0000), *Channel::of_mask(0xFF00), *Channel::of_mask(0xFF),
                               Channel{}, kFormat24bppRgb};
        case 32: return of_masks(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
        default: return std::nullopt;
        }
    }
    uint32_t argb(uint32_t word) const {
        return alpha.value(word, 0xFF) << 24 | red.value(word, 0) << 16 | green.value(word, 0) << 8 |
               blue.value(word, 0);
    }
};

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

int32_t pixel_format_bits(int32_t format) {
    // Format1bppIndexed to Format64bppPArgb.
    static constexpr int32_t kFormats[] = {0x30101,  0x30402, 0x30803, 0x101004, 0x21005,  0x21006, 0x61007,
                                           0x21808,  0x22009, 0x26200A, 0xE200B, 0x10300C, 0x34400D, 0x1C400E};
    return std::find(std::begin(kFormats), std::end(kFormats), format) != std::end(kFormats)
               ? encoded_pixel_bits(format) : 0;
}

void* new_bitmap(int32_t width, int32_t height, int32_t format) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || pixel_format_bits(format) == 0) {
        return invalid_image();
    }
    if (!si::interop::fits_in_memory(static_cast<long double>(width) * height * sizeof(uint32_t))) return nullptr;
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
    const uint32_t header_size = read_u32(p + 14);
    const auto width = static_cast<int32_t>(read_u32(p + 18));
    const auto height = static_cast<int32_t>(read_u32(p + 22));
    const uint16_t bits = read_u16(p + 28);
    const uint32_t compression = read_u32(p + 30);
    std::optional<PixelLayout> layout;
    if (compression == kBitFields && (bits == 16 || bits == 32) && bytes.size() >= 66) {
        // The masks follow a 40-byte header, or lie inside a larger one (with the alpha mask).
        const uint32_t alpha = header_size >= 56 && bytes.size() >= 70 ? read_u32(p + 66) : 0;
        layout = PixelLayout::of_masks(bits, read_u32(p + 54), read_u32(p + 58), read_u32(p + 62), alpha);
    } else if (compression == 0) {
        layout = PixelLayout::uncompressed(bits);
    }
    if (!layout || header_size < 40 || width <= 0 || height == 0 ||
        height == std::numeric_limits<int32_t>::min() || width > kMaxSide) {
        return invalid_image();
    }
    const bool bottom_up = height > 0;
    const int32_t rows = bottom_up ? height : -height;
    const std::size_t pixel_bytes = bits / 8u;
    const std::size_t stride = (static_cast<std::size_t>(width) * pixel_bytes + 3) & ~std::size_t{3};
    if (rows > kMaxSide || offset > bytes.size() || (bytes.size() - offset) / stride < std::size_t(rows)) {
        return invalid_image();
    }
    si::interop::OwnedHandle handle(new_bitmap(width, rows, layout->format));
    if (handle.get() == nullptr) return nullptr;
    si::generic::set_scalar<bool>(handle.get(), kReadFromBmpFile, true);
    RasterObject* raster = raster_of(handle.get());
    if (raster == nullptr) return nullptr;
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = p + offset + stride * static_cast<std::size_t>(bottom_up ? rows - 1 - y : y);
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* px = row + static_cast<std::size_t>(x) * pixel_bytes;
            uint32_t word = 0;
            for (std::size_t k = 0; k < pixel_bytes; ++k) word |= uint32_t{px[k]} << (8 * k);
            raster->at(x, y) = layout->argb(word);
        }
    }
    return handle.release();
}

std::vector<uint8_t> encode_bmp(RasterObject& raster) {
    const uint64_t pixel_bytes = uint64_t(raster.width()) * uint64_t(raster.height()) * 4;
    if (pixel_bytes > std::numeric_limits<uint32_t>::max() - 54) {
        // Sizes past the header's 32 bits would be written wrapped.
        throw std::overflow_error("A generic error occurred in GDI+.");
    }
    std::vector<uint8_t> out;
    out.reserve(54 + pixel_bytes);
    out.push_back('B');
    out.push_back('M');
    put_u32(out, static_cast<uint32_t>(54 + pixel_bytes));
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);  // the information header
    put_u32(out, static_cast<uint32_t>(raster.width()));
    put_u32(out, static_cast<uint32_t>(raster.height()));  // rows from the bottom
    put_u16(out, 1);
    put_u16(out, 32);
    put_u32(out, 0);  // uncompressed
    put_u32(out, static_cast<uint32_t>(pixel_bytes));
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
    if (si::interop::write_file_bytes(path, bytes) == 0) return true;
    si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
    return false;
}

bool path_of(const PyStringArg* text, std::string* path) {
    return si::interop::file_path(text, "path", path);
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
