// brevon.limnar.Point: two 32-bit integer coordinates.
#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {
namespace {

using Record = ShlPointObject;
using T = ValueTraits<Record>;
using V = ValueType<Record>;

// Point(), Point(int), Point(Size), Point(x, y); keyword arguments are not looked at. A single int
// goes into both coordinates.
int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
    // The count selects the form first; only the one-argument form then looks at the argument's
    // type.
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    Record& point = V::record(self);
    // Point() succeeds without writing to the record.
    if (count == 0) return 0;
    if (count == 1) {
        PyObject* argument = PyTuple_GET_ITEM(args, 0);
        // PyLong_Check also accepts subclasses of int, so a bool takes this branch as well.
        if (PyLong_Check(argument)) {
            int32_t value = 0;
            // The number goes into a local first, so a failed conversion leaves the point
            // unchanged.
            if (!int32_from_int(argument, &value, kIntegerRequired)) return -1;
            // Point(7) becomes x=7, y=7.
            point = {value, value};
            return 0;
        }
        // Width becomes x and height becomes y, so a Size of 3 by 4 gives the point (3, 4).
        if (ValueType<ShlSizeObject>::is_instance(argument)) {
            const ShlSizeObject& size = ValueType<ShlSizeObject>::record(argument);
            point = {size.width, size.height};
            return 0;
        }
        // Anything else, such as a float, is refused with the name of its type.
        return refuse_argument("integer or \"Size\" is required (got type '%s')", argument);
    }
    if (count == 2) {
        int x = 0;
        int y = 0;
        // The "i" format raises OverflowError for a number outside the range of a C int and
        // TypeError for a float. The point is written only after both values have passed.
        if (!PyArg_ParseTuple(args, "ii", &x, &y)) return -1;
        point = {x, y};
        return 0;
    }
    return refuse_argument_count("0, 1 or 2 arguments is required (%zd given)", count);
}

// The lists hold the keyword names in positional order, each closed by a null pointer; add and
// subtract share one list.
constexpr const char* kDxDy[] = {"dx", "dy", nullptr};
constexpr const char* kP[] = {"p", nullptr};
constexpr const char* kPtSz[] = {"pt", "sz", nullptr};
constexpr const char* kValue[] = {"value", nullptr};

// The two offset calls differ in both entry and keywords: one takes the distances separately, the
// other takes a single argument p.
constexpr ValueCall kOffsetBy{kDxDy, T::call_000_Offset};
constexpr ValueCall kOffsetByPoint{kP, T::call_001_Offset};
constexpr ValueCall kAdd{kPtSz, T::call_000_Add};
constexpr ValueCall kSubtract{kPtSz, T::call_000_Subtract};
constexpr ValueCall kCeiling{kValue, T::call_000_Ceiling};
constexpr ValueCall kTruncate{kValue, T::call_000_Truncate};
constexpr ValueCall kRound{kValue, T::call_000_Round};
constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};

// offset(3, 4) fits the first form and offset(p) the second, so the argument count separates them.
constexpr PyShOverloadFn kOffsetForms[] = {instance_form<Record, kOffsetBy>,
                                           instance_form<Record, kOffsetByPoint>};
constexpr PyShOverloadFn kAddForms[] = {static_form<Record, kAdd>};
constexpr PyShOverloadFn kSubtractForms[] = {static_form<Record, kSubtract>};
constexpr PyShOverloadFn kCeilingForms[] = {static_form<Record, kCeiling>};
constexpr PyShOverloadFn kTruncateForms[] = {static_form<Record, kTruncate>};
constexpr PyShOverloadFn kRoundForms[] = {static_form<Record, kRound>};
constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};

// Only offset works on an existing point; the other five are static and get their input from the
// arguments.
const PyMethodDef kOwnMethods[] = {
    instance_method("offset", method<Record, kOffsetForms>),
    static_method("add", method<Record, kAddForms>),
    static_method("subtract", method<Record, kSubtractForms>),
    static_method("ceiling", method<Record, kCeilingForms>),
    static_method("truncate", method<Record, kTruncateForms>),
    static_method("round", method<Record, kRoundForms>),
};

// The table must outlive the type object, which is given a pointer to its data.
auto wrpPye_tymd_Point = value_method_table<Record>(kOwnMethods);

constexpr ValueField kX{"x", field_offset<Record>(offsetof(Record, x))};
constexpr ValueField kY{"y", field_offset<Record>(offsetof(Record, y))};

// is_empty has no setter and is therefore read-only. The null row marks the end of the table.
PyGetSetDef wrpPye_typd_Point[] = {
    int32_field(kX),
    int32_field(kY),
    {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace
}  // namespace limnar_values

// The type ties together the two tables and the constructor defined above.
PyTypeObject wrpPye_tyds_FFFFFFFF_Point = limnar_values::value_type_object<ShlPointObject>(
    "brevon.limnar.Point", limnar_values::wrpPye_tymd_Point.data(), limnar_values::wrpPye_typd_Point,
    limnar_values::wrpPye_tybm_tp_init);
