// UTF-8 to UTF-16 conversion: managed strings are UTF-16, the stand-in keeps its names and
// control texts in UTF-8. A malformed sequence becomes one U+FFFD, never an error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace si {

// One code point (valid, not a surrogate pair already) as UTF-16: pairs for those above U+FFFF.
inline void append_utf16(std::u16string& out, char32_t code) {
    if (code >= 0x10000 && code <= 0x10FFFF) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
}

inline std::u16string utf16_from_utf8(std::string_view text) {
    constexpr char16_t kReplacement = 0xFFFD;
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        int missing = 0;
        char32_t code = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            missing = 1, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            missing = 2, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            missing = 3, code = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            continue;
        }
        for (; missing > 0 && i < text.size(); --missing, ++i) {
            const auto next = static_cast<uint8_t>(text[i]);
            if ((next & 0xC0) != 0x80) break;
            code = (code << 6) | (next & 0x3F);
        }
        // Truncated and overlong forms, surrogates and values past U+10FFFF are malformed.
        if (missing > 0 || code < minimum || (code >= 0xD800 && code <= 0xDFFF) ||
            code > 0x10FFFF) {
            out.push_back(kReplacement);
        } else {
            append_utf16(out, code);
        }
    }
    return out;
}

// The characters of a Python str lent in its own storage (1, 2 or 4 bytes a code point) as UTF-16;
// code points above U+FFFF become surrogate pairs.
inline std::u16string utf16_from_units(const void* data, int32_t unit_size, int32_t length) {
    std::u16string out;
    if (data == nullptr || length <= 0) return out;
    out.reserve(static_cast<std::size_t>(length));
    for (int32_t i = 0; i < length; ++i) {
        char32_t code;
        if (unit_size == 1) {
            code = static_cast<const uint8_t*>(data)[i];
        } else if (unit_size == 2) {
            code = static_cast<const uint16_t*>(data)[i];
        } else {
            code = static_cast<const uint32_t*>(data)[i];
        }
        append_utf16(out, code);
    }
    return out;
}

// UTF-16 as UTF-8 (a file name for the C library); a lone surrogate becomes U+FFFD.
inline std::string utf8_from_utf16(std::u16string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace si
