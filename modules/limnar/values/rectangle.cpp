// brevon.limnar.Rectangle: four 32-bit integers (x, y, width, height).
#include "rectangles.hpp"

namespace limnar_values {
namespace {

using Record = ShlRectangleObject;
using T = ValueTraits<Record>;
using S = Rectangles<Record>;

// The three conversions share one keyword list, as each takes a single argument called value.
constexpr const char* kValue[] = {"value", nullptr};

// Only this rectangle has these conversions; the other members come from the shared template.
constexpr ValueCall kCeiling{kValue, T::call_000_Ceiling};
constexpr ValueCall kTruncate{kValue, T::call_000_Truncate};
constexpr ValueCall kRound{kValue, T::call_000_Round};

constexpr PyShOverloadFn kCeilingForms[] = {static_form<Record, kCeiling>};
constexpr PyShOverloadFn kTruncateForms[] = {static_form<Record, kTruncate>};
constexpr PyShOverloadFn kRoundForms[] = {static_form<Record, kRound>};

// inflate and intersect are absent on purpose: one table row cannot serve both their static and
// their instance form.
const PyMethodDef kOwnMethods[] = {
    S::contains(),
    S::offset(),
    S::from_ltrb(),
    static_method("ceiling", method<Record, kCeilingForms>),
    static_method("truncate", method<Record, kTruncateForms>),
    static_method("round", method<Record, kRoundForms>),
    S::intersects_with(),
    S::union_of(),
};

// Both tables are kept in variables, not temporaries, because the type object is given pointers to
// their data.
auto wrpPye_tymd_Rectangle = value_method_table<Record>(kOwnMethods);
auto wrpPye_typd_Rectangle = S::properties();

}  // namespace
}  // namespace limnar_values

PyTypeObject wrpPye_tyds_FFFFFFFF_Rectangle = limnar_values::value_type_object<ShlRectangleObject>(
    "brevon.limnar.Rectangle", limnar_values::wrpPye_tymd_Rectangle.data(),
    limnar_values::wrpPye_typd_Rectangle.data(), limnar_values::S::wrpPye_tybm_tp_init);

// This adds inflate and intersect to the type's dictionary and passes on a failure as -1.
int wrpPy_eypi_56D518C3_Rectangle() { return limnar_values::S::install_mixed_methods(); }
