/*
 * Builds a collection wrapper's type object by value: the common protocol shape first, then the
 * kind's slot tables, held by pointer, and the shared iteration function over it.
 */
#include "collection_wrappers.hpp"

PyTypeObject wrp_collection_type_object(const char* attribute_name, newfunc tp_new,
                                        richcmpfunc tp_richcompare, PyMethodDef* methods,
                                        const PyShCollectionSlots& slots) {
    PyTypeObject type = wrp_protocol_type_object(attribute_name, tp_new, tp_richcompare, methods);
    type.tp_as_sequence = slots.sequence;
    type.tp_as_mapping = slots.mapping;
    type.tp_getset = slots.getset;
    type.tp_iter = wrpPye_bltp_iterable_iter;
    return type;
}
