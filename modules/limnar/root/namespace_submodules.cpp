// The namespace submodules of brevon.limnar. Until their types come, each is an empty module of its
// full name; a namespace's own set-up replaces its function here.
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

PyModuleDef g_text = wrpPye_plain_module_definition("brevon.limnar.text");
PyModuleDef g_design = wrpPye_plain_module_definition("brevon.limnar.design");
PyModuleDef g_imaging = wrpPye_plain_module_definition("brevon.limnar.imaging");

}  // namespace

PyObject* wrpPy_mlit_3A1BBD3C_text() { return wrpPye_new_plain_module(&g_text); }
PyObject* wrpPy_mlit_CD55C243_design() { return wrpPye_new_plain_module(&g_design); }
PyObject* wrpPy_mlit_15548CFB_imaging() { return wrpPye_new_plain_module(&g_imaging); }
