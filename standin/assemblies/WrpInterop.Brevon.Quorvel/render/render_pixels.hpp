// Pixels as the render stand-in moves them between textures, texture data, bitmaps and files: ARGB
// words row by row from the top. Texture data holds them as A8R8G8B8 bytes (blue, green, red,
// alpha); files are BMP files, the only image format the stand-in writes.
#pragma once

#include <cstdint>
#include <vector>

#include "brevon_abi.hpp"

namespace render_standin {

constexpr const char* kTextureDataClass = "Brevon.Quorvel.Render.TextureData";

struct Pixels {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;
};

// The A8R8G8B8 bytes of the pixels, and back (`stride` bytes a row); false after raising.
std::vector<uint8_t> bytes_of(const Pixels& pixels);
bool pixels_of_bytes(int32_t width, int32_t height, int32_t stride, const std::vector<uint8_t>& bytes,
                     Pixels* pixels);

// New texture data holding the pixels (A8R8G8B8), as a handle; null after raising.
void* new_texture_data(const Pixels& pixels);
// The pixels of texture data of four bytes a pixel; false after raising.
bool pixels_of_texture_data(void* data, Pixels* pixels);

// A new 32-bit bitmap of the pixels, as a handle (ArgumentException for an empty image); the
// pixels of a bitmap; the pixels copied into a bitmap as far as both reach. Null or false after
// raising.
void* new_bitmap_of(const Pixels& pixels);
bool pixels_of_bitmap(void* bitmap, Pixels* pixels);
bool copy_into_bitmap(const Pixels& pixels, void* bitmap);

// Writes the pixels to the file in the image format (a handle of the drawing module's
// ImageFormat): a BMP file for the BMP and in-memory bitmap formats; NotSupportedException for any
// other, ArgumentNullException for a null name or format. False after raising.
bool write_image(const Pixels& pixels, const PyStringArg* path, void* format);
// Its two steps: whether the format is one the stand-in writes (raising as above), and the BMP file.
bool check_image_format(void* format);
bool write_bmp_file(const Pixels& pixels, const PyStringArg* path);
// The bytes of a file (the managed file exceptions when it cannot be read); false after raising.
bool read_image_file(const PyStringArg* path, std::vector<uint8_t>* bytes);

}  // namespace render_standin
