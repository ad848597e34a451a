// Byte-wise values in the generic property store: GUIDs, value records and byte[] values, each kept
// as a managed byte array (a GUID as its 16 bytes in the managed Guid's layout, a record as its
// bytes); a byte[] property set to null keeps no value.
#include <cstring>
#include <vector>

#include "callbacks.hpp"
#include "generic.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"

namespace si::generic {

namespace {

struct ByteForm {
    using Item = uint8_t;
    static constexpr const char* kElementType = "System.Byte";
};

void store_bytes(void* handle, const char* property, std::vector<uint8_t> bytes) {
    void* array = interop::new_handle(make_object<generic_adapters::ArrayOf<ByteForm>>(
        ByteForm::kElementType, std::move(bytes)));
    set_object(handle, property, array);
    interop::free_handle(array);
}

// The bytes kept for the property, or false when it holds none (or no byte array).
bool stored_bytes(void* handle, const char* property, std::vector<uint8_t>* bytes) {
    void* array = get_object(handle, property);
    if (array == nullptr) return false;
    const Ref<> object = interop::resolve(array);
    interop::free_handle(array);
    const auto* typed = object ? generic_adapters::typed_array_of<ByteForm>(object.get()) : nullptr;
    if (typed == nullptr) return false;
    *bytes = typed->items;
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

brevon_abi::PyObj* get_bytes(void* handle, const char* property) {
    std::vector<uint8_t> bytes;
    if (!stored_bytes(handle, property, &bytes)) return none();
    const PyBytesBuilderCallback build = interop::callbacks().bytes_builder;
    if (build == nullptr) {
        interop::raise("System.InvalidOperationException", "no bytes builder callback registered");
        return nullptr;
    }
    static const uint8_t kEmpty = 0;
    return build(bytes.empty() ? &kEmpty : bytes.data(), static_cast<int32_t>(bytes.size()));
}

}  // namespace si::generic
