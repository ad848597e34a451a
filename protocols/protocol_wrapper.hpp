// What every protocol wrapper of `_tamblo._interop` shares: the host pattern PyHost_ph_<Kind>, the
// validity check, object creation, comparison, the cast built-ins, the argument converter and the
// type object's common shape. Each wrapper's own file adds its host's entries, its state, its own
// slots and methods.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "brevon_abi.hpp"
#include "generated_class.hpp"
#include "python.hpp"

// ---- Hosts ------------------------------------------------------------------------------------

// PyHost_ph_<Kind> derives from this: a process-long singleton, made on first use, that binds the
// entries of one managed adapter class of the module's interop assembly by name, in order, and stops
// at the first one missing (the binding of GeneratedHostTable). The derived class adds one accessor
// per entry and befriends this base so that get_instance can construct it.
template <typename Host, std::size_t N>
class PyShProtocolHostOf : public GeneratedHostTableOf<N> {
public:
    static const Host& get_instance() {
        static const Host host;
        return host;
    }

protected:
    PyShProtocolHostOf(const char* adapter_class, const char* const* entry_names)
        : GeneratedHostTableOf<N>(adapter_class, entry_names) {}
};

// The exported validity queries of the protocol hosts (wrpPye_is_not_valid_<kind>): true, with the
// binding message copied out, when the host did not bind completely.
bool wrp_host_not_valid(const GeneratedHostTable& host, std::string* message);

// ---- One protocol type --------------------------------------------------------------------------

// Positions of the built-in entries in a protocol host.
struct PyShProtocolBuiltins {
    short is_assignable;
    short type_of;
    short cast_to;
    short cast_as;
    short are_same_proto_type;
};

// The argument converter's form for an object that is no wrapper: the VariantArg kind under which
// it is lent as itself (2, or 3 for another sequence), or 0 when it is refused.
using PyShProtocolFallbackFn = int32_t (*)(PyObject* object);

// Everything the shared code needs of one protocol type.
struct PyShProtocolInfo {
    PyTypeObject* (*type)();
    const PyHostState& (*state)();
    const GeneratedHostTable& (*host)();
    PyShProtocolBuiltins builtins;
    PyShProtocolFallbackFn fallback;  // null: no fallback
    const char* cannot_build;         // the converter's refusal, with %s for the object's type name
};

// The validity check (wrpPye_tybm_invalidate): raises the state's TypeError, chained with the
// referenced-type text when the failure lies in a protocol the type builds on, and answers true
// when the type is not valid.
bool wrp_protocol_invalidate(const PyShProtocolInfo& info);

PyObject* wrp_protocol_richcompare(const PyShProtocolInfo& info, PyObject* self, PyObject* other,
                                   int op);
// The cast built-ins of the interface kinds.
PyObject* wrp_protocol_type_of(const PyShProtocolInfo& info);
PyObject* wrp_protocol_cast_to(const PyShProtocolInfo& info, PyObject* object);
PyObject* wrp_protocol_cast_as(const PyShProtocolInfo& info, PyObject* object);
// _cast_as of the interface kinds of the generic collection scheme: only a class or struct wrapper
// of any module reaches btp_CastAs (as a VariantArg); None and every other object give (False,
// None) without a managed call.
PyObject* wrp_generic_cast_as(const PyShProtocolInfo& info, PyObject* object);
PyObject* wrp_protocol_cast_from();
PyObject* wrp_protocol_is_assignable(const PyShProtocolInfo& info, PyObject* object);
PyObject* wrp_protocol_refuse_reinterpret(const PyShProtocolInfo& info, PyObject* object);
// The "O&" argument converter: 1, or 0 with an error.
int wrp_protocol_convert(const PyShProtocolInfo& info, PyObject* object, VariantArg* target);

// A status that means failure: its pending error stays, or SystemError names what failed.
void wrp_protocol_ensure_error(const char* what, long status);

// A cast entry's answer (its status and the handle it wrote) as a cast result: the handle becomes
// an object of exactly the protocol type (None for null); 0 gives (False, None); a failure NULL.
PyObject* wrp_protocol_cast_result(const PyShProtocolInfo& info, int32_t status, void* out);

// A method table: the type's own methods, then get_type and the cast built-ins in their fixed order,
// then the end marker.
template <std::size_t Own>
std::array<PyMethodDef, Own + 8> wrp_protocol_method_table(
    const std::array<PyMethodDef, Own>& own, PyCFunction type_of, PyCFunction cast_to,
    PyCFunction cast_from, PyCFunction is_assignable, PyCFunction reinterpret_obj,
    PyCFunction cast_as) {
    std::array<PyMethodDef, Own + 8> table{};
    for (std::size_t i = 0; i < Own; ++i) table[i] = own[i];
    const PyMethodDef common[] = {
        {"get_type", wrapClrObject_get_type, METH_NOARGS, nullptr},
        {"_type_of", type_of, METH_NOARGS | METH_STATIC, nullptr},
        {"_cast_to", cast_to, METH_O | METH_STATIC, nullptr},
        {"_cast_from", cast_from, METH_O, nullptr},
        {"_is_assignable", is_assignable, METH_O | METH_STATIC, nullptr},
        {"_reinterpret_obj", reinterpret_obj, METH_O | METH_STATIC, nullptr},
        {"_cast_as", cast_as, METH_O | METH_STATIC, nullptr},
    };
    for (std::size_t i = 0; i < 7; ++i) table[Own + i] = common[i];
    table[Own + 7] = {nullptr, nullptr, 0, nullptr};
    return table;
}

// The method table of a generic collection type: the same common methods, but first and in the
// order _type_of, _cast_to, _cast_from, _reinterpret_obj, _cast_as, _is_assignable, get_type; then
// the type's own methods, then the end marker.
template <std::size_t Own>
std::array<PyMethodDef, Own + 8> wrp_generic_method_table(
    const std::array<PyMethodDef, Own>& own, PyCFunction type_of, PyCFunction cast_to,
    PyCFunction cast_from, PyCFunction reinterpret_obj, PyCFunction cast_as,
    PyCFunction is_assignable) {
    std::array<PyMethodDef, 8> common = wrp_protocol_method_table(
        std::array<PyMethodDef, 0>{}, type_of, cast_to, cast_from, is_assignable, reinterpret_obj,
        cast_as);
    std::rotate(common.begin(), common.begin() + 1, common.begin() + 7);      // get_type last
    std::rotate(common.begin() + 3, common.begin() + 4, common.begin() + 6);  // _is_assignable
    std::array<PyMethodDef, Own + 8> table{};
    for (std::size_t i = 0; i < 7; ++i) table[i] = common[i];
    for (std::size_t i = 0; i < Own; ++i) table[7 + i] = own[i];
    table[Own + 7] = {nullptr, nullptr, 0, nullptr};
    return table;
}

// The slots and common methods of one protocol type, bound to its info.
template <const PyShProtocolInfo& Info>
class PyShProtocolType {
public:
    static PyObject* tp_new(PyTypeObject* type, PyObject*, PyObject*) {
        return wrp_tp_new(type, Info.state());
    }
    static PyObject* tp_richcompare(PyObject* self, PyObject* other, int op) {
        return wrp_protocol_richcompare(Info, self, other, op);
    }
    static int convert(PyObject* object, VariantArg* target) {
        return wrp_protocol_convert(Info, object, target);
    }

    // The type's method table: its own methods, then the common ones in their fixed order, then the
    // end marker.
    template <std::size_t Own>
    static std::array<PyMethodDef, Own + 8> methods(const std::array<PyMethodDef, Own>& own) {
        return wrp_protocol_method_table(own, type_of, cast_to, cast_from, is_assignable,
                                         reinterpret_obj, cast_as);
    }

    // The method table of a generic collection type of an interface kind (its _cast_as takes
    // wrappers only).
    template <std::size_t Own>
    static std::array<PyMethodDef, Own + 8> generic_methods(const std::array<PyMethodDef, Own>& own) {
        return wrp_generic_method_table(own, type_of, cast_to, cast_from, reinterpret_obj,
                                        generic_cast_as, is_assignable);
    }

protected:
    static PyObject* type_of(PyObject*, PyObject*) { return wrp_protocol_type_of(Info); }
    static PyObject* cast_to(PyObject*, PyObject* object) { return wrp_protocol_cast_to(Info, object); }
    static PyObject* cast_from(PyObject*, PyObject*) { return wrp_protocol_cast_from(); }
    static PyObject* is_assignable(PyObject*, PyObject* object) {
        return wrp_protocol_is_assignable(Info, object);
    }
    static PyObject* reinterpret_obj(PyObject*, PyObject* object) {
        return wrp_protocol_refuse_reinterpret(Info, object);
    }
    static PyObject* cast_as(PyObject*, PyObject* object) { return wrp_protocol_cast_as(Info, object); }
    static PyObject* generic_cast_as(PyObject*, PyObject* object) {
        return wrp_generic_cast_as(Info, object);
    }
};

// The shape every protocol type object shares: the wrapper layout and default flags only (no
// subclassing, no garbage collection), the wrapper base's dealloc, hash and refused __init__, the
// interpreter's string form, and the given creation, comparison and methods. The attribute name is
// the type's name until the interop set-up gives it the full one.
PyTypeObject wrp_protocol_type_object(const char* attribute_name, newfunc tp_new,
                                      richcmpfunc tp_richcompare, PyMethodDef* methods);
