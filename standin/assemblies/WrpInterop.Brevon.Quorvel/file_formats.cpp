// FileFormat's static formats and its look-up by extension. Each format object keeps its static
// name, extension, content type and whether it imports and exports in its store. Each definition
// of an entry replaces the generated entry of the same name.
#include "file_formats.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "generic.hpp"
#include "handles.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace quorvel_standin {
namespace {

// The row's position is its identity: row i describes object i of formats(), and every look-up
// here walks the table and the objects by that same index. The name also has to match, letter for
// letter, the one given to SI_FORMAT, because the static entries find their row by it.
struct FormatRow {
    const char* name;       // the managed static name
    const char* extension;  // with its dot
    int32_t content_type;   // FileContentType: 0 binary, 1 ASCII
};

// The formats in the order of the static members (the five of derived types included).
constexpr FormatRow kFormats[] = {
    {"FBX6100ASCII", ".fbx", 1}, {"FBX6100Binary", ".fbx", 0}, {"FBX7200ASCII", ".fbx", 1},
    {"FBX7200Binary", ".fbx", 0}, {"FBX7300ASCII", ".fbx", 1}, {"FBX7300Binary", ".fbx", 0},
    {"FBX7400ASCII", ".fbx", 1}, {"FBX7400Binary", ".fbx", 0}, {"FBX7500ASCII", ".fbx", 1},
    {"FBX7500Binary", ".fbx", 0}, {"FBX7600ASCII", ".fbx", 1}, {"FBX7600Binary", ".fbx", 0},
    {"FBX7700ASCII", ".fbx", 1}, {"FBX7700Binary", ".fbx", 0}, {"MayaASCII", ".ma", 1},
    {"MayaBinary", ".mb", 0}, {"STLBinary", ".stl", 0}, {"STLASCII", ".stl", 1},
    {"WavefrontOBJ", ".obj", 1}, {"Discreet3DS", ".3ds", 0}, {"Collada", ".dae", 1},
    {"Universal3D", ".u3d", 0}, {"GLTF", ".gltf", 1}, {"GLTF2", ".gltf", 1},
    {"GLTF_Binary", ".glb", 0}, {"GLTF2_Binary", ".glb", 0}, {"PDF", ".pdf", 0}, {"DXF", ".dxf", 1},
    {"PLY", ".ply", 0}, {"XBinary", ".x", 0}, {"XText", ".x", 1}, {"Draco", ".drc", 0},
    {"Microsoft3MF", ".3mf", 0}, {"RvmText", ".rvm", 1}, {"RvmBinary", ".rvm", 0}, {"ASE", ".ase", 1},
    {"SiemensJT8", ".jt", 0}, {"SiemensJT9", ".jt", 0}, {"AMF", ".amf", 1}, {"VRML", ".wrl", 1},
    {"Brevon3DWeb", ".b3dw", 0}, {"HTML5", ".html", 1}, {"Zip", ".zip", 0}, {"USD", ".usd", 0},
    {"USDZ", ".usdz", 0}, {"Xyz", ".xyz", 1}, {"Pcd", ".pcd", 1}, {"PcdBinary", ".pcd", 0},
};
// Taken from the table, so a new row enlarges the object array and the look-up loops by itself;
// its static entry still has to be added to the SI_FORMAT list.
constexpr std::size_t kFormatCount = sizeof kFormats / sizeof kFormats[0];

// The managed type of a format object: the five formats of derived types are objects of those.
const char* format_type(const char* name) {
    constexpr std::pair<const char*, const char*> kDerived[] = {
        {"PDF", "Brevon.Quorvel.Formats.PdfFormat"},    {"PLY", "Brevon.Quorvel.Formats.PlyFormat"},
        {"Draco", "Brevon.Quorvel.Formats.DracoFormat"}, {"RvmText", "Brevon.Quorvel.Formats.RvmFormat"},
        {"RvmBinary", "Brevon.Quorvel.Formats.RvmFormat"},
    };
    for (const auto& [format, type] : kDerived) {
        // The string_view makes this a comparison of characters; two const char pointers would
        // compare addresses.
        if (std::string_view(format) == name) return type;
    }
    return "Brevon.Quorvel.FileFormat";
}

// The reference is resolved before the handle is freed, so the object outlives its temporary
// handle. An object that is no GenericObject is returned without the stored values.
si::Ref<> make_format(const FormatRow& row) {
    void* handle = si::generic::construct(format_type(row.name));
    si::Ref<> object = si::interop::resolve(handle);
    si::interop::free_handle(handle);
    if (auto* generic = si::facet_cast<si::generic::GenericObject>(object.get())) {
        generic->store["StaticName"] = si::utf16_from_utf8(row.name);
        generic->store["Extension"] = si::utf16_from_utf8(row.extension);
        generic->store["ContentType"] = static_cast<int64_t>(row.content_type);
        generic->store["CanImport"] = true;
        generic->store["CanExport"] = true;
    }
    return object;
}

// The format objects, made once.
const si::Ref<>* formats() {
    // A function-local static is initialised on the first call only, even with several threads.
    // The array is never deleted, so the objects keep their addresses for the life of the process,
    // which name_of_format relies on.
    static const auto* const kObjects = [] {
        auto* objects = new si::Ref<>[kFormatCount];
        for (std::size_t i = 0; i < kFormatCount; ++i) objects[i] = make_format(kFormats[i]);
        return objects;
    }();
    return kObjects;
}

// Repeated calls give new handles to one shared object, not new formats. The result is null when
// the entry is set to fail or no row has the name.
void* static_format(const char* entry, const char* name) {
    if (si::interop::call_fails(quorvel_adapters::kFileFormat, entry)) return nullptr;
    const si::Ref<> format = format_named(name);
    return format ? si::interop::new_handle(format) : nullptr;
}

std::u16string lower(std::u16string text) {
    for (char16_t& c : text) {
        // Only ASCII is lowered, which also keeps the argument within the range std::tolower
        // accepts; other characters stay as they are.
        if (c < 128) c = static_cast<char16_t>(std::tolower(static_cast<int>(c)));
    }
    return text;
}

// A null argument and a negative length both become the empty string, so callers can't tell them
// from empty text.
std::u16string text_arg(const PyStringArg* text) {
    return text == nullptr || text->length < 0 ? std::u16string()
                                               : si::utf16_from_units(text->data, text->unit_size, text->length);
}

}  // namespace

// The match is exact, case included. The objects are touched only after a match, so an unknown
// name doesn't cause them to be made.
si::Ref<> format_named(const std::string& name) {
    for (std::size_t i = 0; i < kFormatCount; ++i) {
        if (name == kFormats[i].name) return formats()[i];
    }
    return {};
}

// Compares identity, not stored values: another object with the same StaticName gives an empty
// name.
std::string name_of_format(const si::Object* format) {
    for (std::size_t i = 0; i < kFormatCount; ++i) {
        if (formats()[i].get() == format) return kFormats[i].name;
    }
    return {};
}

// The first row whose extension ends the name wins, so table order decides between formats that
// share one: "Part.STL" becomes "part.stl" and gives STLBinary, not STLASCII, and ".fbx" gives
// FBX6100ASCII.
si::Ref<> format_of_file_name(const std::u16string& file_name) {
    const std::u16string name = lower(file_name);
    for (std::size_t i = 0; i < kFormatCount; ++i) {
        const std::u16string extension = si::utf16_from_utf8(kFormats[i].extension);
        // The size test must come first, since the unsigned subtraction would wrap for a shorter
        // name: "a.x" has 3 characters against 4 in ".fbx" and is skipped.
        if (name.size() >= extension.size() && name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            return formats()[i];
        }
    }
    return {};
}

}  // namespace quorvel_standin

// An extension with or without its dot.
void* si_entry_41D60507_call_000_GetFormatByExtension(PyStringArg* extension) {
    if (si::interop::call_fails(quorvel_adapters::kFileFormat, "call_000_GetFormatByExtension")) return nullptr;
    std::u16string wanted = quorvel_standin::text_arg(extension);
    // Has to precede front(), which is undefined on an empty string.
    if (wanted.empty()) return nullptr;
    // "stl" becomes ".stl". As the look-up compares endings, a whole file name works too:
    // "part.stl" becomes ".part.stl" and still matches.
    if (wanted.front() != u'.') wanted.insert(wanted.begin(), u'.');
    const si::Ref<> format = quorvel_standin::format_of_file_name(wanted);
    return format ? si::interop::new_handle(format) : nullptr;
}

// One argument supplies the function's symbol, the entry name and the table name: SI_FORMAT(PDF)
// defines si_entry_41D60507_getsa_PDF, which calls static_format("getsa_PDF", "PDF").
#define SI_FORMAT(NAME)                                                     \
    void* si_entry_41D60507_getsa_##NAME() {                                \
        return quorvel_standin::static_format("getsa_" #NAME, #NAME);       \
    }

// A name without a row in kFormats would still compile, but its entry would return null. The order
// here has no effect.
SI_FORMAT(FBX6100ASCII) SI_FORMAT(FBX6100Binary) SI_FORMAT(FBX7200ASCII) SI_FORMAT(FBX7200Binary)
SI_FORMAT(FBX7300ASCII) SI_FORMAT(FBX7300Binary) SI_FORMAT(FBX7400ASCII) SI_FORMAT(FBX7400Binary)
SI_FORMAT(FBX7500ASCII) SI_FORMAT(FBX7500Binary) SI_FORMAT(FBX7600ASCII) SI_FORMAT(FBX7600Binary)
SI_FORMAT(FBX7700ASCII) SI_FORMAT(FBX7700Binary) SI_FORMAT(MayaASCII) SI_FORMAT(MayaBinary)
SI_FORMAT(STLBinary) SI_FORMAT(STLASCII) SI_FORMAT(WavefrontOBJ) SI_FORMAT(Discreet3DS)
SI_FORMAT(Collada) SI_FORMAT(Universal3D) SI_FORMAT(GLTF) SI_FORMAT(GLTF2) SI_FORMAT(GLTF_Binary)
SI_FORMAT(GLTF2_Binary) SI_FORMAT(PDF) SI_FORMAT(DXF) SI_FORMAT(PLY) SI_FORMAT(XBinary)
SI_FORMAT(XText) SI_FORMAT(Draco) SI_FORMAT(Microsoft3MF) SI_FORMAT(RvmText) SI_FORMAT(RvmBinary)
SI_FORMAT(ASE) SI_FORMAT(SiemensJT8) SI_FORMAT(SiemensJT9) SI_FORMAT(AMF) SI_FORMAT(VRML)
SI_FORMAT(Brevon3DWeb) SI_FORMAT(HTML5) SI_FORMAT(Zip) SI_FORMAT(USD) SI_FORMAT(USDZ) SI_FORMAT(Xyz)
SI_FORMAT(Pcd) SI_FORMAT(PcdBinary)

#undef SI_FORMAT
