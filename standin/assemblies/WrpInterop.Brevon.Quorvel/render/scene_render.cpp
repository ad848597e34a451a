// Scene.Render: an image of the size asked (640 by 480 when none is), filled with the render
// options' background colour (opaque black without options), written to a file in the format asked
// (BMP only; NotSupportedException for any other) or copied into a bitmap. Each definition
// replaces the generated entry of the same name.
#include "generic.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "render_objects.hpp"
#include "render_pixels.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr ShlSizeObject kDefaultSize{640, 480};

// A flat image of the size in the options' background colour; false after raising.
bool rendered(void* scene, const ShlSizeObject& size, void* options, render_standin::Pixels* pixels) {
    if (!si::generic::check_instance(scene)) return false;
    if (size.width <= 0 || size.height <= 0) {
        si::interop::raise("System.ArgumentException", "The size of a rendered image must be positive.");
        return false;
    }
    ShlColorObject background = render_standin::kDefaultBackground;
    if (options != nullptr) {
        if (!si::generic::check_instance(options)) return false;
        if (si::generic::has_value(options, "BackgroundColor")) {
            background = si::generic::get_record<ShlColorObject>(options, "BackgroundColor");
        }
    }
    const auto count = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    if (!si::interop::fits_in_memory(static_cast<long double>(count) * sizeof(uint32_t))) return false;
    pixels->width = size.width;
    pixels->height = size.height;
    pixels->argb.assign(count, render_standin::argb_of(background));
    return true;
}

void render_to_file(const char* entry, void* scene, const PyStringArg* file, const ShlSizeObject& size,
                    void* format, void* options) {
    render_standin::Pixels pixels;
    if (!call_fails(quorvel_adapters::kScene, entry) && render_standin::check_image_format(format) &&
        rendered(scene, size, options, &pixels)) {
        render_standin::write_bmp_file(pixels, file);
    }
}

void render_to_bitmap(const char* entry, void* scene, void* bitmap, void* options) {
    if (call_fails(quorvel_adapters::kScene, entry)) return;
    if (bitmap == nullptr) {
        si::interop::raise_argument_null("bitmap");
        return;
    }
    render_standin::Pixels pixels;
    if (!render_standin::pixels_of_bitmap(bitmap, &pixels)) return;
    if (rendered(scene, ShlSizeObject{pixels.width, pixels.height}, options, &pixels)) {
        render_standin::copy_into_bitmap(pixels, bitmap);
    }
}

}  // namespace

// Without a format, a BMP file.
void si_entry_B2322C55_call_000_Render(void* self, void*, PyStringArg* file) {
    render_standin::Pixels pixels;
    if (!call_fails(quorvel_adapters::kScene, "call_000_Render") && rendered(self, kDefaultSize, nullptr, &pixels)) {
        render_standin::write_bmp_file(pixels, file);
    }
}

void si_entry_B2322C55_call_001_Render(void* self, void*, PyStringArg* file, const ShlSizeObject* size,
                                       void* format) {
    render_to_file("call_001_Render", self, file, *size, format, nullptr);
}

void si_entry_B2322C55_call_002_Render(void* self, void*, PyStringArg* file, const ShlSizeObject* size,
                                       void* format, void* options) {
    render_to_file("call_002_Render", self, file, *size, format, options);
}

void si_entry_B2322C55_call_003_Render(void* self, void*, void* bitmap) {
    render_to_bitmap("call_003_Render", self, bitmap, nullptr);
}

void si_entry_B2322C55_call_004_Render(void* self, void*, void* bitmap, void* options) {
    render_to_bitmap("call_004_Render", self, bitmap, options);
}
