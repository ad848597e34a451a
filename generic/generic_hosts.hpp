// The hosts of the generic kinds: the native tables of the managed entry points of one
// instantiation, bound by name against "Brevon.Tamblo.Generic.SiApi<Name>_<E>" on first use and kept
// for the life of the process (generic_kinds.hpp tells the element contract).
#pragma once

#include <cstddef>
#include <string>

#include "generic_entries.hpp"
#include "protocol_wrapper.hpp"

namespace generic_kinds {

namespace ge = generic_entries;

// The validity state of a generic type: its own host (Host), then the checks of the types it
// references (BuildsOn), in order; built once per instantiation.
template <const GeneratedHostTable& (*Host)(), PyShIsNotValidFn... BuildsOn>
const PyHostState& gn_host_state() {
    static const PyShIsNotValidFn builds_on[] = {BuildsOn...};
    static const PyHostState state = build_host_state(Host(), builds_on, sizeof...(BuildsOn));
    return state;
}

// The managed adapter class of a kind (its adapter name) for the element, kept for the life of the
// process.
template <class Element, const char* const& Adapter>
const char* adapter_class() {
    static const std::string name = ge::adapter_class(Adapter, Element::kId);
    return name.c_str();
}

// The name of a generic type of the element: "_<Kind>Wrapper_<E>", kept for the process.
template <class Element, const char* const& Kind>
const char* gn_short_name() {
    static const std::string name = std::string("_") + Kind + "Wrapper_" + Element::kId;
    return name.c_str();
}

// The positions of a kind's built-in entries in its host, from its entry list (`Entry`, the
// enumeration of a generic_entries kind).
template <class Entry>
inline constexpr PyShProtocolBuiltins kGnBuiltins = {Entry::kIsAssignable, Entry::kTypeOf,
                                                     Entry::kCastTo, Entry::kCastAs,
                                                     Entry::kAreSameProtoType};

// What each generic type kind declares alike, as the base of the kind `Derived`: its host (`Host`,
// bound against the kind's adapter), its validity state (the own host, then the checks of the
// types it builds on, in order), its type (Derived::type_object()) and its protocol info, whose
// converter fallback and refusal text the kind gives as kFallback and kCannotBuild.
template <class Derived, class Host, class Entry, PyShIsNotValidFn... BuildsOn>
struct GnKind {
    static const GeneratedHostTable& host() { return Host::get_instance(); }
    static const PyHostState& state() { return gn_host_state<host, BuildsOn...>(); }
    static PyTypeObject* type() { return &Derived::type_object(); }
    static inline const PyShProtocolInfo kInfo = {
        type, state, host, kGnBuiltins<Entry>, Derived::kFallback, Derived::kCannotBuild,
    };
};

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

}  // namespace generic_kinds
