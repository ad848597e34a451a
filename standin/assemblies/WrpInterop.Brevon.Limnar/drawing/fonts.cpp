// Fonts and font families keep their names, sizes, styles and units: the generic property store
// answers their getters from what the constructors put there. The system fonts and the generic
// families are such fonts and families. Each definition replaces the generated entry of the same
// name.
#include <cmath>
#include <string>
#include <vector>

#include "drawing_objects.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace limnar_standin {

// The text is stored as a std::u16string, the very type text_of asks the store for. A handle whose
// object is not a GenericObject has no store, so the text is dropped and nothing is raised here.
void set_text(void* handle, const char* property, std::u16string text) {
    const si::Ref<> object = si::interop::resolve(handle);
    if (auto* generic = si::facet_cast<si::generic::GenericObject>(object.get())) {
        generic->store[property] = std::move(text);
    }
}

// Returns a copy, so later writes to the store do not reach the caller. An object without a store,
// a missing property and a stored empty text all give an empty string; callers cannot tell them
// apart.
std::u16string text_of(void* handle, const char* property) {
    const si::Ref<> object = si::interop::resolve(handle);
    const auto* generic = si::facet_cast<si::generic::GenericObject>(object.get());
    if (generic == nullptr) return {};
    const auto* text = si::generic::stored<std::u16string>(*generic, property);
    return text != nullptr ? *text : std::u16string{};
}

// The new handle stays with an OwnedHandle while the name is stored and is released only on
// return, when the caller becomes its owner.
void* new_family(std::u16string name) {
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.FontFamily"));
    set_text(handle.get(), "Name", std::move(name));
    return handle.release();
}

// The generic families: serif, sans serif and monospace.
void* generic_family(int32_t which) {
    // The order is a contract: the three generic getters pass 0, 1 and 2, and installed_families
    // walks the same indices.
    static const char16_t* const kNames[] = {u"Serif", u"Sans Serif", u"Monospace"};
    // Must come before the array is indexed, since the value can come straight from the
    // constructor that takes a number.
    if (which < 0 || which > 2) {
        si::interop::raise("System.ComponentModel.InvalidEnumArgumentException", "genericFamily");
        return nullptr;
    }
    return new_family(kNames[which]);
}

// Each call makes three new family objects. The array is built from references, not handles:
// resolve takes a reference before the turn's OwnedHandle goes out of scope, so the objects
// outlive their handles.
void* installed_families() {
    std::vector<si::Ref<>> families;
    for (int32_t which = 0; which < 3; ++which) {
        const si::interop::OwnedHandle handle(generic_family(which));
        families.push_back(si::interop::resolve(handle.get()));
    }
    return si::generic_adapters::new_array<brevon_forms::Form_3D48B6B2>(std::move(families));
}

}  // namespace limnar_standin

namespace {

constexpr int32_t kUnitPoint = 3;  // GraphicsUnit.Point
// Serves the system fonts and also stands in for a missing or empty name in font_of_name.
constexpr char16_t kSystemFamily[] = u"Sans Serif";
constexpr float kSystemFontSize = 9.0f;

// The constructors below fill this by position, so the order of the fields matters: {a1, a2, a3}
// is size, style and unit. Moving a field would silently swap integers. Trailing fields left out
// keep their defaults, while size has none and must be given.
struct FontLook {
    float size;
    int32_t style = 0;
    int32_t unit = kUnitPoint;
    uint8_t char_set = 1;
    bool vertical = false;
};

// A new font of a family (a handle, kept by the font) or of a family name.
void* new_font(void* family, std::u16string name, const FontLook& look) {
    // A font's height (its size and a half line, whole) crosses as Int32: a size whose height no
    // Int32 holds is as invalid as an infinite one.
    const float height = std::ceil(look.size * 1.2f);
    // 2^31 is exact as a float, whereas the largest Int32, 2147483647, is not and would round up
    // to it; hence a strict comparison against the first value that no longer fits.
    constexpr float kPastInt32 = 2147483648.0f;  // 2^31
    // Both tests are negated comparisons so that NaN, which compares false with everything, is
    // refused along with zero, negative and infinite sizes. This runs before anything is
    // constructed.
    if (!(look.size > 0) || !(height < kPastInt32)) {
        si::interop::raise("System.ArgumentException", "Value of 'emSize' is not valid.");
        return nullptr;
    }
    si::interop::OwnedHandle handle(si::generic::construct("System.Drawing.Font"));
    {
        // A family is made here only when the caller gave none. The name is copied into it, not
        // moved, because it is stored on the font further down. The block ends the temporary
        // handle's life once set_object has put the family into the font.
        const si::interop::OwnedHandle own_family(family != nullptr ? nullptr : new_family(name));
        // With a family given, the name passed in is ignored (font_of_family passes an empty one)
        // and the family's own name is used.
        if (family != nullptr) name = text_of(family, "Name");
        si::generic::set_object(handle.get(), "FontFamily", family != nullptr ? family : own_family.get());
    }
    set_text(handle.get(), "Name", name);
    set_text(handle.get(), "OriginalFontName", name);
    si::generic::set_scalar<float>(handle.get(), "Size", look.size);
    // A size in points is taken as it is; one in another unit is multiplied by 0.75, so 12 pixels
    // are stored as 9 points.
    si::generic::set_scalar<float>(handle.get(), "SizeInPoints", look.unit == kUnitPoint ? look.size : look.size * 0.75f);
    // The cast is defined because the height was checked against 2^31 above. A size of 9 gives
    // 10.8, rounded up to 11.
    si::generic::set_scalar<int32_t>(handle.get(), "Height", static_cast<int32_t>(height));
    // The style is kept whole and also split into its four flags, because the getters read each
    // property separately. Style 5, for example, sets Bold (1) and Underline (4) and leaves Italic
    // and Strikeout false.
    si::generic::set_scalar<int32_t>(handle.get(), "Style", look.style);
    si::generic::set_scalar<bool>(handle.get(), "Bold", (look.style & 1) != 0);
    si::generic::set_scalar<bool>(handle.get(), "Italic", (look.style & 2) != 0);
    si::generic::set_scalar<bool>(handle.get(), "Underline", (look.style & 4) != 0);
    si::generic::set_scalar<bool>(handle.get(), "Strikeout", (look.style & 8) != 0);
    si::generic::set_scalar<int32_t>(handle.get(), "Unit", look.unit);
    si::generic::set_scalar<uint8_t>(handle.get(), "GdiCharSet", look.char_set);
    si::generic::set_scalar<bool>(handle.get(), "GdiVerticalFont", look.vertical);
    return handle.release();
}

// The null test comes first so that a missing family raises an error naming the argument; only
// then is the handle checked as an instance. The empty name makes new_font read it from the
// family.
void* font_of_family(void* family, const FontLook& look) {
    if (family == nullptr) {
        si::interop::raise_argument_null("family");
        return nullptr;
    }
    return si::generic::check_instance(family) ? new_font(family, {}, look) : nullptr;
}

// A null argument and a negative length both count as a null string. Null and empty names fall
// back to the system family instead of raising, unlike the FontFamily constructors, which refuse
// them.
void* font_of_name(const PyStringArg* name, const FontLook& look) {
    const std::u16string text = name != nullptr && name->length >= 0
                                    ? si::utf16_from_units(name->data, name->unit_size, name->length)
                                    : std::u16string{};
    return new_font(nullptr, text.empty() ? std::u16string{kSystemFamily} : text, look);
}

// A system font: its family and size, and the name it is known by.
void* system_font(const char16_t* name) {
    // All system fonts share this look: 9 points, style 0. They differ only in SystemFontName, and
    // each call builds a new font.
    si::interop::OwnedHandle handle(new_font(nullptr, kSystemFamily, FontLook{kSystemFontSize}));
    set_text(handle.get(), "SystemFontName", name);
    si::generic::set_scalar<bool>(handle.get(), "IsSystemFont", true);
    return handle.release();
}

}  // namespace

// ---- FontFamily --------------------------------------------------------------------------------

void* si_entry_3D48B6B2_ctor_000_FontFamily(PyStringArg* a0) {
    // Every entry asks call_fails first, under its own adapter and entry name, and gives up with
    // its failure result before touching its arguments.
    if (call_fails(limnar_adapters::kFontFamily, "ctor_000_FontFamily")) return nullptr;
    if (a0 == nullptr || a0->length <= 0) {
        si::interop::raise("System.ArgumentException", "Value of '' is not valid for 'name'.");
        return nullptr;
    }
    return new_family(si::utf16_from_units(a0->data, a0->unit_size, a0->length));
}
// A family of a collection: one that the collection lists (the installed families without one).
void* si_entry_3D48B6B2_ctor_001_FontFamily(PyStringArg* a0, void* a1) {
    if (call_fails(limnar_adapters::kFontFamily, "ctor_001_FontFamily")) return nullptr;
    const std::u16string name = a0 != nullptr && a0->length > 0
                                    ? si::utf16_from_units(a0->data, a0->unit_size, a0->length)
                                    : std::u16string{};
    // The name is required whatever the collection is, so this comes before the collection is
    // looked at.
    if (name.empty()) {
        si::interop::raise("System.ArgumentException", "Value of '' is not valid for 'name'.");
        return nullptr;
    }
    // Only a collection that was passed is checked; null goes on to collection_lists, where it has
    // a meaning of its own.
    if (a1 != nullptr && !si::generic::check_instance(a1)) return nullptr;
    if (!collection_lists(a1, name)) {
        si::interop::raise("System.ArgumentException",
                           "Font '" + si::utf8_from_utf16(name) + "' cannot be found.");
        return nullptr;
    }
    // The collection only decides whether the name is accepted; the new family is built from the
    // name alone.
    return new_family(name);
}
void* si_entry_3D48B6B2_ctor_002_FontFamily(int32_t a0) {
    return call_fails(limnar_adapters::kFontFamily, "ctor_002_FontFamily") ? nullptr : generic_family(a0);
}
void* si_entry_3D48B6B2_getsa_GenericSerif() {
    return call_fails(limnar_adapters::kFontFamily, "getsa_GenericSerif") ? nullptr : generic_family(0);
}
void* si_entry_3D48B6B2_getsa_GenericSansSerif() {
    return call_fails(limnar_adapters::kFontFamily, "getsa_GenericSansSerif") ? nullptr : generic_family(1);
}
void* si_entry_3D48B6B2_getsa_GenericMonospace() {
    return call_fails(limnar_adapters::kFontFamily, "getsa_GenericMonospace") ? nullptr : generic_family(2);
}
// The installed families: the three generic ones.
void* si_entry_3D48B6B2_getsa_Families() {
    return call_fails(limnar_adapters::kFontFamily, "getsa_Families") ? nullptr : installed_families();
}
// Goes through the Families entry, so call_fails is asked under both names and either one can make
// the result null.
void* si_entry_3D48B6B2_call_000_GetFamilies(void*) {
    return call_fails(limnar_adapters::kFontFamily, "call_000_GetFamilies") ? nullptr : si_entry_3D48B6B2_getsa_Families();
}

// ---- Font --------------------------------------------------------------------------------------

void* si_entry_238358F8_ctor_000_Font(void* a0, int32_t a1) {
    if (call_fails(limnar_adapters::kFont, "ctor_000_Font")) return nullptr;
    if (a0 == nullptr) {
        si::interop::raise_argument_null("prototype");
        return nullptr;
    }
    if (!si::generic::check_instance(a0)) return nullptr;
    const si::interop::OwnedHandle family(si::generic::get_object(a0, "FontFamily"));
    // Size and unit come from the prototype and the style from the argument; character set and
    // vertical flag take FontLook's defaults rather than the prototype's values. A prototype
    // without a stored size reads as 0, which new_font refuses.
    FontLook look{si::generic::get_scalar<float>(a0, "Size", 0), a1, si::generic::get_scalar<int32_t>(a0, "Unit", kUnitPoint)};
    // The new font shares the prototype's family object. Without one, the null name leads to the
    // system family.
    return family.get() != nullptr ? new_font(family.get(), {}, look) : font_of_name(nullptr, look);
}
// The last argument is the unit, so the style is filled with an explicit 0. The constructor
// numbered 004 takes the same parameter types, but there the integer is the style.
void* si_entry_238358F8_ctor_001_Font(void* a0, float a1, int32_t a2) {
    return call_fails(limnar_adapters::kFont, "ctor_001_Font") ? nullptr : font_of_family(a0, {a1, 0, a2});
}
// As with the family constructors, the integer here is the unit, while in number 009 it is the
// style.
void* si_entry_238358F8_ctor_002_Font(PyStringArg* a0, float a1, int32_t a2) {
    return call_fails(limnar_adapters::kFont, "ctor_002_Font") ? nullptr : font_of_name(a0, {a1, 0, a2});
}
void* si_entry_238358F8_ctor_003_Font(void* a0, float a1) {
    return call_fails(limnar_adapters::kFont, "ctor_003_Font") ? nullptr : font_of_family(a0, {a1});
}
void* si_entry_238358F8_ctor_004_Font(void* a0, float a1, int32_t a2) {
    return call_fails(limnar_adapters::kFont, "ctor_004_Font") ? nullptr : font_of_family(a0, {a1, a2});
}
void* si_entry_238358F8_ctor_005_Font(void* a0, float a1, int32_t a2, int32_t a3) {
    return call_fails(limnar_adapters::kFont, "ctor_005_Font") ? nullptr : font_of_family(a0, {a1, a2, a3});
}
void* si_entry_238358F8_ctor_006_Font(void* a0, float a1, int32_t a2, int32_t a3, uint8_t a4) {
    return call_fails(limnar_adapters::kFont, "ctor_006_Font") ? nullptr : font_of_family(a0, {a1, a2, a3, a4});
}
void* si_entry_238358F8_ctor_007_Font(void* a0, float a1, int32_t a2, int32_t a3, uint8_t a4, bool a5) {
    return call_fails(limnar_adapters::kFont, "ctor_007_Font") ? nullptr : font_of_family(a0, {a1, a2, a3, a4, a5});
}
void* si_entry_238358F8_ctor_008_Font(PyStringArg* a0, float a1) {
    return call_fails(limnar_adapters::kFont, "ctor_008_Font") ? nullptr : font_of_name(a0, {a1});
}
void* si_entry_238358F8_ctor_009_Font(PyStringArg* a0, float a1, int32_t a2) {
    return call_fails(limnar_adapters::kFont, "ctor_009_Font") ? nullptr : font_of_name(a0, {a1, a2});
}
void* si_entry_238358F8_ctor_010_Font(PyStringArg* a0, float a1, int32_t a2, int32_t a3) {
    return call_fails(limnar_adapters::kFont, "ctor_010_Font") ? nullptr : font_of_name(a0, {a1, a2, a3});
}
void* si_entry_238358F8_ctor_011_Font(PyStringArg* a0, float a1, int32_t a2, int32_t a3, uint8_t a4) {
    return call_fails(limnar_adapters::kFont, "ctor_011_Font") ? nullptr : font_of_name(a0, {a1, a2, a3, a4});
}
void* si_entry_238358F8_ctor_012_Font(PyStringArg* a0, float a1, int32_t a2, int32_t a3, uint8_t a4, bool a5) {
    return call_fails(limnar_adapters::kFont, "ctor_012_Font") ? nullptr : font_of_name(a0, {a1, a2, a3, a4, a5});
}

// ---- SystemFonts -------------------------------------------------------------------------------

#define LIMNAR_SYSTEM_FONTS(X) \
    X(CaptionFont) X(DefaultFont) X(DialogFont) X(IconTitleFont) X(MenuFont) X(MessageBoxFont) \
    X(SmallCaptionFont) X(StatusFont)
// Stringizing the name gives both the entry name for call_fails ("getsa_CaptionFont") and, joined
// to u"", the UTF-16 literal u"CaptionFont" that the font is marked with.
#define LIMNAR_SYSTEM_FONT(name)                                          \
    void* si_entry_BDC8800F_getsa_##name() {                              \
        return call_fails(limnar_adapters::kSystemFonts, "getsa_" #name) ? nullptr : system_font(u"" #name); \
    }
LIMNAR_SYSTEM_FONTS(LIMNAR_SYSTEM_FONT)

// A system font by the name it is known by; null for a name that names none.
void* si_entry_BDC8800F_call_000_GetFontByName(PyStringArg* a0) {
    // A null string yields null without raising, just as an unknown name does.
    if (call_fails(limnar_adapters::kSystemFonts, "call_000_GetFontByName") || a0 == nullptr || a0->length < 0) return nullptr;
    const std::u16string name = si::utf16_from_units(a0->data, a0->unit_size, a0->length);
// Built from the same list as the getters, so a name added there gains both a getter and a lookup.
// The comparison is exact: "captionfont" finds nothing.
#define LIMNAR_FONT_BY_NAME(font) \
    if (name == u"" #font) return system_font(u"" #font);
    LIMNAR_SYSTEM_FONTS(LIMNAR_FONT_BY_NAME)
#undef LIMNAR_FONT_BY_NAME
    return nullptr;
}
