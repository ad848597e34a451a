/*
 * Maps between colour names, known-colour values and ShlColorObject records, whose state word
 * tells which kind of colour a record is. The low 16 bits of that word hold the kind and the high
 * 16 bits hold either a position in the fixed colour table or an index into a growing table of
 * other names. The makers write this word and the readers at the end take it apart again, so both
 * must agree on the layout. The fixed table is constant and needs no lock, while the name table is
 * shared by the whole process and is read and extended only under its mutex.
 */
#include "known_colors.hpp"

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "growth.hpp"
#include "managed_exception.hpp"
#include "name_list.hpp"
#include "standin/text.hpp"

namespace limnar_standin {
namespace {

constexpr int32_t kStateKnown = 2;
constexpr int32_t kStateNamed = 4;
// Masks the kind out of a state word. It must be compared as a whole, because the bits above it
// belong to the value or index.
constexpr int32_t kStateFlags = 0xFFFF;
constexpr std::size_t kMostNameIndex = 0xFFFF;  // what the 16 bits above the flags hold

// Indexed by the known-colour value; entry 0 is not a colour.
constexpr KnownColorInfo kKnownColors[kKnownColorCount + 1] = {
    {nullptr, 0},
    {"ActiveBorder", 0xFFB4B4B4}, {"ActiveCaption", 0xFF99B4D1}, {"ActiveCaptionText", 0xFF000000},
    {"AppWorkspace", 0xFFABABAB}, {"Control", 0xFFF0F0F0}, {"ControlDark", 0xFFA0A0A0},
    {"ControlDarkDark", 0xFF696969}, {"ControlLight", 0xFFE3E3E3}, {"ControlLightLight", 0xFFFFFFFF},
    {"ControlText", 0xFF000000}, {"Desktop", 0xFF000000}, {"GrayText", 0xFF6D6D6D},
    {"Highlight", 0xFF0078D7}, {"HighlightText", 0xFFFFFFFF}, {"HotTrack", 0xFF0066CC},
    {"InactiveBorder", 0xFFF4F7FC}, {"InactiveCaption", 0xFFBFCDDB},
    {"InactiveCaptionText", 0xFF000000}, {"Info", 0xFFFFFFE1}, {"InfoText", 0xFF000000},
    {"Menu", 0xFFF0F0F0}, {"MenuText", 0xFF000000}, {"ScrollBar", 0xFFC8C8C8},
    {"Window", 0xFFFFFFFF}, {"WindowFrame", 0xFF646464}, {"WindowText", 0xFF000000},
    {"Transparent", 0x00FFFFFF},
    {"AliceBlue", 0xFFF0F8FF}, {"AntiqueWhite", 0xFFFAEBD7}, {"Aqua", 0xFF00FFFF},
    {"Aquamarine", 0xFF7FFFD4}, {"Azure", 0xFFF0FFFF}, {"Beige", 0xFFF5F5DC},
    {"Bisque", 0xFFFFE4C4}, {"Black", 0xFF000000}, {"BlanchedAlmond", 0xFFFFEBCD},
    {"Blue", 0xFF0000FF}, {"BlueViolet", 0xFF8A2BE2}, {"Brown", 0xFFA52A2A},
    {"BurlyWood", 0xFFDEB887}, {"CadetBlue", 0xFF5F9EA0}, {"Chartreuse", 0xFF7FFF00},
    {"Chocolate", 0xFFD2691E}, {"Coral", 0xFFFF7F50}, {"CornflowerBlue", 0xFF6495ED},
    {"Cornsilk", 0xFFFFF8DC}, {"Crimson", 0xFFDC143C}, {"Cyan", 0xFF00FFFF},
    {"DarkBlue", 0xFF00008B}, {"DarkCyan", 0xFF008B8B}, {"DarkGoldenrod", 0xFFB8860B},
    {"DarkGray", 0xFFA9A9A9}, {"DarkGreen", 0xFF006400}, {"DarkKhaki", 0xFFBDB76B},
    {"DarkMagenta", 0xFF8B008B}, {"DarkOliveGreen", 0xFF556B2F}, {"DarkOrange", 0xFFFF8C00},
    {"DarkOrchid", 0xFF9932CC}, {"DarkRed", 0xFF8B0000}, {"DarkSalmon", 0xFFE9967A},
    {"DarkSeaGreen", 0xFF8FBC8F}, {"DarkSlateBlue", 0xFF483D8B}, {"DarkSlateGray", 0xFF2F4F4F},
    {"DarkTurquoise", 0xFF00CED1}, {"DarkViolet", 0xFF9400D3}, {"DeepPink", 0xFFFF1493},
    {"DeepSkyBlue", 0xFF00BFFF}, {"DimGray", 0xFF696969}, {"DodgerBlue", 0xFF1E90FF},
    {"Firebrick", 0xFFB22222}, {"FloralWhite", 0xFFFFFAF0}, {"ForestGreen", 0xFF228B22},
    {"Fuchsia", 0xFFFF00FF}, {"Gainsboro", 0xFFDCDCDC}, {"GhostWhite", 0xFFF8F8FF},
    {"Gold", 0xFFFFD700}, {"Goldenrod", 0xFFDAA520}, {"Gray", 0xFF808080},
    {"Green", 0xFF008000}, {"GreenYellow", 0xFFADFF2F}, {"Honeydew", 0xFFF0FFF0},
    {"HotPink", 0xFFFF69B4}, {"IndianRed", 0xFFCD5C5C}, {"Indigo", 0xFF4B0082},
    {"Ivory", 0xFFFFFFF0}, {"Khaki", 0xFFF0E68C}, {"Lavender", 0xFFE6E6FA},
    {"LavenderBlush", 0xFFFFF0F5}, {"LawnGreen", 0xFF7CFC00}, {"LemonChiffon", 0xFFFFFACD},
    {"LightBlue", 0xFFADD8E6}, {"LightCoral", 0xFFF08080}, {"LightCyan", 0xFFE0FFFF},
    {"LightGoldenrodYellow", 0xFFFAFAD2}, {"LightGray", 0xFFD3D3D3}, {"LightGreen", 0xFF90EE90},
    {"LightPink", 0xFFFFB6C1}, {"LightSalmon", 0xFFFFA07A}, {"LightSeaGreen", 0xFF20B2AA},
    {"LightSkyBlue", 0xFF87CEFA}, {"LightSlateGray", 0xFF778899}, {"LightSteelBlue", 0xFFB0C4DE},
    {"LightYellow", 0xFFFFFFE0}, {"Lime", 0xFF00FF00}, {"LimeGreen", 0xFF32CD32},
    {"Linen", 0xFFFAF0E6}, {"Magenta", 0xFFFF00FF}, {"Maroon", 0xFF800000},
    {"MediumAquamarine", 0xFF66CDAA}, {"MediumBlue", 0xFF0000CD}, {"MediumOrchid", 0xFFBA55D3},
    {"MediumPurple", 0xFF9370DB}, {"MediumSeaGreen", 0xFF3CB371}, {"MediumSlateBlue", 0xFF7B68EE},
    {"MediumSpringGreen", 0xFF00FA9A}, {"MediumTurquoise", 0xFF48D1CC},
    {"MediumVioletRed", 0xFFC71585}, {"MidnightBlue", 0xFF191970}, {"MintCream", 0xFFF5FFFA},
    {"MistyRose", 0xFFFFE4E1}, {"Moccasin", 0xFFFFE4B5}, {"NavajoWhite", 0xFFFFDEAD},
    {"Navy", 0xFF000080}, {"OldLace", 0xFFFDF5E6}, {"Olive", 0xFF808000},
    {"OliveDrab", 0xFF6B8E23}, {"Orange", 0xFFFFA500}, {"OrangeRed", 0xFFFF4500},
    {"Orchid", 0xFFDA70D6}, {"PaleGoldenrod", 0xFFEEE8AA}, {"PaleGreen", 0xFF98FB98},
    {"PaleTurquoise", 0xFFAFEEEE}, {"PaleVioletRed", 0xFFDB7093}, {"PapayaWhip", 0xFFFFEFD5},
    {"PeachPuff", 0xFFFFDAB9}, {"Peru", 0xFFCD853F}, {"Pink", 0xFFFFC0CB},
    {"Plum", 0xFFDDA0DD}, {"PowderBlue", 0xFFB0E0E6}, {"Purple", 0xFF800080},
    {"Red", 0xFFFF0000}, {"RosyBrown", 0xFFBC8F8F}, {"RoyalBlue", 0xFF4169E1},
    {"SaddleBrown", 0xFF8B4513}, {"Salmon", 0xFFFA8072}, {"SandyBrown", 0xFFF4A460},
    {"SeaGreen", 0xFF2E8B57}, {"SeaShell", 0xFFFFF5EE}, {"Sienna", 0xFFA0522D},
    {"Silver", 0xFFC0C0C0}, {"SkyBlue", 0xFF87CEEB}, {"SlateBlue", 0xFF6A5ACD},
    {"SlateGray", 0xFF708090}, {"Snow", 0xFFFFFAFA}, {"SpringGreen", 0xFF00FF7F},
    {"SteelBlue", 0xFF4682B4}, {"Tan", 0xFFD2B48C}, {"Teal", 0xFF008080},
    {"Thistle", 0xFFD8BFD8}, {"Tomato", 0xFFFF6347}, {"Turquoise", 0xFF40E0D0},
    {"Violet", 0xFFEE82EE}, {"Wheat", 0xFFF5DEB3}, {"White", 0xFFFFFFFF},
    {"WhiteSmoke", 0xFFF5F5F5}, {"Yellow", 0xFFFFFF00}, {"YellowGreen", 0xFF9ACD32},
    {"ButtonFace", 0xFFF0F0F0}, {"ButtonHighlight", 0xFFFFFFFF}, {"ButtonShadow", 0xFFA0A0A0},
    {"GradientActiveCaption", 0xFFB9D1EA}, {"GradientInactiveCaption", 0xFFD7E4F2},
    {"MenuBar", 0xFFF0F0F0}, {"MenuHighlight", 0xFF3399FF},
};

// Compares two terminated strings in a form the compiler can evaluate, which the assertion below
// needs. The loop stops at the first difference or at the end of a, so the last comparison is true
// only when both strings ended together: "Tan" against "Tank" stops at the terminator and 'k' and
// gives false.
constexpr bool equal_text(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}
// Pins the entries at the seams between the groups. A row added or dropped before a seam shifts
// the later entries and stops the build, where otherwise values would silently take another
// colour's name and the ranges in is_system_color would no longer fit.
static_assert(equal_text(kKnownColors[26].name, "WindowText") &&
                  equal_text(kKnownColors[27].name, "Transparent") &&
                  equal_text(kKnownColors[167].name, "YellowGreen") &&
                  equal_text(kKnownColors[kKnownColorCount].name, "MenuHighlight"),
              "the table follows the KnownColor enumeration's order");

// The names given to colours that are not known colours, each once, by index (a colour keeps its
// name's index). They are kept for the process: a colour is a value copied into Python objects, so
// nothing tells when the last colour of a name is gone.
struct NameTable {
    // Guards names. A search and the addition that depends on it must happen under one lock, or
    // two threads could add the same name twice.
    std::mutex mutex;
    NameList names;
};

// The table is a local static, so it is built on first use, once even when threads race, and does
// not depend on the order in which globals are initialised.
NameTable& name_table() {
    static NameTable table;
    return table;
}

// Folds only A to Z and passes other units through, so the result does not depend on the locale.
char16_t lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit + (u'a' - u'A') : unit; }

// Takes the length of a from the view, so a needs no terminator, while b must be non-null and
// terminated.
bool same_name(std::u16string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (lower(a[i]) != lower(static_cast<char16_t>(b[i]))) return false;
    }
    // Both must end here, or a prefix would match: "Dark" runs through four equal letters of
    // "DarkRed" but b still has 'R' left.
    return i == a.size() && b[i] == '\0';
}

// Shifts as unsigned so that an index with its top bit set stays positive: state 0x80000004 gives
// 32768, where a signed shift would give -32768.
int32_t state_value(const ShlColorObject& color) { return static_cast<int32_t>(static_cast<uint32_t>(color.state) >> 16); }

}  // namespace

const KnownColorInfo* known_color_info(int32_t value) {
    return value >= 1 && value <= kKnownColorCount ? &kKnownColors[value] : nullptr;
}

int32_t find_known_color(std::u16string_view name) {
    // Starts at 1 because entry 0 has a null name, which same_name would dereference.
    for (int32_t value = 1; value <= kKnownColorCount; ++value) {
        if (same_name(name, kKnownColors[value].name)) return value;
    }
    return 0;
}

// The system colours lie in two blocks with the other colours between them, so 26 and 168 are
// accepted while 27 and 167 are not.
bool is_system_color(int32_t value) { return (value >= 1 && value <= 26) || (value >= 168 && value <= 174); }

// The narrowing casts keep the low byte of each shift: 0xFF6495ED becomes 255, 100, 149, 237.
// State 0 means the result is not a known colour even when its channels equal those of one.
ShlColorObject color_from_argb(uint32_t argb) {
    return {static_cast<uint8_t>(argb >> 24), static_cast<uint8_t>(argb >> 16),
            static_cast<uint8_t>(argb >> 8), static_cast<uint8_t>(argb), 0};
}

// The value must be from 1 to 174, since it indexes the table unchecked. Value 28 gives
// AliceBlue's channels and the state 0x001C0002.
ShlColorObject known_color(int32_t value) {
    ShlColorObject color = color_from_argb(kKnownColors[value].argb);
    color.state = static_cast<int32_t>((static_cast<uint32_t>(value) << 16) | kStateKnown);
    return color;
}

// Does not look in the known-colour table, so the caller must have tried find_known_color first.
// On failure *color is left untouched.
bool named_color(std::u16string name, ShlColorObject* color) {
    NameTable& table = name_table();
    const std::lock_guard<std::mutex> lock(table.mutex);
    // A new name gets the current size as its index, which is the position it takes once it is
    // appended.
    const std::size_t index = table.names.find(name).value_or(table.names.size());
    // Tested before adding, so a full table does not grow. Names already stored still succeed
    // then, because their indexes fit.
    if (index > kMostNameIndex) {
        si::interop::raise("System.NotSupportedException", "The stand-in names at most " +
                                                               std::to_string(kMostNameIndex + 1) + " colours by names of their own.");
        return false;
    }
    // The name is moved only after the search has used it.
    if (index == table.names.size() && !table.names.add(std::move(name))) return false;
    *color = {0, 0, 0, 0, 0};
    // The channels stay zero and the state alone identifies the colour: index 3 gives 0x00030004.
    color->state = static_cast<int32_t>((static_cast<uint32_t>(index) << 16) | kStateNamed);
    return true;
}

int32_t known_value_of(const ShlColorObject& color) {
    if ((color.state & kStateFlags) != kStateKnown) return 0;
    const int32_t value = state_value(color);
    // The state may carry a number outside the table, so it is checked here. Callers can index
    // kKnownColors with any nonzero result.
    return known_color_info(value) != nullptr ? value : 0;
}

bool is_named(const ShlColorObject& color) {
    return known_value_of(color) != 0 || (color.state & kStateFlags) == kStateNamed;
}

// Looks at the state alone, so a colour made from four zero channels is not empty.
bool is_empty_color(const ShlColorObject& color) { return color.state == brevon_abi::kColorStateEmpty; }

uint32_t argb_of(const ShlColorObject& color) {
    // Each channel is widened to unsigned before its shift, since a byte would otherwise promote
    // to signed int and an alpha of 255 shifted by 24 would not fit.
    return (uint32_t{color.a} << 24) | (uint32_t{color.r} << 16) | (uint32_t{color.g} << 8) | color.b;
}

std::u16string color_name(const ShlColorObject& color) {
    if (const int32_t value = known_value_of(color)) return si::utf16_from_utf8(kKnownColors[value].name);
    if ((color.state & kStateFlags) == kStateNamed) {
        NameTable& table = name_table();
        // Held until the returned string has been built, because another thread may be adding to
        // the list.
        const std::lock_guard<std::mutex> lock(table.mutex);
        const auto index = static_cast<std::size_t>(state_value(color));
        // An index with no stored name falls through to the hexadecimal form.
        if (index < table.names.size()) return table.names[index];
    }
    if (is_empty_color(color)) return u"0";
    char text[16];
    // Leading zeros are not written, so 0x000000FF gives "ff". At most eight digits and the
    // terminator are needed, which the buffer holds.
    std::snprintf(text, sizeof text, "%x", argb_of(color));
    return si::utf16_from_utf8(text);
}

}  // namespace limnar_standin
