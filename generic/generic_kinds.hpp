// The generic collection kinds Array, Iterable and Iter, written once over an element form and
// instantiated per module and element id:
//
//     generic_kinds::GenericArray<Element>      _ArrayWrapper_<E>, base _interop._ArrayWrapper
//     generic_kinds::GenericIterable<Element>   no type: the iteration of the Array type, and the
//                                               converter of enumerable parameters
//     generic_kinds::GenericIter<Element>       _IterWrapper_<E>, a context manager
//
// with their hosts PyHost_gn_Array<Element> (bound against "Brevon.Tamblo.Generic.SiApiArray_<E>"),
// PyHost_gn_Iterable<Element> and PyHost_gn_Iter<Element>, each a process-long singleton bound on
// first use.
//
// Element: the element contract of the list-algorithm core (list_core/list_core.hpp: In, convert,
// Out, to_python, discard) and
//     static constexpr const char* kId;       the element id, eight upper-case hex digits
//     using Pass = ...;                       what a managed entry takes for one value
//     static Pass pass(In&);
// and, where the module takes enumerables of it, the flags of IterableUse (below).
// The list algorithms are the core's with the array policy; the validity, creation, comparison, cast
// built-ins and converter are the protocol machinery's (protocol_wrapper.hpp,
// class_collection_type.hpp), so nothing here repeats them.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "class_collection_type.hpp"
#include "clr_object.hpp"
#include "collection_wrappers.hpp"
#include "generic_entries.hpp"
#include "list_core/kind_policies.hpp"
#include "list_core/list_core.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"
#include "type_registry.hpp"

namespace generic_kinds {

namespace ge = generic_entries;

// The managed adapter class of a kind (its adapter name) for the element, kept for the life of the
// process.
template <class Element, const char* const& Adapter>
const char* adapter_class() {
    static const std::string name = ge::adapter_class(Adapter, Element::kId);
    return name.c_str();
}

// ---- Hosts ------------------------------------------------------------------------------------

template <class Element>
class PyHost_gn_Array final
    : public PyShProtocolHostOf<PyHost_gn_Array<Element>, ge::array::kEntryCount> {
    using Base = PyShProtocolHostOf<PyHost_gn_Array<Element>, ge::array::kEntryCount>;
    using Pass = typename Element::Pass;
    using Out = typename Element::Out;
    using Sig = ge::array::Signatures<Pass, Out>;

public:
    int32_t sq_length(void* h) const { return fn<typename Sig::SqLength>(ge::array::kSqLength)(h); }
    int32_t sq_contains(void* h, Pass v) const {
        return fn<typename Sig::WithValue>(ge::array::kSqContains)(h, v);
    }
    int32_t sq_item(void* h, int32_t i, Out* out) const {
        return fn<typename Sig::GetItem>(ge::array::kSqGetItem)(h, i, out);
    }
    // The item without a range check: returned, or written through `out` for elements whose
    // entry takes an out pointer (value records, Guid).
    void sq_item_nocheck(void* h, int32_t i, Out* out) const {
        if constexpr (Element::kNoCheckByOut) {
            fn<typename Sig::GetItemNoCheckByOut>(ge::array::kSqGetItemNoCheck)(h, i, out);
        } else {
            *out = fn<typename Sig::GetItemNoCheck>(ge::array::kSqGetItemNoCheck)(h, i);
        }
    }
    int32_t sq_ssitem(void* h, int32_t i, Pass v) const {
        return fn<typename Sig::SetItem>(ge::array::kSqSetItem)(h, i, v);
    }
    void sq_ssitem_nocheck(void* h, int32_t i, Pass v) const {
        fn<typename Sig::SetItemNoCheck>(ge::array::kSqSetItemNoCheck)(h, i, v);
    }
    int32_t mp_subscript(void* h, const VariantArg* source, int32_t start, int32_t count,
                         int32_t step) const {
        return fn<typename Sig::SetItems>(ge::array::kMpSetItems)(h, source, start, count, step);
    }
    void reverse(void* h) const { fn<typename Sig::Action>(ge::array::kReverse)(h); }
    void sort(void* h, int32_t reverse) const { fn<typename Sig::Sort>(ge::array::kSort)(h, reverse); }
    int32_t index_by(void* h, int32_t has_start, int32_t start, int32_t has_stop, int32_t stop,
                     Pass v) const {
        return fn<typename Sig::IndexBy>(ge::array::kIndexBy)(h, has_start, start, has_stop, stop, v);
    }
    int32_t count_of(void* h, Pass v) const {
        return fn<typename Sig::WithValue>(ge::array::kCountOf)(h, v);
    }

private:
    friend Base;
    template <class F>
    F fn(int entry) const {
        return this->template at<F>(entry);
    }
    PyHost_gn_Array()
        : Base(adapter_class<Element, ge::array::kAdapter>(), ge::array::kMethodNames) {}
};

// What a module uses of an element's Iterable host, told by its element struct:
//     static constexpr bool kIterated = false;          nothing of the module is iterated over it
//                                                       (default true: its Array type is)
//     static constexpr bool kIterableArgument = true;   an enumerable of it is a parameter type
//                                                       (default false)
// The host binds GetEnumerator for the first and btp_IsAssignable for the second, in that order.
template <class Element>
struct IterableUse {
    static constexpr bool kIterated = [] {
        if constexpr (requires { Element::kIterated; }) {
            return Element::kIterated;
        } else {
            return true;
        }
    }();
    static constexpr bool kTaken = [] {
        if constexpr (requires { Element::kIterableArgument; }) {
            return Element::kIterableArgument;
        } else {
            return false;
        }
    }();
    static_assert(kIterated || kTaken, "an Iterable host binds at least one entry");
    static constexpr std::size_t kEntryCount = (kIterated ? 1 : 0) + (kTaken ? 1 : 0);
    static constexpr std::size_t kGetEnumerator = 0;
    static constexpr std::size_t kIsAssignable = kIterated ? 1 : 0;
    static constexpr const char* const* names() {
        if constexpr (kIterated && kTaken) {
            return ge::iterable::kIteratedAndTakenNames;
        } else if constexpr (kIterated) {
            return ge::iterable::kIteratedNames;
        } else {
            return ge::iterable::kTakenNames;
        }
    }
};

template <class Element>
class PyHost_gn_Iterable final
    : public PyShProtocolHostOf<PyHost_gn_Iterable<Element>, IterableUse<Element>::kEntryCount> {
    using Use = IterableUse<Element>;
    using Base = PyShProtocolHostOf<PyHost_gn_Iterable<Element>, Use::kEntryCount>;

public:
    int32_t get_enumerator(void* h, PyObjectOutArg* out) const {
        static_assert(Use::kIterated, "the module iterates over nothing of this element");
        return this->template at<ge::iterable::GetEnumerator>(Use::kGetEnumerator)(h, out);
    }
    int32_t btp_IsAssignable(const VariantArg* value) const {
        static_assert(Use::kTaken, "no parameter of the module is an enumerable of this element");
        return this->template at<ge::iterable::IsAssignable>(Use::kIsAssignable)(value);
    }

private:
    friend Base;
    PyHost_gn_Iterable() : Base(adapter_class<Element, ge::iterable::kAdapter>(), Use::names()) {}
};

template <class Element>
class PyHost_gn_Iter final
    : public PyShProtocolHostOf<PyHost_gn_Iter<Element>, ge::iter::kEntryCount> {
    using Base = PyShProtocolHostOf<PyHost_gn_Iter<Element>, ge::iter::kEntryCount>;

public:
    int32_t move_next(void* h, typename Element::Out* out) const {
        return this->template at<ge::iter::MoveNext<typename Element::Out>>(ge::iter::kMoveNext)(h,
                                                                                                 out);
    }

private:
    friend Base;
    PyHost_gn_Iter() : Base(adapter_class<Element, ge::iter::kAdapter>(), ge::iter::kMethodNames) {}
};

// An argument-only Array host: btp_IsAssignable alone.
template <class Element>
class PyHost_gn_ArgArray final : public PyShProtocolHostOf<PyHost_gn_ArgArray<Element>, 1> {
    using Base = PyShProtocolHostOf<PyHost_gn_ArgArray<Element>, 1>;
    friend Base;
    PyHost_gn_ArgArray()
        : Base(adapter_class<Element, ge::array::kAdapter>(), ge::array::kArgumentOnlyNames) {}
};

// ---- Iter ---------------------------------------------------------------------------------------

template <class Element>
struct GenericIter {
    static const GeneratedHostTable& host() { return PyHost_gn_Iter<Element>::get_instance(); }

    // Own host, then the interop disposable host as a referenced type.
    static const PyHostState& state() {
        static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_idisposable};
        static const PyHostState state = build_host_state(host(), builds_on, 1);
        return state;
    }

    // The own host only.
    static bool is_not_valid(std::string* message) { return wrp_host_not_valid(host(), message); }

    static PyTypeObject* type() { return &type_object(); }

    static inline const PyShProtocolInfo kInfo = {
        type,
        state,
        host,
        {ge::iter::kIsAssignable, ge::iter::kTypeOf, ge::iter::kCastTo, ge::iter::kCastAs,
         ge::iter::kAreSameProtoType},
        nullptr,
        "can't build IEnumerator value from '%s'",
    };
    using Slots = PyShProtocolType<kInfo>;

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
        static auto methods = Slots::template methods<2>({{
            {"__enter__", enter, METH_NOARGS, nullptr},
            {"__exit__", wrpPye_bltp_idisposable_exit, METH_VARARGS, nullptr},
        }});
        static PyTypeObject type = [] {
            PyTypeObject t = wrp_protocol_type_object(short_name(), Slots::tp_new,
                                                      Slots::tp_richcompare, methods.data());
            t.tp_iter = PyObject_SelfIter;
            t.tp_iternext = iternext;
            return t;
        }();
        return type;
    }

    static const char* short_name() {
        static const std::string name = std::string("_IterWrapper_") + Element::kId;
        return name.c_str();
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

// ---- Array --------------------------------------------------------------------------------------

// The core's host: the Array host's entries on the wrapper's handle.
template <class Element>
struct ArrayOps {
    using In = typename Element::In;
    using Out = typename Element::Out;
    static const PyHost_gn_Array<Element>& host() { return PyHost_gn_Array<Element>::get_instance(); }

    static int32_t length(PyObject* self) { return host().sq_length(clr_handle(self)); }
    static int32_t get_item(PyObject* self, int32_t index, Out* out) {
        return host().sq_item(clr_handle(self), index, out);
    }
    static void get_item_nocheck(PyObject* self, int32_t index, Out* out) {
        host().sq_item_nocheck(clr_handle(self), index, out);
    }
    static int32_t set_item(PyObject* self, int32_t index, In& in) {
        return host().sq_ssitem(clr_handle(self), index, Element::pass(in));
    }
    static void set_item_nocheck(PyObject* self, int32_t index, In& in) {
        host().sq_ssitem_nocheck(clr_handle(self), index, Element::pass(in));
    }
    static int32_t set_items(PyObject* self, const VariantArg* source, int32_t start, int32_t count,
                             int32_t step) {
        return host().mp_subscript(clr_handle(self), source, start, count, step);
    }
    static void reverse(PyObject* self) { host().reverse(clr_handle(self)); }
    static void sort(PyObject* self, int32_t reverse) { host().sort(clr_handle(self), reverse); }
    static int32_t index_by(PyObject* self, int32_t has_start, int32_t start, int32_t has_stop,
                            int32_t stop, In& in) {
        return host().index_by(clr_handle(self), has_start, start, has_stop, stop, Element::pass(in));
    }
    static int32_t count_of(PyObject* self, In& in) {
        return host().count_of(clr_handle(self), Element::pass(in));
    }
    static int32_t contains(PyObject* self, In& in) {
        return host().sq_contains(clr_handle(self), Element::pass(in));
    }
};

template <class Element>
struct GenericArray {
    using Core = list_core::ListCore<Element, ArrayOps<Element>, list_core::ArrayPolicy>;

    static const GeneratedHostTable& host() { return PyHost_gn_Array<Element>::get_instance(); }

    // Own host; then, as referenced types, the interop array host and the element's Iterable host.
    static const PyHostState& state() {
        static const PyShIsNotValidFn builds_on[] = {wrpPye_is_not_valid_array,
                                                     GenericIterable<Element>::is_not_valid};
        static const PyHostState state = build_host_state(host(), builds_on, 2);
        return state;
    }

    static bool is_not_valid(std::string* message) { return copy_if_invalid(state(), message); }

    static PyTypeObject* type() { return &type_object(); }

    static inline const PyShProtocolInfo kInfo = {
        type,
        state,
        host,
        {ge::array::kIsAssignable, ge::array::kTypeOf, ge::array::kCastTo, ge::array::kCastAs,
         ge::array::kAreSameProtoType},
        nullptr,
        "can't build Array value from '%s'",
    };
    using Slots = PyShProtocolType<kInfo>;
    using ClassSlots = PyShClassCollectionType<kInfo, ge::array::kReInterpretObj>;

    // The "O&" converter of an array parameter: None, an array of the type, an assignable class
    // wrapper, a list (kind 2) or another sized sequence (kind 3).
    static int convert(PyObject* object, VariantArg* target) {
        return ClassSlots::convert(object, target);
    }

    static PyTypeObject& type_object() {
        static auto methods = ClassSlots::template methods<6>({{
            {"index", Core::index, METH_VARARGS, nullptr},
            {"count", Core::count, METH_O, nullptr},
            {"sort", wrp_keywords_method(Core::sort), METH_VARARGS | METH_KEYWORDS, nullptr},
            {"reverse", Core::reverse, METH_NOARGS, nullptr},
            {"copy", Core::copy, METH_NOARGS, nullptr},
            {"contains", Core::contains, METH_O, nullptr},
        }});
        static PyTypeObject type = [] {
            PyTypeObject t =
                wrp_collection_type_object(short_name(), Slots::tp_new, Slots::tp_richcompare,
                                           methods.data(), wrp_list_protocol<Core, false>());
            t.tp_base = wrpPye_array_wrapper_type();
            t.tp_iter = GenericIterable<Element>::iter;
            return t;
        }();
        return type;
    }

    static const char* short_name() {
        static const std::string name = std::string("_ArrayWrapper_") + Element::kId;
        return name.c_str();
    }
};

// ---- Argument-only Array ----------------------------------------------------------------------

// An array of an element that the module only passes: no Python type, only the converter (None, an
// assignable class wrapper, a list, another sized sequence) over its one-entry host.
template <class Element>
struct GenericArgumentArray {
    static const GeneratedHostTable& host() { return PyHost_gn_ArgArray<Element>::get_instance(); }

    static const PyHostState& state() {
        static const PyHostState state = build_host_state(host(), nullptr, 0);
        return state;
    }

    static bool is_not_valid(std::string* message) { return copy_if_invalid(state(), message); }

    static inline const PyShProtocolInfo kInfo = {
        nullptr, state, host, {0, 0, 0, 0, 0}, nullptr, "can't build Array value from '%s'",
    };

    static int convert(PyObject* object, VariantArg* target) {
        return wrp_class_collection_convert(kInfo, object, target);
    }
};

}  // namespace generic_kinds
