// brevon.limnar.RectangleF: four 64-bit floats (x, y, width, height); its scalar arguments cross as
// 32-bit floats.
#include "rectangles.hpp"

namespace limnar_values {
namespace {

using Record = ShlRectangleFObject;
using S = Rectangles<Record>;

const PyMethodDef kOwnMethods[] = {
    S::contains(), S::offset(), S::from_ltrb(), S::intersects_with(), S::union_of(),
};

auto wrpPye_tymd_RectangleF = value_method_table<Record>(kOwnMethods);
auto wrpPye_typd_RectangleF = S::properties();

}  // namespace
}  // namespace limnar_values

PyTypeObject wrpPye_tyds_FFFFFFFF_RectangleF = limnar_values::value_type_object<ShlRectangleFObject>(
    "brevon.limnar.RectangleF", limnar_values::wrpPye_tymd_RectangleF.data(),
    limnar_values::wrpPye_typd_RectangleF.data(), limnar_values::S::wrpPye_tybm_tp_init);

int wrpPy_eypi_9003D9E4_RectangleF() { return limnar_values::S::install_mixed_methods(); }
