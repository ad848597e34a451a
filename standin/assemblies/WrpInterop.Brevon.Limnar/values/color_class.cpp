// "WrpNs_System.WrpNs_Drawing.WrpCs_Color_ADFCB9C9": colours from channels, known colours and names,
// their colour-space queries and names.
#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "builders.hpp"
#include "known_colors.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "value_builtin_entries.hpp"
#include "value_classes.hpp"

namespace limnar_standin {

// The order of the tests decides the form: the empty colour is settled first, then a named colour
// gives its name, and only what is left is written as channels, such as "Color [A=255, R=255,
// G=128, B=0]".
std::u16string ManagedValue<ShlColorObject>::text(const ShlColorObject& value) {
    if (is_empty_color(value)) return u"Color [Empty]";
    if (is_named(value)) return u"Color [" + color_name(value) + u"]";
    char text[64];
    std::snprintf(text, sizeof text, "Color [A=%d, R=%d, G=%d, B=%d]", value.a, value.r, value.g,
                  value.b);
    return si::utf16_from_utf8(text);
}

namespace {

// A channel argument must lie in 0..255; false after raising ArgumentException.
bool channel(int32_t value, const char* name) {
    if (value >= 0 && value <= 255) return true;
    char text[160];
    std::snprintf(text, sizeof text,
                  "Value of '%d' is not valid for '%s'. '%s' should be greater than or equal to 0 "
                  "and less than or equal to 255.",
                  value, name, name);
    si::interop::raise("System.ArgumentException", text);
    return false;
}

// The casts keep only the low eight bits, so 256 would become 0 without an error; arguments from a
// caller must pass channel() first.
ShlColorObject from_channels(int32_t a, int32_t r, int32_t g, int32_t b) {
    return {static_cast<uint8_t>(a), static_cast<uint8_t>(r), static_cast<uint8_t>(g),
            static_cast<uint8_t>(b), 0};
}

// Lightness, saturation and hue of the HSL model, from the channels.
struct Hsl {
    // Hue is in degrees from 0 to 360; saturation and brightness are fractions from 0 to 1.
    float hue, saturation, brightness;
};

// Alpha plays no part. For channels 255, 128, 0 the largest is 1 and the smallest 0, so brightness
// is 0.5, saturation 1 and hue about 30.1 degrees.
Hsl hsl_of(const ShlColorObject& color) {
    const float r = color.r / 255.0f, g = color.g / 255.0f, b = color.b / 255.0f;
    const float max = std::max({r, g, b}), min = std::min({r, g, b});
    const float brightness = (max + min) / 2;
    // Greys, black and white have no hue, and leaving here keeps the divisions below from dividing
    // by zero.
    if (max == min) return {0.0f, 0.0f, brightness};
    const float delta = max - min;
    // The divisor is the widest spread possible at this brightness, which shrinks again above one
    // half: 255, 128, 128 has brightness of about 0.75 and still a saturation of 1.
    const float saturation = brightness <= 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    // The largest channel picks the third of the colour circle: red gives -1 to 1, green 1 to 3,
    // blue 3 to 5, in steps of 60 degrees. The exact comparison works because max is a copy of one
    // of the three values.
    float hue = r == max ? (g - b) / delta : g == max ? 2 + (b - r) / delta : 4 + (r - g) / delta;
    hue *= 60.0f;
    // Only a largest red with more blue than green gets here: 255, 0, 128 gives about -30.1, which
    // becomes 329.9.
    if (hue < 0.0f) hue += 360.0f;
    return {hue, saturation, brightness};
}

// Entries pass their own function name to fails() through __func__, so renaming a function changes
// the name that is checked. A result is written only after the checks, so a rejected call leaves
// the caller's colour as it was.
struct ColorEntries : brevon_value_entries::color, ValueBuiltinEntries<ShlColorObject> {
    static bool fails(const char* method) { return entry_fails<ShlColorObject>(method); }

    static void call_000_FromArgb(int32_t argb, ShlColorObject* result) {
        if (fails(__func__) || !present(result)) return;
        *result = color_from_argb(static_cast<uint32_t>(argb));
    }
    static void call_001_FromArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue,
                                  ShlColorObject* result) {
        if (fails(__func__) || !present(result)) return;
        // The checks stop at the first bad channel, so only one exception is raised: alpha 300
        // with red -1 reports alpha alone.
        if (channel(alpha, "alpha") && channel(red, "red") && channel(green, "green") &&
            channel(blue, "blue")) {
            *result = from_channels(alpha, red, green, blue);
        }
    }
    static void call_002_FromArgb(int32_t alpha, const ShlColorObject* base_color,
                                  ShlColorObject* result) {
        if (fails(__func__) || !present(base_color) || !present(result)) return;
        // Only the new alpha needs checking; the base colour's own alpha is dropped.
        if (channel(alpha, "alpha")) {
            *result = from_channels(alpha, base_color->r, base_color->g, base_color->b);
        }
    }
    static void call_003_FromArgb(int32_t red, int32_t green, int32_t blue, ShlColorObject* result) {
        if (fails(__func__) || !present(result)) return;
        if (channel(red, "red") && channel(green, "green") && channel(blue, "blue")) {
            *result = from_channels(255, red, green, blue);
        }
    }
    // A value that is no known colour gives a colour named by the value's digits.
    static void call_000_FromKnownColor(int32_t color, ShlColorObject* result) {
        if (fails(__func__) || !present(result)) return;
        if (known_color_info(color) != nullptr) {
            *result = known_color(color);
        } else {
            named_color(si::utf16_from_utf8(std::to_string(color)), result);
        }
    }
    static void call_000_FromName(const PyStringArg* name, ShlColorObject* result) {
        if (fails(__func__) || !present(name) || !present(result)) return;
        // A negative length stands for a null string and must be caught before the units are read;
        // an empty string goes on to the lookup.
        if (name->length < 0) {
            si::interop::raise_argument_null("name");
            return;
        }
        std::u16string text = si::utf16_from_units(name->data, name->unit_size, name->length);
        const int32_t known = find_known_color(text);
        // Zero means no known colour has this name. That is no error here: the text itself becomes
        // the colour's name.
        if (known != 0) {
            *result = known_color(known);
        } else {
            named_color(std::move(text), result);
        }
    }
    static float call_000_GetBrightness(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return 0;
        return hsl_of(*receiver).brightness;
    }
    static float call_000_GetHue(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return 0;
        return hsl_of(*receiver).hue;
    }
    static float call_000_GetSaturation(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return 0;
        return hsl_of(*receiver).saturation;
    }
    static int32_t call_000_ToArgb(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return 0;
        // With alpha in the top byte, opaque colours come out negative: opaque black, 0xFF000000,
        // is -16777216.
        return static_cast<int32_t>(argb_of(*receiver));
    }
    static int32_t call_000_ToKnownColor(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return 0;
        return known_value_of(*receiver);
    }
    static bool get_IsKnownColor(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return false;
        return known_value_of(*receiver) != 0;
    }
    static bool get_IsEmpty(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return false;
        return is_empty_color(*receiver);
    }
    static bool get_IsNamedColor(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return false;
        return is_named(*receiver);
    }
    static bool get_IsSystemColor(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return false;
        // A colour that is not a known one passes 0 here, so is_system_color must accept 0.
        return is_system_color(known_value_of(*receiver));
    }
    static brevon_abi::PyObj* get_Name(const ShlColorObject* receiver) {
        if (fails(__func__) || !present(receiver)) return nullptr;
        return si::interop::new_py_str(color_name(*receiver));
    }

    // getsa_<Name>: the known colour of that name.
    static void named(const char* entry, ShlColorObject* result) {
        if (fails(entry) || !present(result)) return;
        // The entry name doubles as the lookup key: "getsa_Red" looks up "Red". Unlike FromName, a
        // miss raises.
        const int32_t value = find_known_color(si::utf16_from_utf8(entry + 6));  // after "getsa_"
        if (value == 0) {
            si::interop::raise("System.MissingMemberException", entry);
            return;
        }
        *result = known_color(value);
    }
// __func__ is evaluated inside each generated function, so named() receives that function's full
// name, prefix included.
#define LIMNAR_NAMED_COLOR_ENTRY(context, Managed, python) \
    static void getsa_##Managed(ShlColorObject* result) { named(__func__, result); }
    BREVON_NAMED_COLORS(LIMNAR_NAMED_COLOR_ENTRY, _)
#undef LIMNAR_NAMED_COLOR_ENTRY

    static std::span<const si::interop::Entry> table() {
        // The array is static, so the returned span stays valid after the call, and it is built on
        // the first call, even during the start-up of color_value_class.
        static const si::interop::Entry entries[] = {BREVON_COLOR_ENTRIES(LIMNAR_STANDIN_ENTRY)};
        return entries;
    }
};

}  // namespace
}  // namespace limnar_standin

// A const object at namespace scope is private to its file by default; extern lets other files
// refer to it.
extern const si::interop::Class color_value_class = {
    limnar_standin::ManagedValue<ShlColorObject>::kWrapperClass, limnar_standin::ColorEntries::table()};
