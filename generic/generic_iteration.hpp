// The Iter and Iterable kinds: _IterWrapper_<E> (an enumerator, a context manager) and the
// iteration slot and enumerable-parameter converter of the element (generic_kinds.hpp tells the
// element contract).
#pragma once

#include <string>

#include "clr_object.hpp"
#include "generic_hosts.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"
#include "type_registry.hpp"

namespace generic_kinds {

// ---- Iter ---------------------------------------------------------------------------------------

inline constexpr const char* kIterKind = "Iter";

template <class Element>
struct GenericIter : GnKind<GenericIter<Element>, PyHost_gn_Iter<Element>, ge::iter::Entry,
                            wrpPye_is_not_valid_idisposable> {
    using Common = typename GenericIter::GnKind;
    static constexpr PyShProtocolFallbackFn kFallback = nullptr;
    static constexpr const char* kCannotBuild = "can't build IEnumerator value from '%s'";
    using Slots = PyShProtocolType<Common::kInfo>;

    // The own host only (the state adds the interop disposable host as a referenced type).
    static bool is_not_valid(std::string* message) { return wrp_host_not_valid(Common::host(), message); }

    // 0 delivers the item, 1 ends the iteration (NULL without an error is StopIteration), anything
    // else is a failure whose error the managed side left pending.
    static PyObject* iternext(PyObject* self) {
        typename Element::Out out{};
        const int32_t status =
            PyHost_gn_Iter<Element>::get_instance().move_next(clr_handle(self), &out);
        if (status == 0 && !PyErr_Occurred()) return Element::to_python(out);
        Element::discard(out);
        if (status == 1 && !PyErr_Occurred()) return nullptr;
        wrp_protocol_ensure_error("MoveNext", status);
        return nullptr;
    }

    static PyObject* enter(PyObject* self, PyObject*) { return Py_NewRef(self); }

    static PyTypeObject& type_object() {
        static auto methods = Slots::template generic_methods<2>({{
            {"__enter__", enter, METH_NOARGS, nullptr},
            {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
        }});
        static PyTypeObject type = [] {
            PyTypeObject t = wrp_protocol_type_object(gn_short_name<Element, kIterKind>(), Slots::tp_new,
                                                      Slots::tp_richcompare, methods.data());
            t.tp_iter = PyObject_SelfIter;
            t.tp_iternext = iternext;
            return t;
        }();
        return type;
    }
};

// ---- Iterable -----------------------------------------------------------------------------------

template <class Element>
struct GenericIterable {
    static const GeneratedHostTable& host() { return PyHost_gn_Iterable<Element>::get_instance(); }

    static bool is_not_valid(std::string* message) { return wrp_host_not_valid(host(), message); }

    // The iteration slot of every type whose objects are enumerables of the element: a new managed
    // enumerator, wrapped as the Iter type (or the registered type of its actual managed type when
    // that lists the Iter type among its implicit interfaces).
    static PyObject* iter(PyObject* self) {
        PyObjectOutArg out{nullptr, 0};
        const int32_t status =
            PyHost_gn_Iterable<Element>::get_instance().get_enumerator(clr_handle(self), &out);
        if (status < 0 || PyErr_Occurred()) {
            if (out.handle != nullptr) fn_free_clr_handle(out.handle);
            wrp_protocol_ensure_error("GetEnumerator", status);
            return nullptr;
        }
        return fn_conv_clr_ifcimpl_to_py_ifcimpl(out, GenericIter<Element>::type());
    }

    // The validity of the enumerable converter: the own host only.
    static const PyHostState& argument_state() {
        static const PyHostState state = build_host_state(host(), nullptr, 0);
        return state;
    }

    // The "O&" converter of an enumerable parameter: None gives kind 0 and null; a class or struct
    // wrapper of any module gives kind 0 or 1 and its handle when the managed side deems its object
    // an enumerable of the element (after the validity check); any other object with an iteration
    // slot or the sequence protocol is lent as itself (kind 2), for the managed side to iterate
    // through the element's iterator callbacks. A wrapper is never lent as a Python iterable, even
    // when it is one. A refusal replaces whatever error the managed test left pending.
    static int convert(PyObject* object, VariantArg* target) {
        if (object == Py_None) return lend(0, nullptr, target);
        VariantArg candidate{0, nullptr};
        if (fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) {
            if (raise_if_invalid(argument_state())) return 0;
            const int32_t assignable =
                PyHost_gn_Iterable<Element>::get_instance().btp_IsAssignable(&candidate);
            if (assignable != 0 && !PyErr_Occurred()) {
                return lend(candidate.kind, candidate.value, target);
            }
        } else if (PyShlObject_HasIter(object)) {
            return lend(2, object, target);
        }
        PyErr_Format(PyExc_TypeError, "can't build IEnumerable value from '%s'",
                     Py_TYPE(object)->tp_name);
        return 0;
    }

private:
    static int lend(int32_t kind, void* value, VariantArg* target) {
        target->kind = kind;
        target->value = value;
        return 1;
    }
};

}  // namespace generic_kinds
