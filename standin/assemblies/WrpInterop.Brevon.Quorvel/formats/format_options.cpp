// The options of the file formats: every option object keeps its values in its store (the
// generated entries), its lookup paths as a List<String> of its own, and the format it belongs to:
// the one it was made for (by a format's CreateLoadOptions or CreateSaveOptions, or given to its
// constructor), else its class's own format. Each definition replaces the generated entry of the
// same name.
#include "formats/format_options.hpp"

#include <string>
#include <string_view>

#include "file_formats.hpp"
#include "formats_entries.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "string_lists.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;

namespace {

constexpr std::string_view kNamespace = "Brevon.Quorvel.Formats.";

// The option classes of a family of formats (the formats whose static names start with `prefix`),
// and the format an option object of the family belongs to when it was made for none.
struct FormatFamily {
    const char* prefix;
    const char* format;  // the family's own format
    const char* load;    // the load options class, or null
    const char* save;    // the save options class, or null
};

constexpr FormatFamily kFamilies[] = {
    {"FBX", "FBX7400Binary", "FbxLoadOptions", "FbxSaveOptions"},
    {"STL", "STLBinary", "StlLoadOptions", "StlSaveOptions"},
    {"WavefrontOBJ", "WavefrontOBJ", "ObjLoadOptions", "ObjSaveOptions"},
    {"Discreet3DS", "Discreet3DS", "Discreet3dsLoadOptions", "Discreet3dsSaveOptions"},
    {"Collada", "Collada", nullptr, "ColladaSaveOptions"},
    {"Universal3D", "Universal3D", "U3dLoadOptions", "U3dSaveOptions"},
    {"GLTF", "GLTF2", "GltfLoadOptions", "GltfSaveOptions"},
    {"PDF", "PDF", "PdfLoadOptions", "PdfSaveOptions"},
    {"PLY", "PLY", "PlyLoadOptions", "PlySaveOptions"},
    {"XBinary", "XBinary", "XLoadOptions", nullptr},
    {"XText", "XText", "XLoadOptions", nullptr},
    {"Draco", "Draco", nullptr, "DracoSaveOptions"},
    {"Rvm", "RvmBinary", "RvmLoadOptions", "RvmSaveOptions"},
    {"AMF", "AMF", nullptr, "AmfSaveOptions"},
    {"Brevon3DWeb", "Brevon3DWeb", nullptr, "OrvowSaveOptions"},
    {"HTML5", "HTML5", nullptr, "Html5SaveOptions"},
    {"USD", "USD", nullptr, "UsdSaveOptions"},
};

const FormatFamily* family_of_format(const std::string& name) {
    for (const FormatFamily& family : kFamilies) {
        if (name.rfind(family.prefix, 0) == 0) return &family;
    }
    return nullptr;
}

// The family whose load or save class the object is, or null.
const FormatFamily* family_of_options(const si::Object& options) {
    const std::string_view type = options.type_name();
    if (type.substr(0, kNamespace.size()) != kNamespace) return nullptr;
    const std::string_view name = type.substr(kNamespace.size());
    for (const FormatFamily& family : kFamilies) {
        if ((family.load != nullptr && name == family.load) || (family.save != nullptr && name == family.save)) {
            return &family;
        }
    }
    return nullptr;
}

// CreateLoadOptions and CreateSaveOptions: a new option object of the format's class that belongs
// to the format; NotSupportedException for a format without such options.
void* create_options(void* self, const char* entry, bool load) {
    if (call_fails(quorvel_adapters::kFileFormat, entry)) return nullptr;
    const Ref<> format = si::interop::resolve(self);
    if (!format) return nullptr;
    const std::string name = quorvel_standin::name_of_format(format.get());
    const FormatFamily* family = family_of_format(name);
    const char* options_class = family == nullptr ? nullptr : load ? family->load : family->save;
    if (options_class == nullptr) {
        si::interop::raise("System.NotSupportedException",
                           "The format '" + name + "' has no " + (load ? "load" : "save") + " options.");
        return nullptr;
    }
    si::interop::OwnedHandle options(si::generic::construct((std::string(kNamespace) + options_class).c_str()));
    si::generic::set_object(options.get(), "FileFormat", self);
    return options.release();
}

// A constructor that takes the format the options belong to (null: the class's own).
void* construct_for(const char* type, const char* entry, const char* full_name, void* format) {
    if (call_fails(type, entry)) return nullptr;
    if (format != nullptr && !si::interop::resolve(format)) return nullptr;
    si::interop::OwnedHandle options(si::generic::construct(full_name));
    if (format != nullptr) si::generic::set_object(options.get(), "FileFormat", format);
    return options.release();
}

}  // namespace

namespace quorvel_standin {

void* format_of_options(void* options) {
    if (void* kept = si::generic::get_object(options, "FileFormat")) return kept;
    const Ref<> object = si::interop::resolve(options);
    const FormatFamily* family = object ? family_of_options(*object) : nullptr;
    const Ref<> format = family != nullptr ? format_named(family->format) : Ref<>();
    return format ? si::interop::new_handle(format) : nullptr;
}

}  // namespace quorvel_standin

void* si_entry_41D60507_call_000_CreateLoadOptions(void* self) {
    return create_options(self, "call_000_CreateLoadOptions", true);
}

void* si_entry_41D60507_call_000_CreateSaveOptions(void* self) {
    return create_options(self, "call_000_CreateSaveOptions", false);
}

void* si_entry_4E9783E2_get_FileFormat(void* self) {
    if (call_fails(quorvel_adapters::kIOConfig, "get_FileFormat")) return nullptr;
    if (!si::generic::check_instance(self)) return nullptr;
    return quorvel_standin::format_of_options(self);
}

void si_entry_4E9783E2_get_LookupPaths(void* self, PyCollectionArg* out) {
    quorvel_standin::get_string_list(self, quorvel_adapters::kIOConfig, "get_LookupPaths", "LookupPaths", out);
}

void si_entry_4E9783E2_set_LookupPaths(void* self, VariantArg* paths) {
    quorvel_standin::set_string_list(self, quorvel_adapters::kIOConfig, "set_LookupPaths", "LookupPaths", paths);
}

void* si_entry_1026C8EB_ctor_000_FbxLoadOptions(void* format) {
    return construct_for(quorvel_adapters::kFbxLoadOptions,
                         "ctor_000_FbxLoadOptions", "Brevon.Quorvel.Formats.FbxLoadOptions", format);
}

void* si_entry_0761A18E_ctor_000_FbxSaveOptions(void* format) {
    return construct_for(quorvel_adapters::kFbxSaveOptions,
                         "ctor_000_FbxSaveOptions", "Brevon.Quorvel.Formats.FbxSaveOptions", format);
}

void* si_entry_5AA9A0F9_ctor_001_GltfSaveOptions(void* format) {
    return construct_for(quorvel_adapters::kGltfSaveOptions,
                         "ctor_001_GltfSaveOptions", "Brevon.Quorvel.Formats.GltfSaveOptions", format);
}

void* si_entry_211A41B5_ctor_001_UsdSaveOptions(void* format) {
    return construct_for(quorvel_adapters::kUsdSaveOptions,
                         "ctor_001_UsdSaveOptions", "Brevon.Quorvel.Formats.UsdSaveOptions", format);
}
