// The collection protocol's members for generated collection classes: the functions of the
// collection wrapper's instantiation of the list core (icol_wrapper.cpp), under names the
// generated tables can reach.
#include "collection_members.hpp"

#include "interop_list_kinds.hpp"

namespace {
using Core = interop_lists::CollectionCore;
}  // namespace

PyObject* wrpPye_bltp_icollection_contains(PyObject* self, PyObject* value) {
    return Core::contains(self, value);
}
PyObject* wrpPye_bltp_icollection_count(PyObject* self, PyObject* value) {
    return Core::count(self, value);
}
PyObject* wrpPye_bltp_icollection_copy(PyObject* self, PyObject* unused) {
    return Core::copy(self, unused);
}
PyObject* wrpPye_bltp_icollection_length(PyObject* self, void* closure) {
    return Core::length(self, closure);
}
Py_ssize_t wrpPye_bltp_icollection_sq_length(PyObject* self) { return Core::sq_length(self); }
PyObject* wrpPye_bltp_icollection_sq_concat(PyObject* self, PyObject* other) {
    return Core::sq_concat(self, other);
}
PyObject* wrpPye_bltp_icollection_sq_repeat(PyObject* self, Py_ssize_t count) {
    return Core::sq_repeat(self, count);
}
int wrpPye_bltp_icollection_sq_contains(PyObject* self, PyObject* value) {
    return Core::sq_contains(self, value);
}
