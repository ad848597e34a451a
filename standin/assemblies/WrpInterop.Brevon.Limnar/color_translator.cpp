// What the managed System.Drawing.ColorTranslator does: colours to and from their HTML text
// ("#RRGGBB", "#RGB", known colour names without regard to case, the HTML names of system
// colours), their Win32 value (0x00BBGGRR) and their OLE value (a Win32 value, or 0x80000000 with
// the system colour's index for a system colour). Each definition replaces the generated entry of
// the same name.
#include <cstdio>
#include <string>
#include <string_view>

#include "builders.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "trace.hpp"
#include "values/known_colors.hpp"

namespace {

using namespace limnar_standin;

constexpr int32_t kOleSystemColor = INT32_MIN;  // 0x80000000

// The system colours with their index in the OLE system colour range. Where several known colours
// share an index, the first listed is the one an OLE value gives back.
struct SystemColor {
    const char16_t* name;
    int32_t index;
};
constexpr SystemColor kSystemColors[] = {
    {u"ScrollBar", 0}, {u"Desktop", 1}, {u"ActiveCaption", 2}, {u"InactiveCaption", 3},
    {u"Menu", 4}, {u"Window", 5}, {u"WindowFrame", 6}, {u"MenuText", 7}, {u"WindowText", 8},
    {u"ActiveCaptionText", 9}, {u"ActiveBorder", 10}, {u"InactiveBorder", 11},
    {u"AppWorkspace", 12}, {u"Highlight", 13}, {u"HighlightText", 14}, {u"Control", 15},
    {u"ButtonFace", 15}, {u"ControlDark", 16}, {u"ButtonShadow", 16}, {u"GrayText", 17},
    {u"ControlText", 18}, {u"InactiveCaptionText", 19}, {u"ControlLightLight", 20},
    {u"ButtonHighlight", 20}, {u"ControlDarkDark", 21}, {u"ControlLight", 22}, {u"InfoText", 23},
    {u"Info", 24}, {u"HotTrack", 26}, {u"GradientActiveCaption", 27},
    {u"GradientInactiveCaption", 28}, {u"MenuHighlight", 29}, {u"MenuBar", 30},
};

// HTML's own names for colours whose HTML name is not their known name.
struct HtmlName {
    const char16_t* html;
    const char16_t* known;
};
constexpr HtmlName kHtmlNames[] = {
    {u"background", u"Desktop"}, {u"buttontext", u"ControlText"},
    {u"captiontext", u"ActiveCaptionText"}, {u"infobackground", u"Info"},
    {u"threeddarkshadow", u"ControlDarkDark"}, {u"threedlightshadow", u"ControlLight"},
    {u"LightGrey", u"LightGray"},
};

bool same_ascii_letters(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

int32_t win32_of(uint32_t argb) {
    const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<int32_t>(r | (g << 8) | (b << 16));
}

ShlColorObject from_win32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    const uint32_t r = bits & 0xFF, g = (bits >> 8) & 0xFF, b = (bits >> 16) & 0xFF;
    return color_from_argb(0xFF000000u | (r << 16) | (g << 8) | b);
}

// The OLE system colour index of a known colour, or -1.
int32_t system_index(int32_t known) {
    const KnownColorInfo* info = known_color_info(known);
    if (info == nullptr || !is_system_color(known)) return -1;
    const std::u16string name = si::utf16_from_utf8(info->name);
    for (const SystemColor& system : kSystemColors) {
        if (name == system.name) return system.index;
    }
    return -1;
}

int hex_digit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RGB" as an opaque colour; false when the text is neither.
bool parse_hex(std::u16string_view text, ShlColorObject* out) {
    if (text.size() != 7 && text.size() != 4) return false;
    uint32_t rgb = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const int digit = hex_digit(text[i]);
        if (digit < 0) return false;
        rgb = (rgb << (text.size() == 4 ? 8 : 4)) | static_cast<uint32_t>(text.size() == 4 ? digit * 17 : digit);
    }
    *out = color_from_argb(0xFF000000u | rgb);
    return true;
}

// A known colour by its known name or its HTML name; 0 when there is none.
int32_t find_html_color(std::u16string_view name) {
    for (const HtmlName& alias : kHtmlNames) {
        if (same_ascii_letters(name, alias.html)) return find_known_color(alias.known);
    }
    return find_known_color(name);
}

std::u16string html_name(int32_t known) {
    const std::u16string name = si::utf16_from_utf8(known_color_info(known)->name);
    for (const HtmlName& alias : kHtmlNames) {
        if (name == alias.known) return alias.html;
    }
    if (!is_system_color(known)) return name;
    std::u16string lower = name;  // system colours are written in lower case
    for (char16_t& c : lower) {
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    }
    return lower;
}

// The text for a message; characters outside ASCII become '?'.
std::string ascii_of(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

std::u16string hex_text(uint32_t argb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
    return si::utf16_from_utf8(text);
}

}  // namespace

int32_t si_entry_634B8567_call_000_ToWin32(const ShlColorObject* color) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_ToWin32")) return 0;
    return win32_of(argb_of(*color));
}

int32_t si_entry_634B8567_call_000_ToOle(const ShlColorObject* color) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_ToOle")) return 0;
    const int32_t index = system_index(known_value_of(*color));
    return index >= 0 ? (kOleSystemColor | index) : win32_of(argb_of(*color));
}

void si_entry_634B8567_call_000_FromOle(int32_t ole, ShlColorObject* out) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_FromOle")) return;
    if ((static_cast<uint32_t>(ole) & 0xFF000000u) == 0x80000000u) {
        const int32_t index = ole & 0xFFFFFF;
        for (const SystemColor& system : kSystemColors) {
            if (system.index == index) {
                *out = known_color(find_known_color(system.name));
                return;
            }
        }
    }
    *out = from_win32(ole);
}

void si_entry_634B8567_call_000_FromWin32(int32_t win32, ShlColorObject* out) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_FromWin32")) return;
    *out = from_win32(win32);
}

void si_entry_634B8567_call_000_FromHtml(PyStringArg* html, ShlColorObject* out) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_FromHtml")) return;
    const std::u16string text =
        html == nullptr || html->length < 0 ? std::u16string()
                                            : si::utf16_from_units(html->data, html->unit_size, html->length);
    if (text.empty()) {
        *out = ShlColorObject{0, 0, 0, 0, brevon_abi::kColorStateEmpty};
        return;
    }
    if (text[0] == u'#' && parse_hex(text, out)) return;
    if (const int32_t known = find_html_color(text)) {
        *out = known_color(known);
        return;
    }
    std::string message = "'";
    message += ascii_of(text);
    message += "' is not a valid HTML colour.";
    si::interop::raise("System.ArgumentException", message);
}

PyObject* si_entry_634B8567_call_000_ToHtml(const ShlColorObject* color) {
    if (si::interop::call_fails(limnar_adapters::kColorTranslator, "call_000_ToHtml")) return nullptr;
    std::u16string text;
    if (const int32_t known = known_value_of(*color)) {
        text = html_name(known);
    } else if (is_named(*color)) {
        text = color_name(*color);
    } else if (!is_empty_color(*color)) {
        text = hex_text(argb_of(*color));
    }
    return si::interop::new_py_str(text);
}
