/*
 * Turns UTF-16 text into a string object by handing its pointer and length to a builder callback
 * that the module registered. Each call reads the callback afresh, raises a managed exception if
 * there is none, and otherwise passes through build_text, which checks the length.
 */
#include "builders.hpp"

#include "callbacks.hpp"
#include "managed_exception.hpp"

namespace si::interop {
namespace {

// The builders take an Int32 count; longer text is refused rather than cut.
template <class Builder>
auto build_text(Builder build, std::u16string_view text) -> decltype(build(text.data(), 0)) {
    int32_t length = 0;
    // The builder is not called at all when the length does not fit. An empty text still reaches
    // it, with length 0.
    return int32_length(text.size(), &length) ? build(text.data(), length) : nullptr;
}

}  // namespace

brevon_abi::PyObj* new_py_str(std::u16string_view text) {
    const PyStrBuilderCallback build = callbacks().str_builder;
    if (build == nullptr) {
        raise("System.InvalidOperationException", "no str builder callback registered");
        return nullptr;
    }
    return build_text(build, text);
}

void* new_u16_buffer(std::u16string_view text) {
    const U16BufferBuilderCallback build = callbacks().u16_builder;
    if (build == nullptr) {
        raise("System.InvalidOperationException", "no UTF-16 string builder callback registered");
        return nullptr;
    }
    return build_text(build, text);
}

}  // namespace si::interop
