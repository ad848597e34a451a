// The set-up of the root namespace Brevon.Quorvel as brevon.quorvel: the module, the descriptor
// types, the namespace submodules, then what the description publishes (the interop iterable
// type readied first, for the classes that implement it; the classes with their markers and
// registry entries).
#include <iterator>

#include "generated_members.hpp"
#include "protocol_types.hpp"
#include "quorvel_glue.hpp"
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

constexpr const char* kModuleName = "brevon.quorvel";

PyModuleDef g_definition = wrpPye_plain_module_definition(kModuleName);

// The namespace submodules, in the order they are added.
const PyShSubmodule kSubmodules[] = {
    {"animation", wrpPy_mlit_125A0692_animation}, {"deformers", wrpPy_mlit_17B07203_deformers},
    {"entities", wrpPy_mlit_81369BA2_entities},   {"formats", wrpPy_mlit_D4ABE66F_formats},
    {"profiles", wrpPy_mlit_B4B6D298_profiles},   {"render", wrpPy_mlit_961AB3D2_render},
    {"shading", wrpPy_mlit_CAFA0E85_shading},     {"utilities", wrpPy_mlit_0A2EC8A4_utilities},
};

// The interop iterable type is readied under its final name before the root's own types; the
// `_tamblo` set-up that follows finds it ready.
int ready_interop_iterable() {
    return wrpPye_ready_named_type(wrpPye_iterable_wrapper_type(), "brevon.quorvel._tamblo._interop",
                                   "_IterableWrapper");
}

}  // namespace

PyObject* wrpPy_mlit_1A881341_quorvel() {
    PyObject* module = wrpPye_new_plain_module(&g_definition);
    if (module == nullptr) return nullptr;
    if (wrp_add_descriptor_types(module) < 0 ||
        wrp_add_submodules(module, kSubmodules, std::size(kSubmodules)) < 0 ||
        ready_interop_iterable() < 0 || wrpPy_mlct_1A881341_quorvel(module, nullptr) < 0) {
        Py_DECREF(module);
        return nullptr;
    }
    return module;
}
