// The stand-in's own scene file: a scene's name, properties and node tree (names, visibility,
// exclusion, transforms, properties and children), after a header that names the format the scene
// was saved in and the file's own length, so a file saved into a larger buffer opens again from it
// (what follows the recorded length is not read). Read defensively: a truncated or corrupt file, or
// a tree nested deeper than a file of ours can be, raises the library's ImportException and leaves
// the scene as it was. The writer keeps to the same depth, and refuses a property value that the
// file cannot keep (an object that is not a struct) with ExportException, so whatever it writes
// opens again. Each definition of an entry replaces the generated entry of the same name.
//
//   file:     "BRVSCN" 0 2, u64 length of the file, text format name, text scene name, props, node
//   node:     text name, byte flags (1 visible, 2 excluded), fields of its transform, props,
//             u32 child count, nodes
//   props:    u32 count, then per property: text name, value
//   fields:   u32 count, then per field: text name, value
//   value:    byte tag, then: 0 none, 1 bool byte, 2 i64, 3 u64, 4 f64, 5 text,
//             6 a value kept as bytes: text type name, u32 count, the bytes,
//             7 a struct: text type name, fields
//   text:     u32 count of UTF-16 units, the units (little-endian)
#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "file_formats.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "properties.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "scene_file.hpp"
#include "scene_graph.hpp"
#include "standin/text.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"
#include "value_bytes.hpp"

using si::Ref;
using si::interop::call_fails;
using namespace quorvel_standin;

namespace {

constexpr const char* kImport = "Brevon.Quorvel.ImportException";
constexpr const char* kExport = "Brevon.Quorvel.ExportException";
constexpr const char* kTransformClass = "Brevon.Quorvel.Transform";
constexpr char kMagic[8] = {'B', 'R', 'V', 'S', 'C', 'N', 0, 2};
constexpr std::size_t kHeader = sizeof kMagic + 8;  // the magic and the length
constexpr int kDeepest = 1024;     // nodes nested deeper than this are neither written nor read
constexpr int kDeepestValue = 16;  // nor structs within structs deeper than this
// The fewest bytes a property and a node take (a property: an empty name and no value; a node: an
// empty name, its flags and three empty counts).
constexpr std::size_t kLeastProperty = 4 + 1;
constexpr std::size_t kLeastNode = 4 + 1 + 4 + 4 + 4;

// The struct boxes among the store's values (a node's transform keeps its parts so).
bool is_struct(const Ref<>& object) {
    return object && si::facet_cast<si::generic::GenericObject>(object.get()) != nullptr &&
           si::generic::is_instance(*object, "System.ValueType");
}
// The format a scene is saved in when neither a format nor the file name's extension names one.
constexpr const char* kDefaultFormat = "FBX7400Binary";

// ---- Writing --------------------------------------------------------------------------------------

struct Writer {
    std::vector<uint8_t> bytes;
    std::string refused;  // why the scene cannot be written; empty while it can

    void u8(uint8_t value) { bytes.push_back(value); }
    // The counts written as u32 are of texts and byte values that came as Int32-long arguments, and
    // of lists of objects (fields, properties, children), all far below 2^32.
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
    void refuse(std::string why) {
        if (refused.empty()) refused = std::move(why);
    }
    void fields(const si::generic::GenericObject& box, int depth) {
        std::vector<std::pair<std::string, const si::generic::Value*>> kept;
        for (const auto& [name, field] : box.store) kept.emplace_back(name, &field);
        std::sort(kept.begin(), kept.end());  // the store has no order of its own
        u32(static_cast<uint32_t>(kept.size()));
        for (const auto& [name, field] : kept) {
            text(si::utf16_from_utf8(name));
            value(*field, depth);
        }
    }
    void object(const Ref<>& object, int depth) {
        if (const auto* kept = si::facet_cast<si::generic::ValueBytes>(object.get())) {
            u8(6), text(si::utf16_from_utf8(kept->type_name())), u32(static_cast<uint32_t>(kept->bytes.size()));
            bytes.insert(bytes.end(), kept->bytes.begin(), kept->bytes.end());
        } else if (is_struct(object) && depth < kDeepestValue) {
            u8(7), text(si::utf16_from_utf8(object->type_name()));
            fields(*si::facet_cast<si::generic::GenericObject>(object.get()), depth + 1);
        } else {
            refuse("A scene file cannot keep a property value of type '" + object->type_name() + "'.");
        }
    }
    void value(const si::generic::Value& value, int depth = 0) {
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
        } else if (const auto* held = std::get_if<Ref<>>(&value); held != nullptr && *held) {
            object(*held, depth);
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
            const si::generic::Value* kept =
                property != nullptr ? si::generic::stored_value(*property, "Value") : nullptr;
            value(kept != nullptr ? *kept : si::generic::Value());
        }
    }
    // The parts of the node's transform (the struct values in its store).
    void transform(const Ref<>& node) {
        const Ref<> held = object_of(node, "Transform");
        si::generic::GenericObject parts(kTransformClass);
        if (const auto* kept = store_of(held)) {
            for (const auto& [name, part] : kept->store) {
                const auto* box = std::get_if<Ref<>>(&part);
                if (box != nullptr && is_struct(*box)) parts.store.emplace(name, part);
            }
        }
        fields(parts, 0);
    }
    // A node and its subtree, in order: each node, then its children's subtrees. Walked with a
    // list of its own rather than recursion, so the depth of a tree costs no stack; an empty
    // entry of a child list is written as an empty node.
    void tree(const Ref<>& root) {
        struct Pending {
            Ref<> node;  // empty for an empty entry
            int depth;
        };
        std::vector<Pending> pending{{root, 0}};
        while (!pending.empty() && refused.empty()) {
            const Pending at = std::move(pending.back());
            pending.pop_back();
            if (!at.node) {
                text(u""), u8(1), u32(0), u32(0), u32(0);
                continue;
            }
            if (at.depth > kDeepest) {
                refuse("The node tree is nested deeper than " + std::to_string(kDeepest) +
                       " levels, more than a scene file keeps.");
                return;
            }
            const std::vector<Ref<>> children = node(at.node);
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                pending.push_back({*child, at.depth + 1});
            }
        }
    }
    // A node without its children's subtrees (up to and with their count); its children.
    std::vector<Ref<>> node(const Ref<>& node) {
        text(text_of(node, "Name"));
        u8(static_cast<uint8_t>((flag_of(node, "Visible", true) ? 1 : 0) | (flag_of(node, "Excluded", false) ? 2 : 0)));
        transform(node);
        properties(node);
        std::vector<Ref<>> children = children_of(node) != nullptr ? children_of(node)->items : std::vector<Ref<>>{};
        u32(static_cast<uint32_t>(children.size()));
        return children;
    }
};

// The formats that are no scene files: a scene is not written as a PDF document, an HTML5 page or
// a Draco geometry, whether the format is named, comes from the file name or from save options.
constexpr std::string_view kNotWritten[] = {"PDF", "HTML5", "Draco"};

// The file's bytes; none after raising NotSupportedException for a format of kNotWritten, or
// ExportException for a scene the file cannot keep.
std::vector<uint8_t> scene_bytes(const Ref<>& scene, const std::string& format) {
    if (std::find(std::begin(kNotWritten), std::end(kNotWritten), format) != std::end(kNotWritten)) {
        si::interop::raise("System.NotSupportedException", "Saving a scene as " + format + " is not supported.");
        return {};
    }
    Writer out;
    out.bytes.assign(kMagic, kMagic + sizeof kMagic);
    out.u64(0);  // the length, once known
    out.text(si::utf16_from_utf8(format));
    out.text(text_of(scene, "Name"));
    out.properties(scene);
    out.tree(root_of(scene));
    if (!out.refused.empty()) {
        si::interop::raise(kExport, out.refused);
        return {};
    }
    const uint64_t length = out.bytes.size();
    for (int i = 0; i < 8; ++i) out.bytes[sizeof kMagic + i] = static_cast<uint8_t>(length >> (8 * i));
    return out.bytes;
}

// ---- Reading --------------------------------------------------------------------------------------

// Reads from a byte range that ends at `end`; the first read past it sets `failed` and every later
// read gives 0.
struct Reader {
    const std::vector<uint8_t>& bytes;
    std::size_t at = 0;
    std::size_t end = bytes.size();
    bool failed = false;

    bool take(std::size_t count) {
        if (failed || end - at < count) {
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
        if (!failed && value > (end - at) / least) failed = true;
        return failed ? 0 : value;
    }
    std::u16string text() {
        const uint32_t units = count(2);
        std::u16string value;
        value.reserve(units);
        for (uint32_t i = 0; i < units && !failed; ++i) value.push_back(static_cast<char16_t>(number(2)));
        return value;
    }
    // Named values into a store (a field takes at least an empty name and a tag).
    void fields(si::generic::GenericObject* into, int depth) {
        const uint32_t count = this->count(4 + 1);
        for (uint32_t i = 0; i < count && !failed; ++i) {
            const std::string name = si::utf8_from_utf16(text());
            si::generic::Value field = value(depth);
            if (!failed) into->store[name] = std::move(field);
        }
    }
    // A value kept as bytes, of a type and size such a value has.
    Ref<> value_bytes() {
        const std::string type = si::utf8_from_utf16(text());
        const uint32_t size = count(1);
        if (failed || !si::generic::fits_value_bytes(type, size)) {
            failed = true;
            return {};
        }
        std::vector<uint8_t> kept(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        take(size);
        return si::make_object<si::generic::ValueBytes>(type, std::move(kept));
    }
    // A struct of a type that is one.
    Ref<> struct_value(int depth) {
        const std::string type = si::utf8_from_utf16(text());
        Ref<si::generic::GenericObject> box = si::make_object<si::generic::GenericObject>(type);
        if (failed || depth >= kDeepestValue || !is_struct(box)) {
            failed = true;
            return {};
        }
        fields(box.get(), depth + 1);
        return box;
    }
    si::generic::Value value(int depth = 0) {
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
            case 6: return si::generic::Value(value_bytes());
            case 7: return si::generic::Value(struct_value(depth));
            default: failed = true; return si::generic::Value();
        }
    }
    void properties(const Ref<>& object) {
        const uint32_t count = this->count(kLeastProperty);
        Ref<> keep;
        PropertyItems* items = properties_of(object, &keep);
        for (uint32_t i = 0; i < count && !failed; ++i) {
            std::u16string name = text();
            si::generic::Value stored = value();
            if (failed || items == nullptr) return;
            add_property(items, std::move(name), std::move(stored));
        }
    }
    // The node's transform, when the file gives it parts.
    void transform(const Ref<>& node) {
        Ref<si::generic::GenericObject> transform = si::make_object<si::generic::GenericObject>(kTransformClass);
        fields(transform.get(), 0);
        si::generic::GenericObject* generic = store_of(node);
        if (!failed && generic != nullptr && !transform->store.empty()) generic->store["Transform"] = Ref<>(transform);
    }
    // A new node without its children (up to and with their count, into `children`).
    Ref<> node(uint32_t* children) {
        Ref<> result = new_node(text());
        const uint8_t flags = u8();
        if (auto* generic = si::facet_cast<si::generic::GenericObject>(result.get())) {
            generic->store["Visible"] = (flags & 1) != 0;
            generic->store["Excluded"] = (flags & 2) != 0;
        }
        transform(result);
        properties(result);
        *children = count(kLeastNode);
        return result;
    }
    // A new node and its subtree; an empty reference once the data failed. Read with a list of
    // its own rather than recursion (see Writer::tree); each child joins its parent once its own
    // subtree is read.
    Ref<> tree() {
        struct Open {
            Ref<> node;
            uint32_t children_left;
        };
        std::vector<Open> open;
        uint32_t children = 0;
        Ref<> root = node(&children);
        open.push_back({root, children});
        while (!open.empty() && !failed) {
            if (open.back().children_left == 0) {
                const Ref<> done = std::move(open.back().node);
                open.pop_back();
                if (!open.empty()) attach(open.back().node, done);
                continue;
            }
            --open.back().children_left;
            if (open.size() > static_cast<std::size_t>(kDeepest)) {
                failed = true;
                break;
            }
            Ref<> child = node(&children);
            open.push_back({std::move(child), children});
        }
        return failed ? Ref<>() : root;
    }
    // The header after the magic: the recorded length, which must lie within the bytes and hold
    // the header; reading stops there.
    void length() {
        const uint64_t recorded = u64();
        if (failed || recorded < kHeader || recorded > bytes.size()) {
            failed = true;
            return;
        }
        end = static_cast<std::size_t>(recorded);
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
    in.length();
    const std::u16string format_name = in.text();
    const std::u16string name = in.text();
    Ref<> scene = new_scene();
    in.properties(scene);
    const Ref<> root = in.tree();
    if (in.failed || in.at != in.end) {
        si::interop::raise(kImport, "The scene file is truncated or corrupt.");
        return {};
    }
    if (format != nullptr) *format = si::utf8_from_utf16(format_name);
    set_text(scene, "Name", name);
    set_root(scene, root);
    return scene;
}

// Replaces the content of `scene` (its name, properties and root node) by that of `from`.
void take_content(const Ref<>& scene, const Ref<>& from) {
    auto* target = si::facet_cast<si::generic::GenericObject>(scene.get());
    auto* source = si::facet_cast<si::generic::GenericObject>(from.get());
    if (target == nullptr || source == nullptr) return;
    // The values are copied, the scene's entries for them made and its root set (all or nothing)
    // before the first value changes, so that an open that runs out of memory leaves the scene as
    // it was; the moves then cannot fail.
    constexpr const char* kParts[] = {"Name", "Properties"};
    si::generic::Value parts[std::size(kParts)];
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
        if (const si::generic::Value* part = si::generic::stored_value(*source, kParts[i])) parts[i] = *part;
    }
    const si::generic::Value* root = si::generic::stored_value(*source, "RootNode");
    const Ref<> new_root = root != nullptr && std::holds_alternative<Ref<>>(*root) ? std::get<Ref<>>(*root) : Ref<>();
    for (const char* key : kParts) target->store.try_emplace(key);
    set_root(scene, new_root);
    for (std::size_t i = 0; i < std::size(kParts); ++i) target->store.find(kParts[i])->second = std::move(parts[i]);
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
    if (bytes.empty()) return;
    si::interop::write_file(path, bytes);
}

void open_into(void* self, const Ref<>& read) {
    const Ref<> scene = si::interop::resolve(self);
    if (scene && read) take_content(scene, read);
}

}  // namespace

void* si_entry_B2322C55_ctor_003_Scene(PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kScene, "ctor_003_Scene")) return nullptr;
    const Ref<> scene = scene_from_file(file_name);
    return scene ? si::interop::new_handle(scene) : nullptr;
}

void si_entry_B2322C55_call_000_Open(void* self, VariantArg* stream) {
    if (call_fails(quorvel_adapters::kScene, "call_000_Open")) return;
    std::vector<uint8_t> bytes;
    if (si::interop::read_stream(stream, &bytes)) open_into(self, read_scene(bytes, nullptr));
}

void si_entry_B2322C55_call_002_Open(void* self, PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kScene, "call_002_Open")) return;
    open_into(self, scene_from_file(file_name));
}

void si_entry_B2322C55_call_000_Save(void* self, VariantArg* stream, void* format) {
    if (call_fails(quorvel_adapters::kScene, "call_000_Save")) return;
    const Ref<> scene = si::interop::resolve(self);
    if (!scene) return;
    const std::vector<uint8_t> bytes = scene_bytes(scene, format_for(format, u""));
    if (!bytes.empty()) si::interop::write_stream(stream, bytes);
}

void si_entry_B2322C55_call_002_Save(void* self, PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kScene, "call_002_Save")) return;
    save_to_file(self, file_name, nullptr);
}

void si_entry_B2322C55_call_003_Save(void* self, PyStringArg* file_name, void* format) {
    if (call_fails(quorvel_adapters::kScene, "call_003_Save")) return;
    save_to_file(self, file_name, format);
}

void* si_entry_B2322C55_call_000_FromFile(PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kScene, "call_000_FromFile")) return nullptr;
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
    in.length();
    const std::u16string name = in.text();
    const Ref<> format = in.failed ? Ref<>() : format_named(si::utf8_from_utf16(name));
    return format ? si::interop::new_handle(format) : nullptr;
}

}  // namespace

// From the stream when there is one, else from the named file.
void* si_entry_41D60507_call_000_Detect(VariantArg* stream, PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kFileFormat, "call_000_Detect")) return nullptr;
    std::vector<uint8_t> bytes;
    if (stream != nullptr && stream->value != nullptr) {
        return si::interop::read_stream(stream, &bytes) ? detected(bytes) : nullptr;
    }
    return read_file(file_name, &bytes) ? detected(bytes) : nullptr;
}

void* si_entry_41D60507_call_001_Detect(PyStringArg* file_name) {
    if (call_fails(quorvel_adapters::kFileFormat, "call_001_Detect")) return nullptr;
    std::vector<uint8_t> bytes;
    return read_file(file_name, &bytes) ? detected(bytes) : nullptr;
}

// ---- For the options forms of open and save ------------------------------------------------------

namespace quorvel_standin {

std::vector<uint8_t> scene_file_bytes(const Ref<>& scene, void* format, const std::u16string& file_name) {
    return scene_bytes(scene, format_for(format, file_name));
}

bool open_scene_file(const Ref<>& scene, const std::vector<uint8_t>& bytes) {
    const Ref<> read = read_scene(bytes, nullptr);
    if (read) take_content(scene, read);
    return static_cast<bool>(read);
}

bool read_local_file(const PyStringArg* file_name, std::vector<uint8_t>* bytes) { return read_file(file_name, bytes); }

void save_local_file(void* scene, const PyStringArg* file_name, void* format) { save_to_file(scene, file_name, format); }

}  // namespace quorvel_standin
