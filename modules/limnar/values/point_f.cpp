// brevon.limnar.PointF: two 64-bit float coordinates.
#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {
namespace {

using Record = ShlPointFObject;
using T = ValueTraits<Record>;
using V = ValueType<Record>;

// PointF() or PointF(x, y); keyword arguments are not looked at.
int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    // PointF() succeeds without touching the record.
    if (count == 0) return 0;
    if (count == 2) {
        double x = 0;
        double y = 0;
        // The "d" format also accepts integers, so PointF(1, 2.5) stores 1.0 and 2.5.
        if (!PyArg_ParseTuple(args, "dd", &x, &y)) return -1;
        // The record is assigned only once both numbers are parsed, so a bad second argument
        // changes nothing.
        V::record(self) = {x, y};
        return 0;
    }
    // One argument is refused too: PointF has no form that copies a single number or a size.
    return refuse_argument_count("0 or 2 arguments is required (%zd given)", count);
}

// All four calls below share these names, so the keywords cannot tell a Size from a SizeF; the
// type of sz decides.
constexpr const char* kPtSz[] = {"pt", "sz", nullptr};

// Each operation has two managed entries, 000 for a Size and 001 for a SizeF.
constexpr ValueCall kAddSize{kPtSz, T::call_000_Add};
constexpr ValueCall kAddSizeF{kPtSz, T::call_001_Add};
constexpr ValueCall kSubtractSize{kPtSz, T::call_000_Subtract};
constexpr ValueCall kSubtractSizeF{kPtSz, T::call_001_Subtract};
constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};

// A SizeF fails the Size form with the Size converter's text and is taken by the second.
constexpr PyShOverloadFn kAddForms[] = {static_form<Record, kAddSize>, static_form<Record, kAddSizeF>};
// The order is the same as for add: the Size form is tried first, then the SizeF form.
constexpr PyShOverloadFn kSubtractForms[] = {static_form<Record, kSubtractSize>,
                                             static_form<Record, kSubtractSizeF>};
constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};

// Both methods are static, so the point is passed as pt rather than taken from self.
const PyMethodDef kOwnMethods[] = {
    static_method("add", method<Record, kAddForms>),
    static_method("subtract", method<Record, kSubtractForms>),
};

auto wrpPye_tymd_PointF = value_method_table<Record>(kOwnMethods);

constexpr ValueField kX{"x", field_offset<Record>(offsetof(Record, x))};
constexpr ValueField kY{"y", field_offset<Record>(offsetof(Record, y))};

// is_empty is computed by a managed call and has no setter; the null row ends the table.
PyGetSetDef wrpPye_typd_PointF[] = {
    double_field(kX),
    double_field(kY),
    {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace
}  // namespace limnar_values

PyTypeObject wrpPye_tyds_FFFFFFFF_PointF = limnar_values::value_type_object<ShlPointFObject>(
    "brevon.limnar.PointF", limnar_values::wrpPye_tymd_PointF.data(),
    limnar_values::wrpPye_typd_PointF, limnar_values::wrpPye_tybm_tp_init);
