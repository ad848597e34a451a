#include "builders.hpp"

#include <limits>

#include "callbacks.hpp"
#include "managed_exception.hpp"

namespace si::interop {
namespace {

// The builders take an int32 count; longer text is refused rather than cut.
bool fits(std::u16string_view text) {
    if (text.size() <= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return true;
    raise("System.OutOfMemoryException", "string too long for the module's builder");
    return false;
}

}  // namespace

brevon_abi::PyObj* new_py_str(std::u16string_view text) {
    const PyStrBuilderCallback build = callbacks().str_builder;
    if (build == nullptr) {
        raise("System.InvalidOperationException", "no str builder callback registered");
        return nullptr;
    }
    return fits(text) ? build(text.data(), static_cast<int32_t>(text.size())) : nullptr;
}

void* new_u16_buffer(std::u16string_view text) {
    const U16BufferBuilderCallback build = callbacks().u16_builder;
    if (build == nullptr) {
        raise("System.InvalidOperationException", "no UTF-16 string builder callback registered");
        return nullptr;
    }
    return fits(text) ? build(text.data(), static_cast<int32_t>(text.size())) : nullptr;
}

}  // namespace si::interop
