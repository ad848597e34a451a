// The namespace submodules of brevon.limnar. Until their types come, each is an empty module of its
// full name; a namespace's own set-up replaces its function here.
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

PyModuleDef g_imaging = wrpPye_plain_module_definition("brevon.limnar.imaging");

}  // namespace

PyObject* wrpPy_mlit_15548CFB_imaging() { return wrpPye_new_plain_module(&g_imaging); }
