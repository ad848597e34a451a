// brevon.limnar.Color: four 8-bit channels and the state word that the managed side fills (the
// Python side writes only the empty colour's 1).
#include <cstdint>

#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {
namespace {

using Record = ShlColorObject;
using T = ValueTraits<Record>;
using V = ValueType<Record>;

// Color() marks the empty colour; Color(r, g, b) is opaque; Color(a, r, g, b). Keyword arguments
// are not looked at. Only the empty form writes the state word.
int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
    // The number of positional arguments alone chooses the form; the switch does not look at their
    // types.
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    Record& color = V::record(self);
    // The preset alpha of 255 is what makes the three-argument form opaque: Color(10, 20, 30)
    // stores a=255, r=10, g=20, b=30.
    unsigned char a = 255, r = 0, g = 0, b = 0;
    switch (count) {
        case 0:
            // The empty form returns here and leaves the four channels as they were.
            color.state = brevon_abi::kColorStateEmpty;
            return 0;
        case 3:
            // The "b" format takes integers from 0 to 255 and raises OverflowError outside that
            // range, so 256 or -1 fails. Parsing into locals keeps the colour unchanged when a
            // later argument is bad.
            if (!PyArg_ParseTuple(args, "bbb", &r, &g, &b)) return -1;
            break;
        case 4:
            // Alpha comes first here, so Color(128, 10, 20, 30) stores a=128 and the remaining
            // three as red, green and blue.
            if (!PyArg_ParseTuple(args, "bbbb", &a, &r, &g, &b)) return -1;
            break;
        default:
            return refuse_argument_count("0, 3 or 4 arguments is required (%zd given)", count);
    }
    // Both parsing forms meet here, after every channel has been accepted.
    color.a = a;
    color.r = r;
    color.g = g;
    color.b = b;
    return 0;
}

// Each keyword list names the parameters of one form in positional order and ends with a null
// pointer. Renaming an entry changes the keywords that Python callers may use.
constexpr const char* kArgb[] = {"argb", nullptr};
constexpr const char* kAlphaRedGreenBlue[] = {"alpha", "red", "green", "blue", nullptr};
constexpr const char* kAlphaBaseColor[] = {"alpha", "base_color", nullptr};
constexpr const char* kRedGreenBlue[] = {"red", "green", "blue", nullptr};
constexpr const char* kColor[] = {"color", nullptr};
constexpr const char* kName[] = {"name", nullptr};

// Each ValueCall pairs a keyword list with the entry of one managed call. The list must match the
// parameters of that entry, since the two are tied together only here.
constexpr ValueCall kFromArgb{kArgb, T::call_000_FromArgb};
constexpr ValueCall kFromAlphaRedGreenBlue{kAlphaRedGreenBlue, T::call_001_FromArgb};
constexpr ValueCall kFromAlphaBaseColor{kAlphaBaseColor, T::call_002_FromArgb};
constexpr ValueCall kFromRedGreenBlue{kRedGreenBlue, T::call_003_FromArgb};
constexpr ValueCall kFromKnownColor{kColor, T::call_000_FromKnownColor};
constexpr ValueCall kFromName{kName, T::call_000_FromName};
constexpr ValueCall kGetBrightness{kNoKeywords, T::call_000_GetBrightness};
constexpr ValueCall kGetHue{kNoKeywords, T::call_000_GetHue};
constexpr ValueCall kGetSaturation{kNoKeywords, T::call_000_GetSaturation};
constexpr ValueCall kToArgb{kNoKeywords, T::call_000_ToArgb};
constexpr ValueCall kToKnownColor{kNoKeywords, T::call_000_ToKnownColor};
// The property getters use the same record as the methods, with the empty keyword list.
constexpr ValueCall kIsKnownColor{kNoKeywords, T::get_IsKnownColor};
constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};
constexpr ValueCall kIsNamedColor{kNoKeywords, T::get_IsNamedColor};
constexpr ValueCall kIsSystemColor{kNoKeywords, T::get_IsSystemColor};
constexpr ValueCall kNameCall{kNoKeywords, T::get_Name};

// The four forms take one, four, two and three arguments in this order, so the argument count
// already tells them apart: from_argb(128, base) can only fit the alpha and base colour form.
constexpr PyShOverloadFn kFromArgbForms[] = {
    static_form<Record, kFromArgb>, static_form<Record, kFromAlphaRedGreenBlue>,
    static_form<Record, kFromAlphaBaseColor>, static_form<Record, kFromRedGreenBlue>};
constexpr PyShOverloadFn kFromKnownColorForms[] = {static_form<Record, kFromKnownColor>};
constexpr PyShOverloadFn kFromNameForms[] = {static_form<Record, kFromName>};
// The calls on an object use instance_form, while the factories above use static_form because they
// have no colour to start from.
constexpr PyShOverloadFn kGetBrightnessForms[] = {instance_form<Record, kGetBrightness>};
constexpr PyShOverloadFn kGetHueForms[] = {instance_form<Record, kGetHue>};
constexpr PyShOverloadFn kGetSaturationForms[] = {instance_form<Record, kGetSaturation>};
constexpr PyShOverloadFn kToArgbForms[] = {instance_form<Record, kToArgb>};
constexpr PyShOverloadFn kToKnownColorForms[] = {instance_form<Record, kToKnownColor>};
constexpr PyShOverloadFn kIsKnownColorForms[] = {instance_form<Record, kIsKnownColor>};
constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};
constexpr PyShOverloadFn kIsNamedColorForms[] = {instance_form<Record, kIsNamedColor>};
constexpr PyShOverloadFn kIsSystemColorForms[] = {instance_form<Record, kIsSystemColor>};
constexpr PyShOverloadFn kNameForms[] = {instance_form<Record, kNameCall>};

// The three factories are static and take arguments; the other methods take none and use the
// wrapper without arguments.
const PyMethodDef kOwnMethods[] = {
    static_method("from_argb", method<Record, kFromArgbForms>),
    static_method("from_known_color", method<Record, kFromKnownColorForms>),
    static_method("from_name", method<Record, kFromNameForms>),
    instance_method("get_brightness", method_without_arguments<Record, kGetBrightnessForms>),
    instance_method("get_hue", method_without_arguments<Record, kGetHueForms>),
    instance_method("get_saturation", method_without_arguments<Record, kGetSaturationForms>),
    instance_method("to_argb", method_without_arguments<Record, kToArgbForms>),
    instance_method("to_known_color", method_without_arguments<Record, kToKnownColorForms>),
};

// The table is a namespace-scope variable because the type object below is given a pointer into
// it, which must stay valid as long as the type is used.
auto wrpPye_tymd_Color = value_method_table<Record>(kOwnMethods);

// The offsets come from offsetof, so they follow the record if its members are moved. The state
// word has no entry here and is not offered as a field.
constexpr ValueField kA{"a", field_offset<Record>(offsetof(Record, a))};
constexpr ValueField kR{"r", field_offset<Record>(offsetof(Record, r))};
constexpr ValueField kG{"g", field_offset<Record>(offsetof(Record, g))};
constexpr ValueField kB{"b", field_offset<Record>(offsetof(Record, b))};

// The five managed properties have no setter, so assigning to one raises AttributeError. The row
// of null pointers ends the table and must stay last.
PyGetSetDef wrpPye_typd_Color[] = {
    byte_field(kA),
    byte_field(kR),
    byte_field(kG),
    byte_field(kB),
    {"is_known_color", managed_property<Record, kIsKnownColorForms>, nullptr, nullptr, nullptr},
    {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
    {"is_named_color", managed_property<Record, kIsNamedColorForms>, nullptr, nullptr, nullptr},
    {"is_system_color", managed_property<Record, kIsSystemColorForms>, nullptr, nullptr, nullptr},
    {"name", managed_property<Record, kNameForms>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// A named colour, read from the managed side on every access (through the class or an object);
// the closure is the index of its getsa_ entry.
PyObject* named_color(PyObject*, void* entry) {
    // This check comes before the managed call; when it fails, the getter returns NULL at once.
    if (!V::usable()) return nullptr;
    // The closure pointer is never dereferenced: it carries a number, which this cast turns back
    // into the entry index.
    const ValueCall call{kNoKeywords, reinterpret_cast<std::uintptr_t>(entry)};
    PyObject* result = nullptr;
    // A static getter has neither an object nor arguments to pass. The result starts as null, so a
    // call that stores nothing makes the getter return NULL.
    Invoke<Record, T::NamedColor>::run<false>(call, nullptr, wrp_no_args(), nullptr, &result);
    return result;
}

// For each list item the macro turns the Python name into a string and pastes the managed name
// onto getsa_ to find the entry. The context argument is not used, and the null setter column
// makes the rows read-only.
#define LIMNAR_NAMED_COLOR_FIELD(context, Managed, python) \
    {#python, named_color, nullptr, nullptr,               \
     reinterpret_cast<void*>(static_cast<std::uintptr_t>(T::getsa_##Managed))},

// The static-field records of the 141 named colours, in list order.
const PyGetSetDef kNamedColors[] = {BREVON_NAMED_COLORS(LIMNAR_NAMED_COLOR_FIELD, _)};
#undef LIMNAR_NAMED_COLOR_FIELD
// The build stops if the colour list and the entry count drift apart, for example when a colour is
// added to only one of them.
static_assert(std::size(kNamedColors) == brevon_value_entries::kNamedColorCount);

}  // namespace
}  // namespace limnar_values

// The type receives its method table, its property table and the constructor above; both tables
// live at namespace scope, so the pointers stay valid.
PyTypeObject wrpPye_tyds_FFFFFFFF_Color = limnar_values::value_type_object<ShlColorObject>(
    "brevon.limnar.Color", limnar_values::wrpPye_tymd_Color.data(), limnar_values::wrpPye_typd_Color,
    limnar_values::wrpPye_tybm_tp_init);

// The named colours as static fields in the type's dictionary; no managed call at import.
int wrpPy_eypi_52DA2AC5_Color() {
    PyTypeObject* type = &wrpPye_tyds_FFFFFFFF_Color;
    // The loop variable has to be a reference: the descriptor is given the address of the row in
    // the static table, whereas a copy's address would be dead after each round.
    for (const PyGetSetDef& field : limnar_values::kNamedColors) {
        if (wrp_install_attribute(type, field.name, PyShDescr_NewStaticField(type, &field)) < 0) {
            // The first failure ends the loop; colours installed before it are not removed here.
            return -1;
        }
    }
    return 0;
}
