// brevon.limnar.SizeF: two 64-bit float extents.
#include "value_builtins.hpp"
#include "value_construction.hpp"
#include "value_fields.hpp"

namespace limnar_values {
namespace {

using Record = ShlSizeFObject;
using T = ValueTraits<Record>;
using V = ValueType<Record>;

// SizeF(), SizeF(SizeF), SizeF(PointF), SizeF(width, height); keyword arguments are not looked at.
int wrpPye_tybm_tp_init(PyObject* self, PyObject* args, PyObject*) {
    const Py_ssize_t count = PyTuple_GET_SIZE(args);
    Record& size = V::record(self);
    // The record is left as it is, so a repeated __init__() without arguments does not clear
    // earlier extents.
    if (count == 0) return 0;
    if (count == 1) {
        PyObject* argument = PyTuple_GET_ITEM(args, 0);
        // A value of the same type is copied as a whole record, while a PointF below is mapped
        // field by field. Anything else, a plain number included, ends in the refusal that names
        // both accepted types.
        if (V::is_instance(argument)) {
            size = V::record(argument);
            return 0;
        }
        if (ValueType<ShlPointFObject>::is_instance(argument)) {
            const ShlPointFObject& point = ValueType<ShlPointFObject>::record(argument);
            size = {point.x, point.y};
            return 0;
        }
        return refuse_argument("\"SizeF\" or \"PointF\" is required (got type '%s')", argument);
    }
    if (count == 2) {
        double width = 0;
        double height = 0;
        // The "d" unit also takes integers, so SizeF(3, 2.5) stores 3.0 and 2.5, and it lets
        // infinities and NaN through. The locals keep the record unchanged when either conversion
        // fails.
        if (!PyArg_ParseTuple(args, "dd", &width, &height)) return -1;
        size = {width, height};
        return 0;
    }
    return refuse_argument_count("0, 1 or 2 arguments is required (%zd given)", count);
}

constexpr const char* kSz1Sz2[] = {"sz1", "sz2", nullptr};

constexpr ValueCall kAdd{kSz1Sz2, T::call_000_Add};
constexpr ValueCall kSubtract{kSz1Sz2, T::call_000_Subtract};
// The conversions take only the receiver, so they share the empty keyword list with the is_empty
// getter.
constexpr ValueCall kToPointF{kNoKeywords, T::call_000_ToPointF};
constexpr ValueCall kToSize{kNoKeywords, T::call_000_ToSize};
constexpr ValueCall kIsEmpty{kNoKeywords, T::get_IsEmpty};

constexpr PyShOverloadFn kAddForms[] = {static_form<Record, kAdd>};
constexpr PyShOverloadFn kSubtractForms[] = {static_form<Record, kSubtract>};
// With instance_form the receiver's record is copied into the first native parameter before the
// call, whereas the static forms above ignore self and parse both operands.
constexpr PyShOverloadFn kToPointFForms[] = {instance_form<Record, kToPointF>};
constexpr PyShOverloadFn kToSizeForms[] = {instance_form<Record, kToSize>};
constexpr PyShOverloadFn kIsEmptyForms[] = {instance_form<Record, kIsEmpty>};

// The two registration styles differ on purpose: add and subtract accept positional and keyword
// arguments, while the conversions resolve to the METH_NOARGS overload of instance_method, so
// Python itself rejects extra arguments before the wrapper runs.
const PyMethodDef kOwnMethods[] = {
    static_method("add", method<Record, kAddForms>),
    static_method("subtract", method<Record, kSubtractForms>),
    instance_method("to_point_f", method_without_arguments<Record, kToPointFForms>),
    instance_method("to_size", method_without_arguments<Record, kToSizeForms>),
};

// Four own members plus ten fixed entries give 14. The array must outlive the type, whose method
// descriptors point into it.
auto wrpPye_tymd_SizeF = value_method_table<Record>(kOwnMethods);

constexpr ValueField kWidth{"width", field_offset<Record>(offsetof(Record, width))};
constexpr ValueField kHeight{"height", field_offset<Record>(offsetof(Record, height))};

// The null setter makes is_empty read-only from Python, and the closing null entry marks the end
// of the table.
PyGetSetDef wrpPye_typd_SizeF[] = {
    double_field(kWidth),
    double_field(kHeight),
    {"is_empty", managed_property<Record, kIsEmptyForms>, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

}  // namespace
}  // namespace limnar_values

PyTypeObject wrpPye_tyds_FFFFFFFF_SizeF = limnar_values::value_type_object<ShlSizeFObject>(
    "brevon.limnar.SizeF", limnar_values::wrpPye_tymd_SizeF.data(), limnar_values::wrpPye_typd_SizeF,
    limnar_values::wrpPye_tybm_tp_init);
