// Images and their formats: an image saved with an ImageFormat, or with a codec, is written as the
// stand-in's only encoded form, a BMP file (for the BMP and in-memory bitmap formats; any other
// format has no encoder here and fails as the managed side does); its raw format names BMP for an
// image read from a BMP file and the in-memory bitmap format otherwise. The codec lists hold one
// BMP codec. Each definition replaces the generated entry of the same name.
#include <cstring>
#include <string>
#include <vector>

#include "../drawing/drawing_objects.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "imaging_objects.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

constexpr const char* kCodecInfoType = "System.Drawing.Imaging.ImageCodecInfo";
// ImageCodecFlags: Encoder | Decoder | SupportBitmap | Builtin.
constexpr int32_t kBmpCodecFlags = 0x1 | 0x2 | 0x4 | 0x10000;
// The GUID of a format object's property; false after raising for None or a bad handle.
bool guid_of(void* handle, const char* parameter, const char* property, Guid* guid) {
    if (handle == nullptr) return si::interop::raise_argument_null(parameter);
    if (!si::generic::check_instance(handle)) return false;
    *guid = si::generic::get_guid(handle, property);
    return true;
}

// The encoded bytes of an image in the format of the GUID; false after raising.
bool encoded(void* image, const Guid& format, std::vector<uint8_t>* bytes) {
    RasterObject* raster = raster_of(image);
    if (raster == nullptr) return false;
    if (!same_guid(format, image_format_guid(ImageFormatKind::bmp)) &&
        !same_guid(format, image_format_guid(ImageFormatKind::memory_bmp))) {
        si::interop::raise("System.Runtime.InteropServices.ExternalException", "A generic error occurred in GDI+.");
        return false;
    }
    *bytes = encode_bmp(*raster);
    return true;
}

void save_to_file(void* image, const PyStringArg* name, const Guid& format) {
    std::string path;
    std::vector<uint8_t> bytes;
    if (path_of(name, &path) && encoded(image, format, &bytes)) write_file(path, bytes);
}

void save_to_stream(void* image, const VariantArg* stream, const Guid& format) {
    std::vector<uint8_t> bytes;
    if (stream == nullptr || stream->value == nullptr) {
        si::interop::raise_argument_null("stream");
        return;
    }
    if (encoded(image, format, &bytes)) si::interop::write_stream(stream, bytes);
}

void set_text(void* handle, const char* property, const char* text) {
    const PyStringArg value{static_cast<int32_t>(std::strlen(text)), 1, text};
    si::generic::set_string(handle, property, &value);
}

// A codec list: the stand-in's one codec, which reads and writes BMP files.
void* codec_list(const char* entry) {
    if (call_fails(limnar_adapters::kImageCodecInfo, entry)) return nullptr;
    si::interop::OwnedHandle codec(si::generic::construct(kCodecInfoType));
    if (codec.get() == nullptr) return nullptr;
    const Guid bmp = image_format_guid(ImageFormatKind::bmp);
    si::generic::set_guid(codec.get(), "Clsid", bmp);
    si::generic::set_guid(codec.get(), "FormatID", bmp);
    set_text(codec.get(), "CodecName", "Stand-in BMP Codec");
    set_text(codec.get(), "FormatDescription", "BMP");
    set_text(codec.get(), "FilenameExtension", "*.BMP;*.DIB");
    set_text(codec.get(), "MimeType", "image/bmp");
    si::generic::set_scalar<int32_t>(codec.get(), "Flags", kBmpCodecFlags);
    si::generic::set_scalar<int32_t>(codec.get(), "Version", 1);
    si::Ref<> object = si::interop::resolve(codec.get());
    return si::generic_adapters::new_array<brevon_forms::Form_0B12C88A>({std::move(object)});
}

}  // namespace

// ---- Image -------------------------------------------------------------------------------------

void si_entry_E71BF8B3_call_001_Save(void* a0, PyStringArg* a1, void* a2) {
    Guid format{};
    if (!call_fails(limnar_adapters::kImage, "call_001_Save") && guid_of(a2, "format", "Guid", &format)) save_to_file(a0, a1, format);
}
void si_entry_E71BF8B3_call_002_Save(void* a0, PyStringArg* a1, void* a2, void*) {
    Guid format{};
    if (!call_fails(limnar_adapters::kImage, "call_002_Save") && guid_of(a2, "encoder", "FormatID", &format)) save_to_file(a0, a1, format);
}
void si_entry_E71BF8B3_call_003_Save(void* a0, VariantArg* a1, void* a2) {
    Guid format{};
    if (!call_fails(limnar_adapters::kImage, "call_003_Save") && guid_of(a2, "format", "Guid", &format)) save_to_stream(a0, a1, format);
}
void si_entry_E71BF8B3_call_004_Save(void* a0, VariantArg* a1, void* a2, void*) {
    Guid format{};
    if (!call_fails(limnar_adapters::kImage, "call_004_Save") && guid_of(a2, "encoder", "FormatID", &format)) save_to_stream(a0, a1, format);
}
void* si_entry_E71BF8B3_get_RawFormat(void* a0) {
    if (call_fails(limnar_adapters::kImage, "get_RawFormat") || raster_of(a0) == nullptr) return nullptr;
    const bool from_file = si::generic::get_scalar<bool>(a0, kReadFromBmpFile, false);
    return new_image_format(image_format_guid(from_file ? ImageFormatKind::bmp : ImageFormatKind::memory_bmp));
}

// ---- ImageCodecInfo ----------------------------------------------------------------------------

void* si_entry_0B12C88A_call_000_GetImageDecoders() { return codec_list("call_000_GetImageDecoders"); }
void* si_entry_0B12C88A_call_000_GetImageEncoders() { return codec_list("call_000_GetImageEncoders"); }
