// What the four class kinds among the collection wrappers share (_ArrayWrapper, _ArrListWrapper,
// _ColBaseWrapper, _RoColBaseWrapper): their argument converter and the common methods with the
// class kinds' built-ins. Their state, creation and comparison are the shared protocol code's.
#pragma once

#include <array>
#include <cstddef>

#include "class_protocol_builtins.hpp"
#include "protocol_wrapper.hpp"

// The converter of a class kind ("O&" form: 1, or 0 with an error): None gives a null handle; an
// object of the type or of a subtype its handle; a class wrapper of any module its handle when the
// validity check passes and btp_IsAssignable accepts it (else TypeError); an object that is no
// wrapper: a list or list subclass itself (kind 2), another sequence with a length itself (kind
// 3); anything else TypeError with info.cannot_build. An info without a type (an argument-only
// array) has no own-type step.
int wrp_class_collection_convert(const PyShProtocolInfo& info, PyObject* object,
                                 VariantArg* target);

// The method table of a class kind: its own methods, then get_type and the class kinds' cast
// built-ins (btp_ReInterpretObj at host position ReinterpretEntry), then the end marker.
template <const PyShProtocolInfo& Info, std::size_t ReinterpretEntry>
class PyShClassCollectionType : public PyShProtocolType<Info> {
    using Base = PyShProtocolType<Info>;

public:
    static int convert(PyObject* object, VariantArg* target) {
        return wrp_class_collection_convert(Info, object, target);
    }

    template <std::size_t Own>
    static std::array<PyMethodDef, Own + 8> methods(const std::array<PyMethodDef, Own>& own) {
        return wrp_protocol_method_table(own, Base::type_of, Base::cast_to, Base::cast_from,
                                         is_assignable, reinterpret_obj, Base::cast_as);
    }

    // The method table of a generic collection type of a class kind (its _cast_as passes a class
    // wrapper's bare handle).
    template <std::size_t Own>
    static std::array<PyMethodDef, Own + 8> generic_methods(const std::array<PyMethodDef, Own>& own) {
        return wrp_generic_method_table(own, Base::type_of, Base::cast_to, Base::cast_from,
                                        reinterpret_obj, generic_cast_as, is_assignable);
    }

private:
    static PyObject* is_assignable(PyObject*, PyObject* object) {
        return wrp_class_protocol_is_assignable(Info, object);
    }
    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        return wrp_class_protocol_reinterpret(Info, ReinterpretEntry, object);
    }
    static PyObject* generic_cast_as(PyObject*, PyObject* object) {
        return wrp_generic_class_cast_as(Info, object);
    }
};
