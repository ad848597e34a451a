// The stand-in's own scene file: a scene's name, properties and node tree (names, visibility,
// exclusion, properties and children), after a header that names the format the scene was saved
// in. Read defensively: a truncated or corrupt file, or a tree nested deeper than a file of ours
// can be, raises the library's ImportException and leaves the scene as it was. Property values of
// the kinds the store keeps are written; object values are written as none. Each definition of an
// entry replaces the generated entry of the same name.
//
//   file:     "BRVSCN" 0 1, text format name, text scene name, properties, node
//   node:     text name, byte flags (1 visible, 2 excluded), properties, u32 child count, nodes
//   props:    u32 count, then per property: text name, byte tag, value
//             (tag 0 none, 1 bool byte, 2 i64, 3 u64, 4 f64, 5 text)
//   text:     u32 count of UTF-16 units, the units (little-endian)
#include <cstring>
#include <string>
#include <vector>

#include "file_formats.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "properties.hpp"
#include "quorvel_entries.hpp"
#include "scene_graph.hpp"
#include "standin/text.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr const char* kSceneType = "WrpNs_Brevon.WrpNs_Quorvel.WrpCs_Scene_B2322C55";
constexpr const char* kFormatType = "WrpNs_Brevon.WrpNs_Quorvel.WrpCs_FileForm_41D60507";
constexpr const char* kImport = "Brevon.Quorvel.ImportException";
constexpr const char* kExport = "Brevon.Quorvel.ExportException";
constexpr char kMagic[8] = {'B', 'R', 'V', 'S', 'C', 'N', 0, 1};
constexpr int kDeepest = 512;  // nodes nested deeper than this are refused
// The format a scene is saved in when neither a format nor the file name's extension names one.
constexpr const char* kDefaultFormat = "FBX7400Binary";

// ---- Writing --------------------------------------------------------------------------------------

struct Writer {
    std::vector<uint8_t> bytes;

    void u8(uint8_t value) { bytes.push_back(value); }
    void u32(uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void u64(uint64_t value) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    void text(const std::u16string& value) {
        u32(static_cast<uint32_t>(value.size()));
        for (char16_t unit : value) {
            bytes.push_back(static_cast<uint8_t>(unit));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
    }
    void value(const si::generic::Value& value) {
        if (const auto* flag = std::get_if<bool>(&value)) {
            u8(1), u8(*flag ? 1 : 0);
        } else if (const auto* number = std::get_if<int64_t>(&value)) {
            u8(2), u64(static_cast<uint64_t>(*number));
        } else if (const auto* unsigned_number = std::get_if<uint64_t>(&value)) {
            u8(3), u64(*unsigned_number);
        } else if (const auto* real = std::get_if<double>(&value)) {
            uint64_t bits = 0;
            std::memcpy(&bits, real, sizeof bits);
            u8(4), u64(bits);
        } else if (const auto* string = std::get_if<std::u16string>(&value)) {
            u8(5), text(*string);
        } else {
            u8(0);
        }
    }
    void properties(const Ref<>& object) {
        Ref<> keep;
        const PropertyItems* items = properties_of(object, &keep);
        const std::size_t count = items != nullptr ? items->items.size() : 0;
        u32(static_cast<uint32_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const auto* property = si::facet_cast<si::generic::GenericObject>(items->items[i].get());
            text(text_of(items->items[i], "Name"));
            const auto found = property != nullptr ? property->store.find("Value") : decltype(property->store.end()){};
            value(property != nullptr && found != property->store.end() ? found->second : si::generic::Value());
        }
    }
    void node(const Ref<>& node) {
        text(text_of(node, "Name"));
        u8(static_cast<uint8_t>((flag_of(node, "Visible", true) ? 1 : 0) | (flag_of(node, "Excluded", false) ? 2 : 0)));
        properties(node);
        const std::vector<Ref<>> children = children_of(node) != nullptr ? children_of(node)->items : std::vector<Ref<>>{};
        u32(static_cast<uint32_t>(children.size()));
        for (const Ref<>& child : children) node_or_empty(child);
    }
    void node_or_empty(const Ref<>& child) {
        if (child) {
            node(child);
        } else {
            text(u""), u8(1), u32(0), u32(0);
        }
    }
};

std::vector<uint8_t> scene_bytes(const Ref<>& scene, const std::string& format) {
    Writer out;
    out.bytes.assign(kMagic, kMagic + sizeof kMagic);
    out.text(si::utf16_from_utf8(format));
    out.text(text_of(scene, "Name"));
    out.properties(scene);
    out.node(root_of(scene));
    return out.bytes;
}

// ---- Reading --------------------------------------------------------------------------------------

// Reads from a byte range; the first read past its end sets `failed` and every later read gives 0.
struct Reader {
    const std::vector<uint8_t>& bytes;
    std::size_t at = 0;
    bool failed = false;

    bool take(std::size_t count) {
        if (failed || bytes.size() - at < count) {
            failed = true;
            return false;
        }
        at += count;
        return true;
    }
    uint64_t number(int size) {
        if (!take(static_cast<std::size_t>(size))) return 0;
        uint64_t value = 0;
        for (int i = 0; i < size; ++i) value |= static_cast<uint64_t>(bytes[at - size + i]) << (8 * i);
        return value;
    }
    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint32_t u32() { return static_cast<uint32_t>(number(4)); }
    uint64_t u64() { return number(8); }
    // A count of items that each take at least `least` bytes: more than are left is corrupt.
    uint32_t count(std::size_t least) {
        const uint32_t value = u32();
        if (!failed && value > (bytes.size() - at) / least) failed = true;
        return failed ? 0 : value;
    }
    std::u16string text() {
        const uint32_t units = count(2);
        std::u16string value;
        value.reserve(units);
        for (uint32_t i = 0; i < units && !failed; ++i) value.push_back(static_cast<char16_t>(number(2)));
        return value;
    }
    si::generic::Value value() {
        switch (u8()) {
            case 0: return si::generic::Value();
            case 1: return si::generic::Value(u8() != 0);
            case 2: return si::generic::Value(static_cast<int64_t>(u64()));
            case 3: return si::generic::Value(u64());
            case 4: {
                const uint64_t bits = u64();
                double real = 0;
                std::memcpy(&real, &bits, sizeof real);
                return si::generic::Value(real);
            }
            case 5: return si::generic::Value(text());
            default: failed = true; return si::generic::Value();
        }
    }
    void properties(const Ref<>& object) {
        const uint32_t count = this->count(6);
        Ref<> keep;
        PropertyItems* items = properties_of(object, &keep);
        for (uint32_t i = 0; i < count && !failed; ++i) {
            std::u16string name = text();
            si::generic::Value stored = value();
            if (failed || items == nullptr) return;
            const Ref<> property = add_property(items, std::move(name));
            if (auto* generic = si::facet_cast<si::generic::GenericObject>(property.get())) generic->store["Value"] = stored;
        }
    }
    // A new node and its subtree; an empty reference once the data failed.
    Ref<> node(int depth) {
        if (depth > kDeepest) {
            failed = true;
            return {};
        }
        Ref<> result = new_node(text());
        const uint8_t flags = u8();
        if (auto* generic = si::facet_cast<si::generic::GenericObject>(result.get())) {
            generic->store["Visible"] = (flags & 1) != 0;
            generic->store["Excluded"] = (flags & 2) != 0;
        }
        properties(result);
        const uint32_t children = count(13);
        for (uint32_t i = 0; i < children && !failed; ++i) {
            const Ref<> child = node(depth + 1);
            if (failed) break;
            children_of(result)->items.push_back(child);
        }
        return failed ? Ref<>() : result;
    }
};

// The scene read from the bytes (a new scene object), with the format it names; an empty
// reference after raising ImportException.
Ref<> read_scene(const std::vector<uint8_t>& bytes, std::string* format) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        si::interop::raise(kImport, "The file is not a scene file of a known format.");
        return {};
    }
    Reader in{bytes, sizeof kMagic};
    const std::u16string format_name = in.text();
    const std::u16string name = in.text();
    Ref<> scene = new_scene();
    in.properties(scene);
    const Ref<> root = in.node(0);
    if (in.failed || in.at != bytes.size()) {
        si::interop::raise(kImport, "The scene file is truncated or corrupt.");
        return {};
    }
    if (format != nullptr) *format = si::utf8_from_utf16(format_name);
    set_text(scene, "Name", name);
    if (auto* generic = si::facet_cast<si::generic::GenericObject>(scene.get())) generic->store["RootNode"] = root;
    return scene;
}

// Replaces the content of `scene` (its name, properties and root node) by that of `from`.
void take_content(const Ref<>& scene, const Ref<>& from) {
    auto* target = si::facet_cast<si::generic::GenericObject>(scene.get());
    auto* source = si::facet_cast<si::generic::GenericObject>(from.get());
    if (target == nullptr || source == nullptr) return;
    for (const char* key : {"Name", "Properties", "RootNode"}) target->store[key] = source->store[key];
}

bool file_path(const PyStringArg* text, std::string* path) {
    return si::interop::file_path(text, "fileName", path);
}

bool read_file(const PyStringArg* name, std::vector<uint8_t>* bytes) {
    std::string path;
    return file_path(name, &path) && si::interop::read_file(path, bytes);
}

Ref<> scene_from_file(const PyStringArg* name) {
    std::vector<uint8_t> bytes;
    return read_file(name, &bytes) ? read_scene(bytes, nullptr) : Ref<>();
}

// The name of the format to record: the given format's, else the file name's, else the default.
std::string format_for(void* format, const std::u16string& file_name) {
    if (format != nullptr) {
        const std::string name = name_of_format(si::interop::resolve(format).get());
        if (!name.empty()) return name;
    }
    const Ref<> by_name = format_of_file_name(file_name);
    return by_name ? name_of_format(by_name.get()) : kDefaultFormat;
}

void save_to_file(void* self, const PyStringArg* name, void* format) {
    const Ref<> scene = si::interop::resolve(self);
    std::string path;
    if (!scene || !file_path(name, &path)) return;
    const std::vector<uint8_t> bytes = scene_bytes(scene, format_for(format, si::utf16_from_utf8(path)));
    si::interop::write_file(path, bytes);
}

void open_into(void* self, const Ref<>& read) {
    const Ref<> scene = si::interop::resolve(self);
    if (scene && read) take_content(scene, read);
}

}  // namespace

void* si_entry_B2322C55_ctor_003_Scene(PyStringArg* file_name) {
    if (call_fails(kSceneType, "ctor_003_Scene")) return nullptr;
    const Ref<> scene = scene_from_file(file_name);
    return scene ? si::interop::new_handle(scene) : nullptr;
}

void si_entry_B2322C55_call_000_Open(void* self, VariantArg* stream) {
    if (call_fails(kSceneType, "call_000_Open")) return;
    std::vector<uint8_t> bytes;
    if (si::interop::read_stream(stream, &bytes)) open_into(self, read_scene(bytes, nullptr));
}

void si_entry_B2322C55_call_002_Open(void* self, PyStringArg* file_name) {
    if (call_fails(kSceneType, "call_002_Open")) return;
    open_into(self, scene_from_file(file_name));
}

void si_entry_B2322C55_call_000_Save(void* self, VariantArg* stream, void* format) {
    if (call_fails(kSceneType, "call_000_Save")) return;
    const Ref<> scene = si::interop::resolve(self);
    if (scene) si::interop::write_stream(stream, scene_bytes(scene, format_for(format, u"")));
}

void si_entry_B2322C55_call_002_Save(void* self, PyStringArg* file_name) {
    if (call_fails(kSceneType, "call_002_Save")) return;
    save_to_file(self, file_name, nullptr);
}

void si_entry_B2322C55_call_003_Save(void* self, PyStringArg* file_name, void* format) {
    if (call_fails(kSceneType, "call_003_Save")) return;
    save_to_file(self, file_name, format);
}

void* si_entry_B2322C55_call_000_FromFile(PyStringArg* file_name) {
    if (call_fails(kSceneType, "call_000_FromFile")) return nullptr;
    const Ref<> scene = scene_from_file(file_name);
    return scene ? si::interop::new_handle(scene) : nullptr;
}

// ---- Detection ------------------------------------------------------------------------------------

namespace {

// The format that a scene file of ours names; null for other data (and for a file of ours whose
// format name is unknown).
void* detected(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return nullptr;
    Reader in{bytes, sizeof kMagic};
    const std::u16string name = in.text();
    const Ref<> format = in.failed ? Ref<>() : format_named(si::utf8_from_utf16(name));
    return format ? si::interop::new_handle(format) : nullptr;
}

}  // namespace

// From the stream when there is one, else from the named file.
void* si_entry_41D60507_call_000_Detect(VariantArg* stream, PyStringArg* file_name) {
    if (call_fails(kFormatType, "call_000_Detect")) return nullptr;
    std::vector<uint8_t> bytes;
    if (stream != nullptr && stream->value != nullptr) {
        return si::interop::read_stream(stream, &bytes) ? detected(bytes) : nullptr;
    }
    return read_file(file_name, &bytes) ? detected(bytes) : nullptr;
}

void* si_entry_41D60507_call_001_Detect(PyStringArg* file_name) {
    if (call_fails(kFormatType, "call_001_Detect")) return nullptr;
    std::vector<uint8_t> bytes;
    return read_file(file_name, &bytes) ? detected(bytes) : nullptr;
}
