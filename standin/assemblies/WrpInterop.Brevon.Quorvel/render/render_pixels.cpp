// Pixels between textures, texture data, bitmaps and files.
#include "render_pixels.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "raster_images.hpp"
#include "render_objects.hpp"

namespace render_standin {
// Gives four bytes for each word, in the order of the words and with no padding between rows, so
// an empty image gives an empty vector.
std::vector<uint8_t> bytes_of(const Pixels& pixels) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels.argb.size() * 4);
    for (const uint32_t argb : pixels.argb) {
        // The low byte goes first, taken by shifts so that the host's byte order plays no part:
        // 0xFF102030 becomes 30 20 10 FF.
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(argb >> shift));
    }
    return bytes;
}

// Checks nothing itself: the caller must already know that the sizes are not negative, that a
// row's pixels fit in the stride and that the bytes cover stride times height, as
// pixels_of_texture_data makes sure.
bool pixels_of_bytes(int32_t width, int32_t height, int32_t stride, const std::vector<uint8_t>& bytes,
                     Pixels* pixels) {
    pixels->width = width;
    pixels->height = height;
    pixels->argb.assign(static_cast<std::size_t>(width) * height, 0);
    for (int32_t y = 0; y < height; ++y) {
        // Rows start a stride apart, which skips any padding: with width 2 and stride 12, row 1
        // starts at byte 12 and bytes 8 to 11 are never read.
        const uint8_t* row = bytes.data() + static_cast<std::size_t>(stride) * y;
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            // Each byte is widened to unsigned before its shift, since a plain int shifted by 24
            // could reach the sign bit. The bytes 30 20 10 FF give back 0xFF102030.
            pixels->argb[static_cast<std::size_t>(y) * width + x] =
                uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    return true;
}

void* new_texture_data(const Pixels& pixels) {
    // The bytes are one managed byte[], four to a pixel: pixels past what such an array holds are
    // refused before anything is made, which also keeps the stride (a row's bytes) within an Int32.
    if (!si::interop::fits_collection_length(0, static_cast<int64_t>(pixels.argb.size()), 4)) return nullptr;
    si::interop::OwnedHandle data(si::generic::construct(kTextureDataClass));
    if (data.get() == nullptr) return nullptr;
    si::generic::set_scalar<int32_t>(data.get(), "Width", pixels.width);
    si::generic::set_scalar<int32_t>(data.get(), "Height", pixels.height);
    // The rows are packed, to match what bytes_of writes: a width of 3 gives a stride of 12.
    si::generic::set_scalar<int32_t>(data.get(), "Stride", pixels.width * 4);
    si::generic::set_scalar<int32_t>(data.get(), "BytesPerPixel", 4);
    si::generic::set_scalar<int32_t>(data.get(), "PixelFormat", pixel_format_a8r8g8b8());
    si::generic::set_byte_vector(data.get(), "Data", bytes_of(pixels));
    return data.release();
}

bool pixels_of_texture_data(void* data, Pixels* pixels) {
    if (!si::generic::check_instance(data)) return false;
    const int32_t width = si::generic::get_scalar<int32_t>(data, "Width", 0);
    const int32_t height = si::generic::get_scalar<int32_t>(data, "Height", 0);
    const int32_t stride = si::generic::get_scalar<int32_t>(data, "Stride", 0);
    const int32_t bytes_per_pixel = si::generic::get_scalar<int32_t>(data, "BytesPerPixel", 0);
    std::vector<uint8_t> bytes;
    si::generic::get_byte_vector(data, "Data", &bytes);
    // Tested before the sizes, because the stride test below counts four bytes to a pixel.
    if (bytes_per_pixel != 4) {
        si::interop::raise("System.NotSupportedException",
                           "The stand-in reads texture data of four bytes a pixel only.");
        return false;
    }
    // The row size is computed in 64 bits, as a large width times 4 can pass an Int32. The sign
    // tests come first, so the casts to size_t see no negative value. The last row needs its
    // padding too: height 2 with stride 12 takes 24 bytes, even at width 2.
    if (width < 0 || height < 0 || stride < int64_t{width} * 4 ||
        bytes.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        si::interop::raise("System.ArgumentException", "The texture data holds fewer bytes than its size needs.");
        return false;
    }
    return pixels_of_bytes(width, height, stride, bytes, pixels);
}

// The bitmap has the size of the pixels, so the copy fills all of it. The handle is given up only
// after the copy succeeded.
void* new_bitmap_of(const Pixels& pixels) {
    si::interop::OwnedHandle bitmap(si::images::new_bitmap(pixels.width, pixels.height, si::images::kFormat32bppArgb));
    if (bitmap.get() != nullptr && !copy_into_bitmap(pixels, bitmap.get())) return nullptr;
    return bitmap.release();
}

bool pixels_of_bitmap(void* bitmap, Pixels* pixels) {
    si::images::RasterObject* raster = si::images::raster_of(bitmap);
    if (raster == nullptr) return false;
    pixels->width = raster->width();
    pixels->height = raster->height();
    // Old contents need no clearing, since the loops overwrite every element.
    pixels->argb.resize(static_cast<std::size_t>(pixels->width) * pixels->height);
    for (int32_t y = 0; y < pixels->height; ++y) {
        for (int32_t x = 0; x < pixels->width; ++x) {
            pixels->argb[static_cast<std::size_t>(y) * pixels->width + x] = raster->at(x, y);
        }
    }
    return true;
}

// Both images are aligned at the top left and nothing is scaled: 4 by 4 pixels copied into a 2 by
// 6 bitmap change its first four rows and leave the other two as they were.
bool copy_into_bitmap(const Pixels& pixels, void* bitmap) {
    si::images::RasterObject* raster = si::images::raster_of(bitmap);
    if (raster == nullptr) return false;
    const int32_t width = std::min(pixels.width, raster->width());
    const int32_t height = std::min(pixels.height, raster->height());
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // The source index steps by the full source width, not the clipped one, or rows after
            // the first would be read from the wrong place.
            raster->at(x, y) = pixels.argb[static_cast<std::size_t>(y) * pixels.width + x];
        }
    }
    return true;
}

// A format is recognised by its Guid value, not by which object it is.
bool check_image_format(void* format) {
    if (format == nullptr) return si::interop::raise_argument_null("format");
    if (!si::generic::check_instance(format)) return false;
    if (si::images::is_bmp_format(si::generic::get_guid(format, "Guid"))) return true;
    si::interop::raise("System.NotSupportedException", "The stand-in writes images only as BMP files.");
    return false;
}

// The path is resolved before the bitmap is made, and the file is written only once the image is
// encoded, so an image that new_bitmap_of refuses leaves the file alone.
bool write_bmp_file(const Pixels& pixels, const PyStringArg* path) {
    std::string file;
    if (!si::images::path_of(path, &file)) return false;
    const si::interop::OwnedHandle bitmap(new_bitmap_of(pixels));
    if (bitmap.get() == nullptr) return false;
    si::images::RasterObject* raster = si::images::raster_of(bitmap.get());
    return raster != nullptr && si::images::write_file(file, si::images::encode_bmp(*raster));
}

// The format is tested first, so a refused format touches no file, and its error is the one raised
// when the path is bad as well.
bool write_image(const Pixels& pixels, const PyStringArg* path, void* format) {
    return check_image_format(format) && write_bmp_file(pixels, path);
}

// Gives the raw contents without decoding them; a path that fails to resolve leaves the vector as
// it was.
bool read_image_file(const PyStringArg* path, std::vector<uint8_t>* bytes) {
    std::string file;
    return si::images::path_of(path, &file) && si::interop::read_file(file, bytes);
}

}  // namespace render_standin
