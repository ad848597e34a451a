// Textures and texture data: a texture keeps its kind, size and pixels (one image per face), which
// it takes from texture data, copies into bitmaps and saves as BMP files (the only image format the
// stand-in writes; any other raises NotSupportedException). Texture data keeps its size, stride,
// pixel format and bytes in the store; the stand-in makes and reads it as A8R8G8B8, four bytes a
// pixel in the order blue, green, red, alpha. Each definition replaces the generated entry of the
// same name.
#include <algorithm>
#include <string>
#include <vector>

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "render_entries.hpp"
#include "render_objects.hpp"
#include "raster_images.hpp"
#include "render_pixels.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

// The assembly's own enumeration entries (generated from the description).
int32_t si_entry_CF65CCC2_getsa_Texture1D();
int32_t si_entry_CF65CCC2_getsa_Texture2D();
int32_t si_entry_CF65CCC2_getsa_CubeMap();
int32_t si_entry_A362749B_getsa_A8R8G8B8();

namespace render_standin {

namespace {

// Both the constructor's face list and the estimate in texture_bytes use this count, so the memory
// that is checked is the memory that is later taken.
constexpr int32_t kCubeFaces = 6;

// The concrete class of a texture of a kind, registered in the process's type table (once).
const char* texture_class(int32_t type) {
    // The static's initializer runs on the first call alone, even with several threads calling at
    // once; later calls go straight to the comparisons below.
    static const bool registered = [] {
        // The leading semicolon lets this be appended to a kind's own interface name.
        const char* tail = ";Brevon.Quorvel.Render.ITextureUnit;System.IDisposable";
        si::generic::register_type("Brevon.Quorvel.Render.Texture1D", "",
                                   (std::string("Brevon.Quorvel.Render.ITexture1D") + tail).c_str());
        si::generic::register_type("Brevon.Quorvel.Render.Texture2D", "",
                                   (std::string("Brevon.Quorvel.Render.ITexture2D") + tail).c_str());
        si::generic::register_type("Brevon.Quorvel.Render.TextureCubemap", "",
                                   (std::string("Brevon.Quorvel.Render.ITextureCubemap") + tail).c_str());
        // This class has no interface of its own kind, so tail + 1 skips the semicolon and the
        // list starts with ITextureUnit.
        si::generic::register_type("Brevon.Quorvel.Render.TextureUnit", "", tail + 1);
        return true;
    }();
    (void)registered;
    // The kinds are results of function calls, not constants, so a switch cannot be used. A kind
    // that matches none of the three raises nothing and falls through to the plain TextureUnit
    // class.
    if (type == texture_type_1d()) return "Brevon.Quorvel.Render.Texture1D";
    if (type == texture_type_2d()) return "Brevon.Quorvel.Render.Texture2D";
    if (type == texture_type_cube_map()) return "Brevon.Quorvel.Render.TextureCubemap";
    return "Brevon.Quorvel.Render.TextureUnit";
}

// A face argument: ArgumentOutOfRangeException outside the six; false after raising.
bool valid_face(const TextureObject& texture, int32_t face) {
    // The bound is the texture's own: the constructor gives a cube map six faces and any other
    // kind one, so face 1 is accepted for a cube map and raises for a 2D texture.
    if (face >= 0 && face < texture.face_count()) return true;
    si::interop::raise("System.ArgumentOutOfRangeException", "The cube face is out of range.");
    return false;
}

// Loads texture data into a face, resizing the texture to the data's size (the other faces are
// cleared to that size when it changes).
void load(const char* type, const char* entry, void* self, int32_t face, void* data) {
    if (call_fails(type, entry)) return;
    // Holds a reference to the object for the whole call; the raw pointer below is good only as
    // long as this lives.
    Ref<> keep;
    TextureObject* texture = texture_of(self, &keep);
    if (texture == nullptr || !valid_face(*texture, face)) return;
    if (data == nullptr) {
        si::interop::raise_argument_null("data");
        return;
    }
    // The data is read into a local image first, so data that cannot be read leaves the texture's
    // size and pixels as they were.
    Pixels pixels;
    if (!pixels_of_texture_data(data, &pixels)) return;
    // All faces share one size. Loading 8 by 8 data into face 2 of a 4 by 4 cube map first turns
    // all six faces into 8 by 8 zeros, and the next step fills face 2. Data of the same size skips
    // this, and the other faces keep their pixels.
    if (pixels.width != texture->width() || pixels.height != texture->height()) {
        texture->resize(pixels.width, pixels.height, 0);
    }
    // Replaces the whole face without copying. It has to follow the resize, which would otherwise
    // overwrite the loaded pixels with zeros.
    texture->face(face) = std::move(pixels.argb);
}

// Makes a new bitmap from a copy of one face, so the texture itself is left unchanged. Null means
// that the call failed or that the handle or face was refused.
void* to_bitmap(const char* type, const char* entry, void* self, int32_t face) {
    if (call_fails(type, entry)) return nullptr;
    Ref<> keep;
    TextureObject* texture = texture_of(self, &keep);
    if (texture == nullptr || !valid_face(*texture, face)) return nullptr;
    return new_bitmap_of(Pixels{texture->width(), texture->height(), texture->face(face)});
}

// Copies a face into a bitmap, as far as both reach.
void save_to_bitmap(const char* type, const char* entry, void* self, int32_t face, void* bitmap) {
    if (call_fails(type, entry)) return;
    Ref<> keep;
    TextureObject* texture = texture_of(self, &keep);
    if (texture == nullptr || !valid_face(*texture, face)) return;
    // Checked after the texture and the face, so with both a bad face and a null bitmap the caller
    // gets the face's exception.
    if (bitmap == nullptr) {
        si::interop::raise_argument_null("bitmap");
        return;
    }
    copy_into_bitmap(Pixels{texture->width(), texture->height(), texture->face(face)}, bitmap);
}

// Writes face 0 only, which is the whole image for the 1D and 2D textures whose entries call this.
// The format is passed on unchecked, since write_image deals with it.
void save_to_file(const char* type, const char* entry, void* self, const PyStringArg* path, void* format) {
    if (call_fails(type, entry)) return;
    Ref<> keep;
    TextureObject* texture = texture_of(self, &keep);
    if (texture != nullptr) write_image(Pixels{texture->width(), texture->height(), texture->face(0)}, path, format);
}

}  // namespace

// The numbers of the kinds and of the pixel format are read from the enumeration entries at each
// call, so they are not repeated here and cannot drift from them.
int32_t texture_type_1d() { return si_entry_CF65CCC2_getsa_Texture1D(); }
int32_t texture_type_2d() { return si_entry_CF65CCC2_getsa_Texture2D(); }
int32_t texture_type_cube_map() { return si_entry_CF65CCC2_getsa_CubeMap(); }
int32_t pixel_format_a8r8g8b8() { return si_entry_A362749B_getsa_A8R8G8B8(); }

// The number of faces is fixed here from the kind. The faces start without pixels; new_texture
// gives them their size right after construction.
TextureObject::TextureObject(const char* type_name, int32_t type)
    : GenericObject(type_name), type_(type),
      faces_(static_cast<std::size_t>(type == texture_type_cube_map() ? kCubeFaces : 1)) {}

// Builds a full set of faces in one colour without touching the texture, so running out of memory
// here loses nothing. The renderer prepares every texture this way before any of them calls take.
// Neither side may be negative, because a negative width would turn into a huge unsigned count.
auto TextureObject::resized(int32_t width, int32_t height, uint32_t argb) const -> Faces {
    Faces faces(faces_.size());
    // The cast comes before the product, which keeps it out of 32-bit arithmetic: 50000 by 50000
    // is 2.5 billion pixels, more than an int32_t holds.
    for (auto& face : faces) face.assign(static_cast<std::size_t>(width) * height, argb);
    return faces;
}

// Cannot fail, because swapping vectors allocates nothing; the old pixels are freed with the
// parameter. The caller must pass faces made for this same width and height, as resized does,
// since nothing here compares them.
void TextureObject::take(int32_t width, int32_t height, Faces faces) noexcept {
    faces_.swap(faces);
    width_ = width;
    height_ = height;
}

// Estimates the memory of one texture before it is made, counting the object, one list reference
// and its faces. At 640 by 480 the pixels of a 2D texture take 307200 * 4 = 1228800 bytes, and
// those of a cube map six times that, 7372800. Floating point keeps huge sizes from overflowing
// before they can be refused.
long double texture_bytes(int32_t type, int32_t width, int32_t height) {
    const long double faces = type == texture_type_cube_map() ? kCubeFaces : 1;
    const long double pixels = static_cast<long double>(width) * height;
    return sizeof(TextureObject) + sizeof(Ref<>) +
           faces * (sizeof(std::vector<uint32_t>) + pixels * sizeof(uint32_t));
}

// The pixels start as 0, which is black with zero alpha. A size of 0 by 0 is allowed and gives
// faces without pixels, as the factory's texture units have. Sizes are not checked here, so
// callers must rule out negative ones first.
Ref<TextureObject> new_texture(int32_t type, int32_t width, int32_t height) {
    Ref<TextureObject> texture = si::make_object<TextureObject>(texture_class(type), type);
    texture->resize(width, height, 0);
    return texture;
}

// Callers must keep `keep` alive while they use the returned pointer, as the pointer itself holds
// no reference. Null means stop: either the handle resolved to nothing, or the object is of
// another class and the exception is raised here.
TextureObject* texture_of(void* handle, Ref<>* keep) {
    *keep = si::interop::resolve(handle);
    if (!*keep) return nullptr;
    auto* texture = const_cast<TextureObject*>(si::facet_cast<TextureObject>(keep->get()));
    if (texture == nullptr) si::interop::raise("System.InvalidCastException", "the object is no texture of the stand-in");
    return texture;
}

}  // namespace render_standin

using namespace render_standin;

// ---- Texture units ----------------------------------------------------------------------------------

namespace {

// Shared path of the property getters. A failed call also gives 0, which is a valid width or
// height too, so the result alone does not show a failure.
template <class Read>
int32_t read_texture(const char* entry, void* self, Read read) {
    if (call_fails(quorvel_adapters::kITextureUnit, entry)) return 0;
    Ref<> keep;
    TextureObject* texture = texture_of(self, &keep);
    return texture != nullptr ? read(*texture) : 0;
}

}  // namespace

int32_t si_entry_18BDDF85_get_Type(void* self) {
    return read_texture("get_Type", self, [](TextureObject& t) { return t.type(); });
}
int32_t si_entry_18BDDF85_get_Width(void* self) {
    return read_texture("get_Width", self, [](TextureObject& t) { return t.width(); });
}
int32_t si_entry_18BDDF85_get_Height(void* self) {
    return read_texture("get_Height", self, [](TextureObject& t) { return t.height(); });
}
int32_t si_entry_18BDDF85_get_Depth(void* self) {
    // Depth is derived, not stored: 1 for a texture with pixels, such as 640 by 480, and 0 when
    // either side is 0.
    return read_texture("get_Depth", self, [](TextureObject& t) { return t.width() > 0 && t.height() > 0 ? 1 : 0; });
}

// ---- 1D, 2D and cube-map textures -------------------------------------------------------------------

void si_entry_6B9F0CF9_call_000_Save(void* self, PyStringArg* path, void* format) {
    save_to_file(quorvel_adapters::kITexture1D, "call_000_Save", self, path, format);
}
void si_entry_6B9F0CF9_call_001_Save(void* self, void* bitmap) {
    save_to_bitmap(quorvel_adapters::kITexture1D, "call_001_Save", self, 0, bitmap);
}
// A 1D or 2D texture has a single face, so these entries pass 0; the cube map entries further down
// pass the caller's face on to be checked.
void si_entry_6B9F0CF9_call_000_Load(void* self, void* data) { load(quorvel_adapters::kITexture1D, "call_000_Load", self, 0, data); }
void* si_entry_6B9F0CF9_call_000_ToBitmap(void* self) { return to_bitmap(quorvel_adapters::kITexture1D, "call_000_ToBitmap", self, 0); }

void si_entry_B816C509_call_000_Save(void* self, PyStringArg* path, void* format) {
    save_to_file(quorvel_adapters::kITexture2D, "call_000_Save", self, path, format);
}
void si_entry_B816C509_call_001_Save(void* self, void* bitmap) {
    save_to_bitmap(quorvel_adapters::kITexture2D, "call_001_Save", self, 0, bitmap);
}
void si_entry_B816C509_call_000_Load(void* self, void* data) { load(quorvel_adapters::kITexture2D, "call_000_Load", self, 0, data); }
void* si_entry_B816C509_call_000_ToBitmap(void* self) { return to_bitmap(quorvel_adapters::kITexture2D, "call_000_ToBitmap", self, 0); }

void si_entry_D3D0BB59_call_000_Load(void* self, int32_t face, void* data) {
    load(quorvel_adapters::kITextureCubemap, "call_000_Load", self, face, data);
}
void si_entry_D3D0BB59_call_000_Save(void* self, int32_t side, void* bitmap) {
    save_to_bitmap(quorvel_adapters::kITextureCubemap, "call_000_Save", self, side, bitmap);
}
void* si_entry_D3D0BB59_call_000_ToBitmap(void* self, int32_t side) {
    return to_bitmap(quorvel_adapters::kITextureCubemap, "call_000_ToBitmap", self, side);
}

// ---- Texture data -----------------------------------------------------------------------------------

namespace {

// Common body of both constructors, which differ only in the entry name they report. The numbers
// are stored as given, without being compared with each other or with the length of the bytes.
void* texture_data(const char* entry, int32_t width, int32_t height, int32_t stride, int32_t bytes_per_pixel,
                   int32_t format, const PyBytesArg* bytes) {
    if (call_fails(quorvel_adapters::kTextureData, entry)) return nullptr;
    // Owns the new object until release() at the end hands it to the caller.
    si::interop::OwnedHandle data(si::generic::construct(kTextureDataClass));
    if (data.get() == nullptr) return nullptr;
    si::generic::set_scalar<int32_t>(data.get(), "Width", width);
    si::generic::set_scalar<int32_t>(data.get(), "Height", height);
    si::generic::set_scalar<int32_t>(data.get(), "Stride", stride);
    si::generic::set_scalar<int32_t>(data.get(), "BytesPerPixel", bytes_per_pixel);
    si::generic::set_scalar<int32_t>(data.get(), "PixelFormat", format);
    si::generic::set_bytes(data.get(), "Data", bytes);  // the managed side keeps a copy
    return data.release();
}

// Texture data of a bitmap handle (a new bitmap that the caller gives up), or null after raising.
void* texture_data_of_bitmap(void* bitmap, bool release) {
    // Takes ownership only when asked to, and then gives the bitmap up on every way out, after its
    // pixels have been read. With `release` false it holds null and the caller's bitmap stays the
    // caller's.
    const si::interop::OwnedHandle given(release ? bitmap : nullptr);
    Pixels pixels;
    // The null test covers a decoder that returned no bitmap; FromBitmap has already refused null
    // itself.
    const bool read = bitmap != nullptr && pixels_of_bitmap(bitmap, &pixels);
    return read ? new_texture_data(pixels) : nullptr;
}

}  // namespace

void* si_entry_D7B2CDC7_ctor_000_TextureData(int32_t width, int32_t height, int32_t stride,
                                             int32_t bytes_per_pixel, int32_t format, PyBytesArg* bytes) {
    return texture_data("ctor_000_TextureData", width, height, stride, bytes_per_pixel, format, bytes);
}

void* si_entry_D7B2CDC7_ctor_001_TextureData(int32_t width, int32_t height, int32_t stride,
                                             int32_t bytes_per_pixel, int32_t format, PyBytesArg* bytes) {
    return texture_data("ctor_001_TextureData", width, height, stride, bytes_per_pixel, format, bytes);
}

void* si_entry_D7B2CDC7_call_000_FromBitmap(void* bitmap) {
    if (call_fails(quorvel_adapters::kTextureData, "call_000_FromBitmap")) return nullptr;
    if (bitmap == nullptr) {
        si::interop::raise_argument_null("bitmap");
        return nullptr;
    }
    // The bitmap belongs to the caller, so it must not be released here.
    return texture_data_of_bitmap(bitmap, false);
}

void* si_entry_D7B2CDC7_call_000_ToBitmap(void* self) {
    if (call_fails(quorvel_adapters::kTextureData, "call_000_ToBitmap")) return nullptr;
    Pixels pixels;
    // The bitmap is made only if the data could be read; otherwise the result is null.
    return pixels_of_texture_data(self, &pixels) ? new_bitmap_of(pixels) : nullptr;
}

// A BMP file's image, from a stream or a file.
void* si_entry_D7B2CDC7_call_000_FromStream(VariantArg* stream) {
    if (call_fails(quorvel_adapters::kTextureData, "call_000_FromStream")) return nullptr;
    std::vector<uint8_t> bytes;
    if (!si::interop::read_stream(stream, &bytes)) return nullptr;
    // The decoded bitmap is only a step between the bytes and the texture data and nobody else
    // holds it, hence true; with false its handle would leak.
    return texture_data_of_bitmap(si::images::decode_bmp(bytes), true);
}

void* si_entry_D7B2CDC7_call_000_FromFile(PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kTextureData, "call_000_FromFile")) return nullptr;
    std::vector<uint8_t> bytes;
    if (!read_image_file(file_name, &bytes)) return nullptr;
    return texture_data_of_bitmap(si::images::decode_bmp(bytes), true);
}
