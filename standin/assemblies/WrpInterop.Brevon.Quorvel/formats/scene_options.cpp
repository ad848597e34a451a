// A scene's open and save with options: the scene file of the stand-in (scene_file.hpp), named after
// the options' format, read from and written to the options' file system when they have one, else
// the local file. Scenes are not written as PDF documents, HTML5 pages or Draco geometries: the
// scene file refuses those formats (scene_file.cpp). Each definition replaces the generated entry
// of the same name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_formats.hpp"
#include "formats/format_options.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "scene_file.hpp"
#include "standin/text.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"
#include "utilities/file_systems.hpp"

using si::Ref;
using si::interop::call_fails;
using si::interop::OwnedHandle;
using namespace quorvel_standin;

namespace {

// The file system of the options, or null.
void* file_system_of(void* options) {
    return options != nullptr ? si::generic::get_object(options, "FileSystem") : nullptr;
}

// The format to save in: a new handle, or null for the file name's or the default (the scene file
// refuses the formats whose scenes are not written).
void* save_format(void* options) { return options != nullptr ? format_of_options(options) : nullptr; }

// The scene and the format of a save with options (see save_format); false after raising.
bool save_arguments(void* self, void* options, Ref<>* scene, void** format) {
    *scene = si::interop::resolve(self);
    *format = nullptr;
    if (!*scene || (options != nullptr && !si::interop::resolve(options))) return false;
    *format = save_format(options);
    return true;
}

}  // namespace

void si_entry_B2322C55_call_001_Open(void* self, PyStringArg* file_name, void* options) {
    if (call_fails(quorvel_adapters::kScene, "call_001_Open")) return;
    const Ref<> scene = si::interop::resolve(self);
    if (!scene || (options != nullptr && !si::interop::resolve(options))) return;
    const OwnedHandle file_system(file_system_of(options));
    std::vector<uint8_t> bytes;
    if (file_system.get() == nullptr) {
        if (!read_local_file(file_name, &bytes)) return;
    } else {
        const std::optional<std::u16string> name = file_name_argument(file_name);
        std::optional<std::vector<uint8_t>> read = name ? read_from_file_system(file_system.get(), *name) : std::nullopt;
        if (!read) return;
        bytes = std::move(*read);
    }
    open_scene_file(scene, bytes);
}

void si_entry_B2322C55_call_001_Save(void* self, VariantArg* stream, void* options) {
    if (call_fails(quorvel_adapters::kScene, "call_001_Save")) return;
    Ref<> scene;
    void* format = nullptr;
    if (!save_arguments(self, options, &scene, &format)) return;
    const OwnedHandle owned(format);
    const std::vector<uint8_t> bytes = scene_file_bytes(scene, format, u"");
    if (!bytes.empty()) si::interop::write_stream(stream, bytes);
}

void si_entry_B2322C55_call_004_Save(void* self, PyStringArg* file_name, void* options) {
    if (call_fails(quorvel_adapters::kScene, "call_004_Save")) return;
    Ref<> scene;
    void* format = nullptr;
    if (!save_arguments(self, options, &scene, &format)) return;
    const OwnedHandle owned(format);
    const OwnedHandle file_system(file_system_of(options));
    if (file_system.get() == nullptr) {
        save_local_file(self, file_name, format);
        return;
    }
    const std::optional<std::u16string> name = file_name_argument(file_name);
    if (!name) return;
    const std::vector<uint8_t> bytes = scene_file_bytes(scene, format, *name);
    if (!bytes.empty()) write_to_file_system(file_system.get(), *name, bytes);
}
