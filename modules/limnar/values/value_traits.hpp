// What differs between the seven value types, as data: the names, the managed wrapper class, the
// entries of its host table (from the shared entry lists), the scalar kind of the record and the
// empty value.
#pragma once

#include "value_scheme.hpp"

// An entry list is expanded with each of these three macros in turn, so position i means the same
// entry in the enumeration, the name array and the signature list. With three entries the indexes
// are 0, 1 and 2, and kEntryCount, which follows them, becomes 3.
#define LIMNAR_ENTRY_INDEX(name, signature) name,
#define LIMNAR_ENTRY_NAME(name, signature) #name,
// The trailing comma is legal in an enumeration and an array initializer but not in a template
// argument list. The closing `void` in Signatures absorbs it and sits at index kEntryCount, past
// the last real entry.
#define LIMNAR_ENTRY_SIGNATURE(name, signature) signature,

// Inside a traits struct that inherits its class's entry signatures: the entry indexes, names and
// signatures of the list, in binding order.
#define LIMNAR_VALUE_ENTRIES(LIST)                                                    \
    enum Entry : std::size_t { LIST(LIMNAR_ENTRY_INDEX) kEntryCount };                \
    static constexpr const char* kEntryNames[] = {LIST(LIMNAR_ENTRY_NAME)};           \
    using Signatures = TypeList<LIST(LIMNAR_ENTRY_SIGNATURE) void>;

namespace limnar_values {

// The signatures in the entry list are looked up inside this struct, so the base class and the
// list named at the end must belong to the same type. The kEntryCount that the list adds is also
// what makes the record satisfy the ValueRecord concept.
template <>
struct ValueTraits<ShlColorObject> : brevon_value_entries::color {
    static constexpr const char* kName = "Color";
    // The host table looks the class up by this string at run time. A wrong name still compiles,
    // but the table fails to bind and creating an object then raises TypeError.
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_Color_ADFCB9C9";
    // The two capsule names must not be mixed up: slot 0 behind this one writes a whole record to
    // its target, while slot 0 behind the next one writes a pointer.
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_Color";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_Color";
    using Scalar = uint8_t;
    // The state is part of the value. Equality compares the record's bytes, so a Color with four
    // zero channels equals the empty one only if its state matches too.
    static constexpr ShlColorObject kEmpty = {0, 0, 0, 0, brevon_abi::kColorStateEmpty};
    static constexpr bool kHasCastFrom = false;
    // Only a reference is needed here, so the type object itself can be defined in another source
    // file.
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_Color; }
    LIMNAR_VALUE_ENTRIES(BREVON_COLOR_ENTRIES)
};

// An integer Scalar selects the byte comparison in equal_records, which is right only while the
// record has no padding.
template <>
struct ValueTraits<ShlPointObject> : brevon_value_entries::point {
    static constexpr const char* kName = "Point";
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_Point_DC6A195F";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_Point";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_Point";
    using Scalar = int32_t;
    // `empty()` copies this constant into a new object, so changing a returned object does not
    // affect later calls.
    static constexpr ShlPointObject kEmpty = {};
    static constexpr bool kHasCastFrom = true;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_Point; }
    LIMNAR_VALUE_ENTRIES(BREVON_POINT_ENTRIES)
};

template <>
struct ValueTraits<ShlPointFObject> : brevon_value_entries::point_f {
    static constexpr const char* kName = "PointF";
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_PointF_2A1D6ECF";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_PointF";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_PointF";
    using Scalar = double;
    static constexpr ShlPointFObject kEmpty = {};
    static constexpr bool kHasCastFrom = false;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_PointF; }
    LIMNAR_VALUE_ENTRIES(BREVON_POINT_F_ENTRIES)
};

// Sharing a scalar kind with Point does not make the two comparable: the comparison requires the
// exact type, so Size against Point yields NotImplemented.
template <>
struct ValueTraits<ShlSizeObject> : brevon_value_entries::size {
    static constexpr const char* kName = "Size";
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_Size_CD3898A9";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_Size";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_Size";
    using Scalar = int32_t;
    static constexpr ShlSizeObject kEmpty = {};
    static constexpr bool kHasCastFrom = true;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_Size; }
    LIMNAR_VALUE_ENTRIES(BREVON_SIZE_ENTRIES)
};

template <>
struct ValueTraits<ShlSizeFObject> : brevon_value_entries::size_f {
    // Also the attribute name in the module and the name in the converters' error text: a Size
    // passed where SizeF is expected gives "argument should be SizeF, not ..." followed by the
    // type's name, with no conversion tried.
    static constexpr const char* kName = "SizeF";
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_SizeF_036F772D";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_SizeF";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_SizeF";
    using Scalar = double;
    static constexpr ShlSizeFObject kEmpty = {};
    static constexpr bool kHasCastFrom = true;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_SizeF; }
    LIMNAR_VALUE_ENTRIES(BREVON_SIZE_F_ENTRIES)
};

template <>
struct ValueTraits<ShlRectangleObject> : brevon_value_entries::rectangle {
    static constexpr const char* kName = "Rectangle";
    // The readable part of this name is the same as RectangleF's; only the suffix tells the two
    // wrapper classes apart, so copy it with care.
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_D94E3781";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_Rectangle";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_Rectangle";
    using Scalar = int32_t;
    static constexpr ShlRectangleObject kEmpty = {};
    static constexpr bool kHasCastFrom = false;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_Rectangle; }
    LIMNAR_VALUE_ENTRIES(BREVON_RECTANGLE_ENTRIES)
};

// As for PointF, equality goes double by double, so a single NaN member makes a RectangleF unequal
// even to itself.
template <>
struct ValueTraits<ShlRectangleFObject> : brevon_value_entries::rectangle_f {
    static constexpr const char* kName = "RectangleF";
    static constexpr const char* kWrapperClass = "WrpNs_System.WrpNs_Drawing.WrpCs_Rectangl_37056592";
    static constexpr const char* kCapsuleByValue = "brevon.limnar._C_APITV1_RectangleF";
    static constexpr const char* kCapsuleByPointer = "brevon.limnar._C_APIT_RectangleF";
    using Scalar = double;
    static constexpr ShlRectangleFObject kEmpty = {};
    static constexpr bool kHasCastFrom = false;
    static PyTypeObject& type() { return wrpPye_tyds_FFFFFFFF_RectangleF; }
    LIMNAR_VALUE_ENTRIES(BREVON_RECTANGLE_F_ENTRIES)
};

}  // namespace limnar_values

// The host tables under their names.
using PyHost_cs_52DA2AC5_Color = limnar_values::ValueHostTable<ShlColorObject>;
using PyHost_cs_A31206A9_Point = limnar_values::ValueHostTable<ShlPointObject>;
using PyHost_cs_EDE1485C_PointF = limnar_values::ValueHostTable<ShlPointFObject>;
using PyHost_cs_9AEB81BC_Size = limnar_values::ValueHostTable<ShlSizeObject>;
using PyHost_cs_3C9568BB_SizeF = limnar_values::ValueHostTable<ShlSizeFObject>;
using PyHost_cs_56D518C3_Rectangle = limnar_values::ValueHostTable<ShlRectangleObject>;
using PyHost_cs_9003D9E4_RectangleF = limnar_values::ValueHostTable<ShlRectangleFObject>;
