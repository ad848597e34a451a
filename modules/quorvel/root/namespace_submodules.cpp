// The namespace submodules of brevon.quorvel. Until their types come, each is an empty module of its
// full name; a namespace's own set-up replaces its function here.
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

PyModuleDef g_animation = wrpPye_plain_module_definition("brevon.quorvel.animation");
PyModuleDef g_deformers = wrpPye_plain_module_definition("brevon.quorvel.deformers");
PyModuleDef g_entities = wrpPye_plain_module_definition("brevon.quorvel.entities");
PyModuleDef g_formats = wrpPye_plain_module_definition("brevon.quorvel.formats");
PyModuleDef g_profiles = wrpPye_plain_module_definition("brevon.quorvel.profiles");
PyModuleDef g_shading = wrpPye_plain_module_definition("brevon.quorvel.shading");

}  // namespace

PyObject* wrpPy_mlit_125A0692_animation() { return wrpPye_new_plain_module(&g_animation); }
PyObject* wrpPy_mlit_17B07203_deformers() { return wrpPye_new_plain_module(&g_deformers); }
PyObject* wrpPy_mlit_81369BA2_entities() { return wrpPye_new_plain_module(&g_entities); }
PyObject* wrpPy_mlit_D4ABE66F_formats() { return wrpPye_new_plain_module(&g_formats); }
PyObject* wrpPy_mlit_B4B6D298_profiles() { return wrpPye_new_plain_module(&g_profiles); }
PyObject* wrpPy_mlit_CAFA0E85_shading() { return wrpPye_new_plain_module(&g_shading); }
