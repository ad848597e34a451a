// The namespace submodules of brevon.quorvel. Until their types come, each is an empty module of its
// full name; a namespace's own set-up replaces its function here.
#include "root_namespace.hpp"
#include "tamblo_setup.hpp"

namespace {

PyModuleDef g_profiles = wrpPye_plain_module_definition("brevon.quorvel.profiles");

}  // namespace

PyObject* wrpPy_mlit_B4B6D298_profiles() { return wrpPye_new_plain_module(&g_profiles); }
