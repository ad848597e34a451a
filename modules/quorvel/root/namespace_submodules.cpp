// The namespace submodules of brevon.quorvel. Until their types come, each is an empty module of its
// full name; a namespace's own set-up replaces its function here.
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

PyModuleDef g_render = wrpPye_plain_module_definition("brevon.quorvel.render");
PyModuleDef g_shading = wrpPye_plain_module_definition("brevon.quorvel.shading");

}  // namespace

PyObject* wrpPy_mlit_961AB3D2_render() { return wrpPye_new_plain_module(&g_render); }
PyObject* wrpPy_mlit_CAFA0E85_shading() { return wrpPye_new_plain_module(&g_shading); }
