// brevon.limnar.Size: two 32-bit integer extents.
#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {
namespace {

using Record = ShlSizeObject;
using T = ValueTraits<Record>;
using V = ValueType<Record>;

// Size(), Size(Point), Size(width, height); keyword arguments are not looked at.
int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    Record& size = V::record(self);
    // Nothing is written here, so calling __init__() again without arguments on a filled object
    // keeps its old extents instead of resetting them to zero.
    if (count == 0) return 0;
    if (count == 1) {
        PyObject* argument = PyTuple_GET_ITEM(args, 0);
        if (!ValueType<ShlPointObject>::is_instance(argument)) {
            return refuse_argument("\"Point\" is required (got type '%s')", argument);
        }
        const ShlPointObject& point = ValueType<ShlPointObject>::record(argument);
        // The coordinates map by position, x to width and y to height, so a point (3, 4) gives a
        // size 3 wide and 4 high.
        size = {point.x, point.y};
        return 0;
    }
    if (count == 2) {
        int width = 0;
        int height = 0;
        // Parsing goes into locals so that a bad second argument cannot leave the record half
        // changed. The "i" unit raises OverflowError for a value outside the C int range and
        // TypeError for a float.
        if (!PyArg_ParseTuple(args, "ii", &width, &height)) return -1;
        size = {width, height};
        return 0;
    }
    return refuse_argument_count("0, 1 or 2 arguments is required (%zd given)", count);
}

// These names are what Python callers may use as keywords. The parser needs one name per parsed
// parameter before the closing nullptr, so a list must change together with its entry's signature.
constexpr const char* kSz1Sz2[] = {"sz1", "sz2", nullptr};
constexpr const char* kValue[] = {"value", nullptr};

constexpr ValueCall kAdd{kSz1Sz2, T::call_000_Add};
constexpr ValueCall kCeiling{kValue, T::call_000_Ceiling};
constexpr ValueCall kSubtract{kSz1Sz2, T::call_000_Subtract};
constexpr ValueCall kTruncate{kValue, T::call_000_Truncate};
constexpr ValueCall kRound{kValue, T::call_000_Round};
constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};

// Each array is one overload group, tried in order by method<>; adding a form here adds an
// overload. The forms take their ValueCall by reference as a template argument, which is why the
// calls above are constexpr objects at namespace scope.
constexpr PyShOverloadFn kAddForms[] = {static_form<Record, kAdd>};
constexpr PyShOverloadFn kCeilingForms[] = {static_form<Record, kCeiling>};
constexpr PyShOverloadFn kSubtractForms[] = {static_form<Record, kSubtract>};
constexpr PyShOverloadFn kTruncateForms[] = {static_form<Record, kTruncate>};
constexpr PyShOverloadFn kRoundForms[] = {static_form<Record, kRound>};
// instance_form fills the first native parameter from self, so the getter parses nothing from
// Python.
constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};

const PyMethodDef kOwnMethods[] = {
    static_method("add", method<Record, kAddForms>),
    static_method("ceiling", method<Record, kCeilingForms>),
    static_method("subtract", method<Record, kSubtractForms>),
    static_method("truncate", method<Record, kTruncateForms>),
    static_method("round", method<Record, kRoundForms>),
};

// Five own members plus ten fixed entries make 15. The table has static storage because Python's
// method descriptors keep pointing into it after the type is set up.
auto wrpPye_tymd_Size = value_method_table<Record>(kOwnMethods);

constexpr ValueField kWidth{"width", field_offset<Record>(offsetof(Record, width))};
constexpr ValueField kHeight{"height", field_offset<Record>(offsetof(Record, height))};

// is_empty has a null setter, so assigning to it raises AttributeError. The all-null entry ends
// the table and must stay last.
PyGetSetDef wrpPye_typd_Size[] = {
    int32_field(kWidth),
    int32_field(kHeight),
    {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace
}  // namespace limnar_values

PyTypeObject wrpPye_tyds_FFFFFFFF_Size = limnar_values::value_type_object<ShlSizeObject>(
    "brevon.limnar.Size", limnar_values::wrpPye_tymd_Size.data(), limnar_values::wrpPye_typd_Size,
    limnar_values::wrpPye_tybm_tp_init);
