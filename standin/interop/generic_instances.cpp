// Every element form instantiated with every adapter and the item readers, so that a template
// error in any form shows when the interop library builds rather than when a module first uses
// the form. Nothing here is linked into an assembly: no assembly refers to these symbols.
#include "generic_arrays.hpp"
#include "generic_forms.hpp"
#include "generic_items.hpp"

// (name, form, element id, element type)
#define SI_GENERIC_FORMS(X)                                                          \
    X(Int16, ScalarForm<int16_t>, "A2718E40", "System.Int16")                        \
    X(Int32, ScalarForm<int32_t>, "A4A29720", "System.Int32")                        \
    X(Int64, ScalarForm<int64_t>, "E7C32114", "System.Int64")                        \
    X(UInt16, ScalarForm<uint16_t>, "57AC8DC4", "System.UInt16")                     \
    X(UInt32, ScalarForm<uint32_t>, "110A8374", "System.UInt32")                     \
    X(Single, ScalarForm<float>, "FCB07591", "System.Single")                        \
    X(Double, ScalarForm<double>, "1BA766B5", "System.Double")                       \
    X(Boolean, ScalarForm<bool>, "3AC634AC", "System.Boolean")                       \
    X(Color, RecordForm<ShlColorObject>, "ADFCB9C9", "System.Drawing.Color")         \
    X(PointF, RecordForm<ShlPointFObject>, "2A1D6ECF", "System.Drawing.PointF")      \
    X(Rectangle, RecordForm<ShlRectangleObject>, "D94E3781", "System.Drawing.Rectangle") \
    X(Uuid, GuidForm, "59F49626", "System.Guid")                                     \
    X(String, StringForm, "CBE911FC", "System.String")                               \
    X(Bytes, BytesForm, "8A028265", "System.Byte[]")                                 \
    X(FontFamily, HandleForm, "3D48B6B2", "System.Drawing.FontFamily")               \
    X(Type, InterimForm, "C6480AB9", "System.Type")                                  \
    X(CharacterRange, VariantForm, "C678D6A4", "System.Drawing.CharacterRange")      \
    X(SingleArray, ArrayElementForm<instances::Single>, "F25B175D", "System.Single[]") \
    X(AnyObject, ObjectForm, "F372CE9B", "System.Object")

namespace si::generic_adapters {

namespace instances {
#define SI_DEFINE_FORM(NAME, BASE, ID, ELEMENT)              \
    struct NAME : BASE {                                     \
        static constexpr const char* kId = ID;               \
        static constexpr const char* kElementType = ELEMENT; \
    };
SI_GENERIC_FORMS(SI_DEFINE_FORM)
#undef SI_DEFINE_FORM
}  // namespace instances

#define SI_INSTANTIATE_FORM(NAME, BASE, ID, ELEMENT)            \
    template struct ArrayAdapter<instances::NAME>;              \
    template struct ArgumentArrayAdapter<instances::NAME>;      \
    template struct EnumerableAdapter<instances::NAME>;         \
    template struct EnumeratorAdapter<instances::NAME>;         \
    template void* echo_array<instances::NAME>(const VariantArg*);
SI_GENERIC_FORMS(SI_INSTANTIATE_FORM)
#undef SI_INSTANTIATE_FORM

}  // namespace si::generic_adapters
