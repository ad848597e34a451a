/*
 * Instantiates the list algorithms once for each of four collection policies and hands out the
 * resulting protocol slots and method tables. Each accessor builds its table in a function-local
 * static on the first call and then returns the same object, so the references stay valid while
 * type objects are built from them. The array table comes ready-made, while the other three are
 * picked by name from the core's twelve list methods.
 */
#include "generic_cores.hpp"

#include <algorithm>
#include <cstring>

#include "erased_elements.hpp"
#include "list_core/kind_policies.hpp"
#include "list_core/list_core.hpp"

namespace generic_kinds {

namespace {

template <class Policy>
using Core = list_core::ListCore<ErasedElement, ErasedHost, Policy>;
using ArrayCore = Core<list_core::ArrayPolicy>;
using IColCore = Core<list_core::GenericCollectionPolicy>;
using IListCore = Core<list_core::GenericListPolicy>;
using ListCore = Core<list_core::GenericGrowableListPolicy>;

// The core's list methods (the interop lists' table) in the order of `names`, the kind's own.
template <class KindCore, std::size_t N>
std::array<PyMethodDef, N> in_order(const char* const (&names)[N]) {
    const std::array<PyMethodDef, 12> all = wrp_list_methods<KindCore>();
    std::array<PyMethodDef, N> methods{};
    for (std::size_t i = 0; i < N; ++i) {
        // Each name must equal an ml_name in the core's table, because the search result is
        // dereferenced directly.
        methods[i] = *std::find_if(all.begin(), all.end(), [&](const PyMethodDef& method) {
            return std::strcmp(method.ml_name, names[i]) == 0;
        });
    }
    // All N entries are real methods with no null terminator, so this array cannot serve as
    // tp_methods by itself.
    return methods;
}

}  // namespace

const PyShCollectionSlots& array_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<ArrayCore, false>();
    return slots;
}

const std::array<PyMethodDef, 6>& array_methods() {
    static const std::array<PyMethodDef, 6> methods = wrp_array_methods<ArrayCore>();
    return methods;
}

const PyShCollectionSlots& icol_slots() {
    static const PyShCollectionSlots slots = wrp_collection_protocol<IColCore, true>();
    return slots;
}

const std::array<PyMethodDef, 7>& icol_methods() {
    // Leaves out insert, pop, index, sort and reverse, which depend on item positions. N is
    // deduced as 7 from the names, so adding one without changing the return type fails to
    // compile.
    static const auto methods = in_order<IColCore>(
        {"append", "remove", "clear", "extend", "contains", "count", "copy"});
    return methods;
}

const PyShCollectionSlots& ilist_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<IListCore>();
    return slots;
}

const std::array<PyMethodDef, 12>& ilist_methods() {
    // The same twelve names as in list_methods, in a different order.
    static const auto methods = in_order<IListCore>({"extend", "insert", "pop", "index", "count", "sort",
                                                     "reverse", "copy", "append", "remove", "clear",
                                                     "contains"});
    return methods;
}

const PyShCollectionSlots& list_slots() {
    static const PyShCollectionSlots slots = wrp_list_protocol<ListCore>();
    return slots;
}

const std::array<PyMethodDef, 12>& list_methods() {
    static const auto methods = in_order<ListCore>({"extend", "append", "insert", "remove", "pop", "clear",
                                                    "index", "count", "sort", "reverse", "copy",
                                                    "contains"});
    return methods;
}

}  // namespace generic_kinds
