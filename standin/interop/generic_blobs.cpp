// Byte-wise values in the generic property store: GUIDs, value records and byte[] values, each kept
// as a byte array object that compares by its bytes (so boxes of structs holding such fields still
// compare by value); a GUID as its 16 bytes in the managed Guid's layout, a record as its bytes; a
// byte[] property set to null keeps no value.
#include <cstring>
#include <vector>

#include "callbacks.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "value_bytes.hpp"

namespace si::generic {

namespace {

void store_bytes(void* handle, const char* property, std::vector<uint8_t> bytes) {
    const interop::OwnedHandle kept(interop::new_handle(make_object<ValueBytes>(kByteArrayType, std::move(bytes))));
    set_object(handle, property, kept.get());
}

// The bytes kept for the property, or false when it holds none.
bool stored_bytes(void* handle, const char* property, std::vector<uint8_t>* bytes) {
    void* kept = get_object(handle, property);
    if (kept == nullptr) return false;
    const Ref<> object = interop::resolve(kept);
    interop::free_handle(kept);
    const auto* stored = facet_cast<ValueBytes>(object.get());
    if (stored == nullptr) return false;
    *bytes = stored->bytes;
    return true;
}

}  // namespace

void set_blob(void* handle, const char* property, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    store_bytes(handle, property, std::vector<uint8_t>(bytes, bytes + size));
}

void get_blob(void* handle, const char* property, void* data, std::size_t size) {
    std::vector<uint8_t> bytes;
    if (stored_bytes(handle, property, &bytes) && bytes.size() == size) {
        std::memcpy(data, bytes.data(), size);
    } else {
        std::memset(data, 0, size);
    }
}

void set_guid(void* handle, const char* property, const Guid& guid) {
    set_blob(handle, property, guid.bytes, sizeof guid.bytes);
}

Guid get_guid(void* handle, const char* property) {
    Guid guid;
    get_blob(handle, property, guid.bytes, sizeof guid.bytes);
    return guid;
}

void set_bytes(void* handle, const char* property, const PyBytesArg* value) {
    if (value == nullptr || value->length < 0) {
        set_object(handle, property, nullptr);
        return;
    }
    const auto* data = static_cast<const uint8_t*>(value->data);
    store_bytes(handle, property, std::vector<uint8_t>(data, data + (data != nullptr ? value->length : 0)));
}

Value bytes_value(const PyBytesArg* value) {
    if (value == nullptr || value->length < 0) return Value();
    const auto* data = static_cast<const uint8_t*>(value->data);
    return bytes_value(std::vector<uint8_t>(data, data + (data != nullptr ? value->length : 0)));
}

Value bytes_value(std::vector<uint8_t> bytes) {
    return Value(Ref<>(make_object<ValueBytes>(kByteArrayType, std::move(bytes))));
}

bool get_byte_vector(void* handle, const char* property, std::vector<uint8_t>* bytes) {
    return stored_bytes(handle, property, bytes);
}

void set_byte_vector(void* handle, const char* property, std::vector<uint8_t> bytes) {
    store_bytes(handle, property, std::move(bytes));
}

brevon_abi::PyObj* get_bytes(void* handle, const char* property) {
    std::vector<uint8_t> bytes;
    return stored_bytes(handle, property, &bytes) ? new_py_bytes(bytes) : none();
}

brevon_abi::PyObj* new_py_bytes(const std::vector<uint8_t>& bytes) {
    const PyBytesBuilderCallback build = interop::callbacks().bytes_builder;
    if (build == nullptr) {
        interop::raise("System.InvalidOperationException", "no bytes builder callback registered");
        return nullptr;
    }
    static const uint8_t kEmpty = 0;
    int32_t length = 0;
    if (!interop::int32_length(bytes.size(), &length)) return nullptr;
    return build(bytes.empty() ? &kEmpty : bytes.data(), length);
}

}  // namespace si::generic
