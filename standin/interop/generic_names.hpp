// The managed names of one generic instantiation, joined at compile time from its element id and
// its element's managed type name, so that every adapter class and type name is constant data
// (usable in constant tables, free of any initialisation order).
#pragma once

#include <array>
#include <cstddef>

namespace si::generic_adapters {

constexpr std::size_t text_length(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

// The parts joined into one null-terminated text.
template <const char* const&... Parts>
struct JoinedName {
    static constexpr std::size_t kSize = (text_length(Parts) + ... + 0) + 1;
    static constexpr std::array<char, kSize> kText = [] {
        std::array<char, kSize> text{};
        std::size_t at = 0;
        for (const char* part : {Parts...}) {
            for (std::size_t k = 0; part[k] != '\0'; ++k) text[at++] = part[k];
        }
        return text;
    }();
    static constexpr const char* c_str() { return kText.data(); }
};

namespace names {
inline constexpr const char* kArrayAdapter = "Brevon.Tamblo.Generic.SiApiArray_";
inline constexpr const char* kEnumerableAdapter = "Brevon.Tamblo.Generic.SiApiEnumerable_";
inline constexpr const char* kEnumeratorAdapter = "Brevon.Tamblo.Generic.SiApiEnumerator_";
inline constexpr const char* kArraySuffix = "[]";
inline constexpr const char* kEnumeratorInterface = "System.Collections.Generic.IEnumerator`1[";
inline constexpr const char* kClose = "]";
}  // namespace names

// Form: a form of generic_forms.hpp with the instantiation's kId and kElementType.
template <class Form>
struct GenericNames {
    static constexpr const char* array_adapter() {
        return JoinedName<names::kArrayAdapter, Form::kId>::c_str();
    }
    static constexpr const char* enumerable_adapter() {
        return JoinedName<names::kEnumerableAdapter, Form::kId>::c_str();
    }
    static constexpr const char* enumerator_adapter() {
        return JoinedName<names::kEnumeratorAdapter, Form::kId>::c_str();
    }
    // "System.Int32[]"
    static constexpr const char* array_type() {
        return JoinedName<Form::kElementType, names::kArraySuffix>::c_str();
    }
    // "System.Collections.Generic.IEnumerator`1[System.Int32]"
    static constexpr const char* enumerator_type() {
        return JoinedName<names::kEnumeratorInterface, Form::kElementType, names::kClose>::c_str();
    }
};

}  // namespace si::generic_adapters
