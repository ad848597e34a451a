// The Array kind: _ArrayWrapper_<E> over the list-algorithm core with the array policy, its
// converter, and the converter of arrays that are only passed (generic_kinds.hpp tells the element
// contract).
#pragma once

#include <string>

#include "class_collection_type.hpp"
#include "collection_wrappers.hpp"
#include "generic_hosts.hpp"
#include "generic_iteration.hpp"
#include "generic_cores.hpp"
#include "list_core/array_host_ops.hpp"
#include "list_core/kind_policies.hpp"
#include "protocol_types.hpp"
#include "protocol_wrapper.hpp"
#include "protocol_wrappers.hpp"

namespace generic_kinds {

// ---- Array --------------------------------------------------------------------------------------

template <class Element>
struct GenericArray
    : GnKind<GenericArray<Element>, PyHost_gn_Array<Element>, ge::array::Entry,
             wrpPye_is_not_valid_array, GenericIterable<Element>::is_not_valid> {
    using Common = typename GenericArray::GnKind;
    static constexpr PyShProtocolFallbackFn kFallback = nullptr;
    static constexpr const char* kCannotBuild = "can't build Array value from '%s'";
    using Slots = PyShClassCollectionType<Common::kInfo, ge::array::kReInterpretObj>;

    // The whole state: own host; then, as referenced types, the interop array host and the
    // element's Iterable host.
    static bool is_not_valid(std::string* message) { return copy_if_invalid(Common::state(), message); }

    // The "O&" converter of an array parameter: None, an array of the type, an assignable class
    // wrapper, a list (kind 2) or another sized sequence (kind 3).
    static int convert(PyObject* object, VariantArg* target) { return Slots::convert(object, target); }

    static PyTypeObject& type_object() {
        return gn_collection_type_object<Element, kArrayKind, Slots>(
            array_methods(), array_slots(),
            kHostTable<list_core::ArrayHostOps<PyHost_gn_Array<Element>, Element>, Element,
                       list_core::ArrayPolicy>,
            wrpPye_array_wrapper_type());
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
