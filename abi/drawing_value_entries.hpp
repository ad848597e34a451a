// Native signatures and binding order of the entries of the drawing value classes in
// "WrpInterop.Brevon.Limnar". Both the module and the stand-in compile against them.
//
// Each class has a list macro BREVON_<CLASS>_ENTRIES(X) that calls X(entry name, signature) once
// per entry in binding order; the signature names a typedef of the class's struct below (a struct,
// so that code can inherit the names). The module expands a list into its host table (names,
// indexes, signatures); the stand-in names its entries with the same typedefs, so a mismatch does
// not compile.
//
// A receiver that a member changes in place (offset, the instance inflate and intersect) is a
// writable pointer: the managed side writes the changed value through it.
#pragma once

#include "brevon_abi.hpp"
#include "drawing_values.hpp"

namespace brevon_value_entries {

// The built-ins of every value class, for its record.
template <class Record>
struct Builtins {
    // Takes no record, so it yields the type handle without a value; GetType below gets its type
    // from a value instead.
    typedef int32_t (*TypeOf)(void** type);
    // Unlike Btp_CastTo in builtin_entries.hpp, which hands back a handle, this writes the whole
    // value into *out, so the caller must supply storage for a complete Record.
    typedef int32_t (*CastTo)(const VariantArg* object, Record* out);
    // Boxes the value as the type given by the handle. The typedef exists for every Record, but
    // the lists of Color, PointF and both rectangles do not bind it, so their tables have no such
    // slot.
    typedef int32_t (*CastFrom)(const Record* value, void* type, void** out);
    // Has the same pointer type as CastAs below: a handle in, a record out. The compiler accepts
    // one in place of the other, so only the entry name keeps them apart.
    typedef int32_t (*ReInterpretObj)(void* handle, Record* out);
    // Goes from a value to an object handle, the opposite direction to ReInterpretObj and CastAs.
    typedef int32_t (*AsUniObj)(const Record* value, void** out);
    typedef int32_t (*CastAs)(void* handle, Record* out);
    // Answers with a 32-bit integer, whereas the tests of the value classes below return bool. The
    // two differ in width, so a managed function written for one must not be bound as the other.
    typedef int32_t (*IsAssignable)(void* handle);
    typedef int32_t (*GetType)(const Record* value, void** type);
};

// One typedef can serve several entries: Component covers brightness, hue and saturation, ToInt32
// covers ToArgb and ToKnownColor, and Test covers four flags. The list has 16 entries of its own,
// then 141 colours, then 7 built-ins, which gives the 164 stated at BREVON_COLOR_ENTRIES.
struct color {
using B = Builtins<ShlColorObject>;
// This is the same pointer type as FromKnownColor: an int32_t and a result. Swapping the two still
// compiles but would read a packed colour as a known-colour number, so the entry name must be
// right.
typedef void (*FromArgb)(int32_t argb, ShlColorObject* result);
// The four FromArgb overloads are told apart by the number in the entry name; this one is
// call_001, with alpha first.
typedef void (*FromAlphaRedGreenBlue)(int32_t alpha, int32_t red, int32_t green, int32_t blue,
                                      ShlColorObject* result);
// The base colour is read through a const pointer and the new colour goes to result, so the base
// is left as it was.
typedef void (*FromAlphaColor)(int32_t alpha, const ShlColorObject* base_color,
                               ShlColorObject* result);
// Bound as call_003_FromArgb. It takes no alpha, so its three integers must not be confused with
// the four of call_001.
typedef void (*FromRedGreenBlue)(int32_t red, int32_t green, int32_t blue, ShlColorObject* result);
// The number is a known-colour value, not a position in BREVON_NAMED_COLORS: Transparent is 27
// there, although it stands at position 0.
typedef void (*FromKnownColor)(int32_t color, ShlColorObject* result);
// The text is only lent, so its characters must stay alive until the call returns. The managed
// side has to honour unit_size, since the same name may arrive in units of 1, 2 or 4 bytes.
typedef void (*FromName)(const PyStringArg* name, ShlColorObject* result);
typedef float (*Component)(const ShlColorObject* receiver);
typedef int32_t (*ToInt32)(const ShlColorObject* receiver);
typedef bool (*Test)(const ShlColorObject* receiver);
// The only signature in this header that returns a Python object. The caller owns the new
// reference and must release it, and the interpreter lock must be held while the str is made.
typedef brevon_abi::PyObj* (*Name)(const ShlColorObject* receiver);  // a new Python str
// Shared by all 141 colour getters. They take no input, so which colour comes back depends wholly
// on the entry that was bound.
typedef void (*NamedColor)(ShlColorObject* result);
};

// WithSize serves both Add and Subtract, and FromPointF serves Ceiling, Truncate and Round.
// Entries that share a typedef are not protected by the type check if they change places.
struct point {
using B = Builtins<ShlPointObject>;
// For a point the pair of integers is call_000_Offset and the point form is call_001. The
// rectangles number these two the other way round.
typedef void (*OffsetBy)(ShlPointObject* receiver, int32_t dx, int32_t dy);
typedef void (*OffsetByPoint)(ShlPointObject* receiver, const ShlPointObject* p);
// pt is const and the sum or difference goes to result, in contrast to the offset entries, which
// overwrite their receiver.
typedef void (*WithSize)(const ShlPointObject* pt, const ShlSizeObject* sz, ShlPointObject* result);
typedef void (*FromPointF)(const ShlPointFObject* value, ShlPointObject* result);
typedef bool (*IsEmpty)(const ShlPointObject* value);
};

// Add and Subtract each have two overloads here: number 000 takes an integer size and 001 a float
// size. The list keeps both Adds ahead of both Subtracts.
struct point_f {
using B = Builtins<ShlPointFObject>;
// The size record holds integers even though the point holds floats. Passing a ShlSizeFObject
// through a cast would make the managed side read float bits as integers.
typedef void (*WithSize)(const ShlPointFObject* pt, const ShlSizeObject* sz, ShlPointFObject* result);
typedef void (*WithSizeF)(const ShlPointFObject* pt, const ShlSizeFObject* sz,
                          ShlPointFObject* result);
typedef bool (*IsEmpty)(const ShlPointFObject* value);
};

struct size {
using B = Builtins<ShlSizeObject>;
// Serves Add and Subtract. The order of sz1 and sz2 matters for Subtract, and the signature cannot
// catch a swap.
typedef void (*Combine)(const ShlSizeObject* sz1, const ShlSizeObject* sz2, ShlSizeObject* result);
// Shared by Ceiling, Truncate and Round, which in this list do not stand together: Subtract sits
// between Ceiling and Truncate, unlike in the Point list.
typedef void (*FromSizeF)(const ShlSizeFObject* value, ShlSizeObject* result);
typedef bool (*IsEmpty)(const ShlSizeObject* value);
};

struct size_f {
using B = Builtins<ShlSizeFObject>;
typedef void (*Combine)(const ShlSizeFObject* sz1, const ShlSizeFObject* sz2, ShlSizeFObject* result);
// Both conversions read a const receiver, but this one keeps float fields while ToSize yields an
// integer record.
typedef void (*ToPointF)(const ShlSizeFObject* receiver, ShlPointFObject* result);
typedef void (*ToSize)(const ShlSizeFObject* receiver, ShlSizeObject* result);
typedef bool (*IsEmpty)(const ShlSizeFObject* value);
};

// The two rectangles share their shapes: R the rectangle, P its point, S its size, N its scalar.
template <class R, class P, class S, class N>
struct RectangleShapes {
    // N is passed by value: int32_t for Rectangle, float for RectangleF. Common calling
    // conventions pass floats in other registers than integers, so an entry of one rectangle
    // cannot stand in for the other's.
    typedef bool (*ContainsXY)(const R* receiver, N x, N y);
    typedef bool (*ContainsPoint)(const R* receiver, const P* pt);
    // Has the same pointer type as Test, which IntersectsWith uses, so containment and
    // intersection differ only by entry name.
    typedef bool (*ContainsRect)(const R* receiver, const R* rect);
    // Overwrites the receiver, as InflateBySize does; Inflated is the form that leaves its input
    // alone and fills a separate result.
    typedef void (*InflateBy)(R* receiver, N width, N height);
    typedef void (*InflateBySize)(R* receiver, const S* size);
    typedef void (*Inflated)(const R* rect, N x, N y, R* result);
    typedef void (*IntersectWith)(R* receiver, const R* rect);
    // Serves call_001_Intersect and Union alike. IntersectWith is the in-place form, bound as
    // call_000_Intersect.
    typedef void (*Combine)(const R* a, const R* b, R* result);
    typedef void (*OffsetByPoint)(R* receiver, const P* pos);
    typedef void (*OffsetBy)(R* receiver, N x, N y);
    // The last two scalars are edges, not a width and height: a rectangle at x 10 with width 30 is
    // passed as left 10 and right 40.
    typedef void (*FromLTRB)(N left, N top, N right, N bottom, R* result);
    // The source is fixed as ShlRectangleFObject rather than R, because only Rectangle binds the
    // conversions. For RectangleF the typedef exists but its list never names it.
    typedef void (*FromRectangleF)(const ShlRectangleFObject* value, R* result);
    typedef bool (*Test)(const R* receiver, const R* rect);
    typedef bool (*IsEmpty)(const R* value);
};

// The shapes sit behind an alias, so the rectangle lists spell them Shapes::Name, whereas the
// other lists use bare names. Code that expands a rectangle list needs both B and Shapes in scope.
struct rectangle {
using B = Builtins<ShlRectangleObject>;
using Shapes = RectangleShapes<ShlRectangleObject, ShlPointObject, ShlSizeObject, int32_t>;
};

struct rectangle_f {
using B = Builtins<ShlRectangleFObject>;
using Shapes = RectangleShapes<ShlRectangleFObject, ShlPointFObject, ShlSizeFObject, float>;
};

}  // namespace brevon_value_entries

// The built-ins in binding order: every value class binds these; Point, Size and SizeF bind
// btp_CastFrom after btp_CastTo as well.
#define BREVON_VALUE_BUILTIN_ENTRIES_HEAD(X) X(btp_TypeOf, B::TypeOf) X(btp_CastTo, B::CastTo)
// Kept apart from the head so that btp_CastFrom can be slotted in between without writing the
// order twice.
#define BREVON_VALUE_BUILTIN_ENTRIES_TAIL(X)                                            \
    X(btp_ReInterpretObj, B::ReInterpretObj) X(btp_AsUniObj, B::AsUniObj)               \
    X(btp_CastAs, B::CastAs) X(btp_IsAssignable, B::IsAssignable) X(btp_GetType, B::GetType)
// Expands to 7 entries. B is looked up where the macro is expanded, so that scope must have the B
// of the right value class.
#define BREVON_VALUE_BUILTIN_ENTRIES(X) \
    BREVON_VALUE_BUILTIN_ENTRIES_HEAD(X) BREVON_VALUE_BUILTIN_ENTRIES_TAIL(X)
// Expands to 8 entries, and btp_CastFrom moves the five after it up by one. Point has 8 entries of
// its own, so counting from 0 btp_TypeOf is at 8, btp_CastFrom at 10 and btp_ReInterpretObj at 11.
#define BREVON_VALUE_BUILTIN_ENTRIES_WITH_CAST_FROM(X) \
    BREVON_VALUE_BUILTIN_ENTRIES_HEAD(X) X(btp_CastFrom, B::CastFrom) BREVON_VALUE_BUILTIN_ENTRIES_TAIL(X)

// The 141 named colours in the order of Color's static fields: Y(context, managed name, Python name).
// Their known-colour values are 27 (Transparent) to 167 (YellowGreen), in this order except that
// LightGreen (96) comes before LightGray (95), as in the managed Color's own list.
#define BREVON_NAMED_COLORS(Y, c)                                                              \
    Y(c, Transparent, transparent) Y(c, AliceBlue, alice_blue)                                 \
    Y(c, AntiqueWhite, antique_white) Y(c, Aqua, aqua) Y(c, Aquamarine, aquamarine)            \
    Y(c, Azure, azure) Y(c, Beige, beige) Y(c, Bisque, bisque) Y(c, Black, black)              \
    Y(c, BlanchedAlmond, blanched_almond) Y(c, Blue, blue) Y(c, BlueViolet, blue_violet)       \
    Y(c, Brown, brown) Y(c, BurlyWood, burly_wood) Y(c, CadetBlue, cadet_blue)                 \
    Y(c, Chartreuse, chartreuse) Y(c, Chocolate, chocolate) Y(c, Coral, coral)                 \
    Y(c, CornflowerBlue, cornflower_blue) Y(c, Cornsilk, cornsilk) Y(c, Crimson, crimson)      \
    Y(c, Cyan, cyan) Y(c, DarkBlue, dark_blue) Y(c, DarkCyan, dark_cyan)                       \
    Y(c, DarkGoldenrod, dark_goldenrod) Y(c, DarkGray, dark_gray) Y(c, DarkGreen, dark_green)  \
    Y(c, DarkKhaki, dark_khaki) Y(c, DarkMagenta, dark_magenta)                                \
    Y(c, DarkOliveGreen, dark_olive_green) Y(c, DarkOrange, dark_orange)                       \
    Y(c, DarkOrchid, dark_orchid) Y(c, DarkRed, dark_red) Y(c, DarkSalmon, dark_salmon)        \
    Y(c, DarkSeaGreen, dark_sea_green) Y(c, DarkSlateBlue, dark_slate_blue)                    \
    Y(c, DarkSlateGray, dark_slate_gray) Y(c, DarkTurquoise, dark_turquoise)                   \
    Y(c, DarkViolet, dark_violet) Y(c, DeepPink, deep_pink) Y(c, DeepSkyBlue, deep_sky_blue)   \
    Y(c, DimGray, dim_gray) Y(c, DodgerBlue, dodger_blue) Y(c, Firebrick, firebrick)           \
    Y(c, FloralWhite, floral_white) Y(c, ForestGreen, forest_green) Y(c, Fuchsia, fuchsia)     \
    Y(c, Gainsboro, gainsboro) Y(c, GhostWhite, ghost_white) Y(c, Gold, gold)                  \
    Y(c, Goldenrod, goldenrod) Y(c, Gray, gray) Y(c, Green, green)                             \
    Y(c, GreenYellow, green_yellow) Y(c, Honeydew, honeydew) Y(c, HotPink, hot_pink)           \
    Y(c, IndianRed, indian_red) Y(c, Indigo, indigo) Y(c, Ivory, ivory) Y(c, Khaki, khaki)     \
    Y(c, Lavender, lavender) Y(c, LavenderBlush, lavender_blush) Y(c, LawnGreen, lawn_green)   \
    Y(c, LemonChiffon, lemon_chiffon) Y(c, LightBlue, light_blue)                              \
    Y(c, LightCoral, light_coral) Y(c, LightCyan, light_cyan)                                  \
    Y(c, LightGoldenrodYellow, light_goldenrod_yellow) Y(c, LightGreen, light_green)           \
    Y(c, LightGray, light_gray) Y(c, LightPink, light_pink) Y(c, LightSalmon, light_salmon)    \
    Y(c, LightSeaGreen, light_sea_green) Y(c, LightSkyBlue, light_sky_blue)                    \
    Y(c, LightSlateGray, light_slate_gray) Y(c, LightSteelBlue, light_steel_blue)              \
    Y(c, LightYellow, light_yellow) Y(c, Lime, lime) Y(c, LimeGreen, lime_green)               \
    Y(c, Linen, linen) Y(c, Magenta, magenta) Y(c, Maroon, maroon)                             \
    Y(c, MediumAquamarine, medium_aquamarine) Y(c, MediumBlue, medium_blue)                    \
    Y(c, MediumOrchid, medium_orchid) Y(c, MediumPurple, medium_purple)                        \
    Y(c, MediumSeaGreen, medium_sea_green) Y(c, MediumSlateBlue, medium_slate_blue)            \
    Y(c, MediumSpringGreen, medium_spring_green) Y(c, MediumTurquoise, medium_turquoise)       \
    Y(c, MediumVioletRed, medium_violet_red) Y(c, MidnightBlue, midnight_blue)                 \
    Y(c, MintCream, mint_cream) Y(c, MistyRose, misty_rose) Y(c, Moccasin, moccasin)           \
    Y(c, NavajoWhite, navajo_white) Y(c, Navy, navy) Y(c, OldLace, old_lace) Y(c, Olive, olive) \
    Y(c, OliveDrab, olive_drab) Y(c, Orange, orange) Y(c, OrangeRed, orange_red)               \
    Y(c, Orchid, orchid) Y(c, PaleGoldenrod, pale_goldenrod) Y(c, PaleGreen, pale_green)       \
    Y(c, PaleTurquoise, pale_turquoise) Y(c, PaleVioletRed, pale_violet_red)                   \
    Y(c, PapayaWhip, papaya_whip) Y(c, PeachPuff, peach_puff) Y(c, Peru, peru) Y(c, Pink, pink) \
    Y(c, Plum, plum) Y(c, PowderBlue, powder_blue) Y(c, Purple, purple) Y(c, Red, red)         \
    Y(c, RosyBrown, rosy_brown) Y(c, RoyalBlue, royal_blue) Y(c, SaddleBrown, saddle_brown)    \
    Y(c, Salmon, salmon) Y(c, SandyBrown, sandy_brown) Y(c, SeaGreen, sea_green)               \
    Y(c, SeaShell, sea_shell) Y(c, Sienna, sienna) Y(c, Silver, silver) Y(c, SkyBlue, sky_blue) \
    Y(c, SlateBlue, slate_blue) Y(c, SlateGray, slate_gray) Y(c, Snow, snow)                   \
    Y(c, SpringGreen, spring_green) Y(c, SteelBlue, steel_blue) Y(c, Tan, tan) Y(c, Teal, teal) \
    Y(c, Thistle, thistle) Y(c, Tomato, tomato) Y(c, Turquoise, turquoise) Y(c, Violet, violet) \
    Y(c, Wheat, wheat) Y(c, White, white) Y(c, WhiteSmoke, white_smoke) Y(c, Yellow, yellow)   \
    Y(c, YellowGreen, yellow_green)

namespace brevon_value_entries {
// Adding a list position to this gives the known-colour value, except for one pair: LightGreen is
// at position 68 and LightGray at 69, which would give 95 and 96, but their values are 96 and 95.
constexpr int32_t kFirstNamedKnownColor = 27;  // Transparent
// Must equal the number of Y calls in BREVON_NAMED_COLORS. The last position is 140, and 27 + 140
// = 167, the value of YellowGreen.
constexpr int kNamedColorCount = 141;
}  // namespace brevon_value_entries

// The list's context argument carries X through, so Y(c, AliceBlue, alice_blue) becomes
// X(getsa_AliceBlue, NamedColor). The Python name is dropped here. Counting from 0, the colours
// fill entries 16 to 156 of the Color list.
#define BREVON_NAMED_COLOR_ENTRY(X, Managed, python) X(getsa_##Managed, NamedColor)

// "WrpNs_System.WrpNs_Drawing.WrpCs_Color_ADFCB9C9": 164 entries.
#define BREVON_COLOR_ENTRIES(X)                                                                \
    X(call_000_FromArgb, FromArgb) X(call_001_FromArgb, FromAlphaRedGreenBlue)                 \
    X(call_002_FromArgb, FromAlphaColor) X(call_003_FromArgb, FromRedGreenBlue)                \
    X(call_000_FromKnownColor, FromKnownColor) X(call_000_FromName, FromName)                  \
    X(call_000_GetBrightness, Component) X(call_000_GetHue, Component)                         \
    X(call_000_GetSaturation, Component) X(call_000_ToArgb, ToInt32)                           \
    X(call_000_ToKnownColor, ToInt32) X(get_IsKnownColor, Test) X(get_IsEmpty, Test)           \
    X(get_IsNamedColor, Test) X(get_IsSystemColor, Test) X(get_Name, Name)                     \
    BREVON_NAMED_COLORS(BREVON_NAMED_COLOR_ENTRY, X)                                           \
    BREVON_VALUE_BUILTIN_ENTRIES(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_Point_DC6A195F"
#define BREVON_POINT_ENTRIES(X)                                                                \
    X(call_000_Offset, OffsetBy) X(call_001_Offset, OffsetByPoint) X(call_000_Add, WithSize)   \
    X(call_000_Subtract, WithSize) X(call_000_Ceiling, FromPointF)                             \
    X(call_000_Truncate, FromPointF) X(call_000_Round, FromPointF) X(get_IsEmpty, IsEmpty)     \
    BREVON_VALUE_BUILTIN_ENTRIES_WITH_CAST_FROM(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_PointF_2A1D6ECF"
#define BREVON_POINT_F_ENTRIES(X)                                                              \
    X(call_000_Add, WithSize) X(call_001_Add, WithSizeF) X(call_000_Subtract, WithSize)        \
    X(call_001_Subtract, WithSizeF) X(get_IsEmpty, IsEmpty) BREVON_VALUE_BUILTIN_ENTRIES(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_Size_CD3898A9"
#define BREVON_SIZE_ENTRIES(X)                                                                 \
    X(call_000_Add, Combine) X(call_000_Ceiling, FromSizeF) X(call_000_Subtract, Combine)      \
    X(call_000_Truncate, FromSizeF) X(call_000_Round, FromSizeF) X(get_IsEmpty, IsEmpty)       \
    BREVON_VALUE_BUILTIN_ENTRIES_WITH_CAST_FROM(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_SizeF_036F772D"
#define BREVON_SIZE_F_ENTRIES(X)                                                               \
    X(call_000_Add, Combine) X(call_000_Subtract, Combine) X(call_000_ToPointF, ToPointF)      \
    X(call_000_ToSize, ToSize) X(get_IsEmpty, IsEmpty)                                         \
    BREVON_VALUE_BUILTIN_ENTRIES_WITH_CAST_FROM(X)

// The entries that Rectangle and RectangleF share, before and after the three conversions from a
// RectangleF that only Rectangle has.
#define BREVON_RECTANGLE_ENTRIES_HEAD(X)                                                       \
    X(call_000_Contains, Shapes::ContainsXY) X(call_001_Contains, Shapes::ContainsPoint)       \
    X(call_002_Contains, Shapes::ContainsRect) X(call_000_Inflate, Shapes::InflateBy)          \
    X(call_001_Inflate, Shapes::InflateBySize) X(call_002_Inflate, Shapes::Inflated)           \
    X(call_000_Intersect, Shapes::IntersectWith) X(call_001_Intersect, Shapes::Combine)        \
    X(call_000_Offset, Shapes::OffsetByPoint) X(call_001_Offset, Shapes::OffsetBy)             \
    X(call_000_FromLTRB, Shapes::FromLTRB)
// The same entry has a different index in the two tables. The head holds 11 entries, so
// IntersectsWith is at 11 for RectangleF but at 14 for Rectangle, after its three conversions. An
// index taken from one table must not be used on the other.
#define BREVON_RECTANGLE_ENTRIES_TAIL(X)                                                       \
    X(call_000_IntersectsWith, Shapes::Test) X(call_000_Union, Shapes::Combine)                \
    X(get_IsEmpty, Shapes::IsEmpty) BREVON_VALUE_BUILTIN_ENTRIES(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_D94E3781"
#define BREVON_RECTANGLE_ENTRIES(X)                                                            \
    BREVON_RECTANGLE_ENTRIES_HEAD(X) X(call_000_Ceiling, Shapes::FromRectangleF)               \
    X(call_000_Truncate, Shapes::FromRectangleF) X(call_000_Round, Shapes::FromRectangleF)     \
    BREVON_RECTANGLE_ENTRIES_TAIL(X)

// "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_37056592"
#define BREVON_RECTANGLE_F_ENTRIES(X) BREVON_RECTANGLE_ENTRIES_HEAD(X) BREVON_RECTANGLE_ENTRIES_TAIL(X)
