// The operations of the derived formats, with data enough for their results to be seen: Draco and
// PLY encode an entity as a short record (the format's tag and the entity's type name) into a new
// byte array, a stream or a local file; PDF extracts from a file or stream its whole content as the
// one item of a List<byte[]>, and the scene that a scene file of the stand-in holds as the one item
// of a List<Scene>. The password is not checked. Decoding and loading attributes stay generic. Each
// definition replaces the generated entry of the same name.
#include <optional>
#include <string>
#include <vector>

#include "callbacks.hpp"
#include "formats_entries.hpp"
#include "generic_arrays.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_files.hpp"
#include "quorvel_adapter_names.hpp"
#include "quorvel_generic_forms.hpp"
#include "scene_file.hpp"
#include "scene_graph.hpp"
#include "stream_bytes.hpp"
#include "trace.hpp"
#include "value_bytes.hpp"

using si::Ref;
using si::interop::call_fails;
using Bytes = std::vector<uint8_t>;

namespace {

// The record of an encoded entity; nothing after raising.
std::optional<Bytes> encoded(void* entity, const char* tag) {
    if (entity == nullptr) {
        si::interop::raise_argument_null("entity");
        return std::nullopt;
    }
    const Ref<> object = si::interop::resolve(entity);
    if (!object) return std::nullopt;
    Bytes bytes(tag, tag + std::char_traits<char>::length(tag));
    bytes.push_back(0);
    bytes.insert(bytes.end(), object->type_name().begin(), object->type_name().end());
    return bytes;
}

void write_local(const PyStringArg* name, const Bytes& bytes) {
    std::string path;
    if (si::interop::file_path(name, "fileName", &path)) si::interop::write_file(path, bytes);
}

void encode_to_stream(void* entity, const VariantArg* stream, const char* tag) {
    const std::optional<Bytes> bytes = encoded(entity, tag);
    if (bytes) si::interop::write_stream(stream, *bytes);
}

void encode_to_file(void* entity, const PyStringArg* name, const char* tag) {
    const std::optional<Bytes> bytes = encoded(entity, tag);
    if (bytes) write_local(name, *bytes);
}

// The content of a local file or of a stream; nothing after raising.
std::optional<Bytes> content_of_file(const PyStringArg* name) {
    Bytes bytes;
    return quorvel_standin::read_local_file(name, &bytes) ? std::optional<Bytes>(std::move(bytes)) : std::nullopt;
}

std::optional<Bytes> content_of_stream(const VariantArg* stream) {
    Bytes bytes;
    return si::interop::read_stream(stream, &bytes) ? std::optional<Bytes>(std::move(bytes)) : std::nullopt;
}

template <class Form>
void hand_out_list(std::vector<typename Form::Item> items, PyCollectionArg* out) {
    void* list = si::generic_adapters::new_list<Form>(std::move(items));
    out->kind = 0;
    out->object.handle = list;
    out->object.type_key = si::generic_adapters::type_key_of(*si::interop::resolve(list));
}

void extract(const std::optional<Bytes>& content, PyCollectionArg* out) {
    if (content) hand_out_list<brevon_forms::Form_8A028265>({content}, out);
}

void extract_scene(const std::optional<Bytes>& content, PyCollectionArg* out) {
    if (!content) return;
    const Ref<> scene = quorvel_standin::new_scene();
    if (quorvel_standin::open_scene_file(scene, *content)) hand_out_list<brevon_forms::Form_B2322C55>({scene}, out);
}

}  // namespace

void si_entry_D2446B8A_call_000_Encode(void*, void* entity, VariantArg* stream, void*) {
    if (!call_fails(quorvel_adapters::kDracoFormat, "call_000_Encode")) encode_to_stream(entity, stream, "DRACO");
}

void si_entry_D2446B8A_call_001_Encode(void*, void* entity, PyStringArg* file_name, void*) {
    if (!call_fails(quorvel_adapters::kDracoFormat, "call_001_Encode")) encode_to_file(entity, file_name, "DRACO");
}

PyObject* si_entry_D2446B8A_call_002_Encode(void*, void* entity, void*) {
    if (call_fails(quorvel_adapters::kDracoFormat, "call_002_Encode")) return nullptr;
    const std::optional<Bytes> bytes = encoded(entity, "DRACO");
    if (!bytes) return nullptr;
    return reinterpret_cast<PyObject*>(si::generic::new_py_bytes(*bytes));
}

void si_entry_E4C1575B_call_000_Encode(void*, void* entity, VariantArg* stream, void*) {
    if (!call_fails(quorvel_adapters::kPlyFormat, "call_000_Encode")) encode_to_stream(entity, stream, "PLY");
}

void si_entry_E4C1575B_call_001_Encode(void*, void* entity, PyStringArg* file_name, void*) {
    if (!call_fails(quorvel_adapters::kPlyFormat, "call_001_Encode")) encode_to_file(entity, file_name, "PLY");
}

void si_entry_6BD23C25_call_000_Extract(void*, PyStringArg* file_name, PyBytesArg*, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (!call_fails(quorvel_adapters::kPdfFormat, "call_000_Extract")) extract(content_of_file(file_name), out);
}

void si_entry_6BD23C25_call_001_Extract(void*, VariantArg* stream, PyBytesArg*, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (!call_fails(quorvel_adapters::kPdfFormat, "call_001_Extract")) extract(content_of_stream(stream), out);
}

void si_entry_6BD23C25_call_000_ExtractScene(void*, PyStringArg* file_name, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (!call_fails(quorvel_adapters::kPdfFormat, "call_000_ExtractScene")) extract_scene(content_of_file(file_name), out);
}

void si_entry_6BD23C25_call_001_ExtractScene(void*, PyStringArg* file_name, PyBytesArg*, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (!call_fails(quorvel_adapters::kPdfFormat, "call_001_ExtractScene")) extract_scene(content_of_file(file_name), out);
}

void si_entry_6BD23C25_call_002_ExtractScene(void*, VariantArg* stream, PyBytesArg*, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (!call_fails(quorvel_adapters::kPdfFormat, "call_002_ExtractScene")) extract_scene(content_of_stream(stream), out);
}
