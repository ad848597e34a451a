// The members of _brevon_forms that take enumerables: each reads its IEnumerable<T> argument (None,
// a wrapped managed enumerable of the element, or a Python iterable read through the module's
// iterator callbacks). The Collect members answer a new managed array of the items read (null for
// None), the Sum members their sum. Each definition replaces the generated entry of the same name.
#include <cstdint>
#include <vector>

#include "_brevon_forms_entries.hpp"
#include "_brevon_forms_generic_forms.hpp"
#include "generic_items.hpp"
#include "trace.hpp"

namespace {

using namespace brevon_forms;
using si::generic_adapters::is_null_collection;
using si::generic_adapters::new_array;
using si::generic_adapters::read_enumerable;

constexpr const char* kType = "WrpNs_Brevon.WrpNs_Forms.WrpCs_Node_F44BC945";

template <class Form>
void* collect(const char* entry, VariantArg* values) {
    if (si::interop::call_fails(kType, entry) || is_null_collection(values)) return nullptr;
    std::vector<typename Form::Item> items;
    if (!read_enumerable<Form>(values, &items)) return nullptr;
    return new_array<Form>(std::move(items));
}

}  // namespace

// The entry of member NAME over FORM: si_entry_F44BC945_call_000_<NAME>(VariantArg*).
#define COLLECT_ENTRY(NAME, FORM)                                   \
    void* si_entry_F44BC945_call_000_##NAME(VariantArg* values) { \
        return collect<FORM>("call_000_" #NAME, values);            \
    }

COLLECT_ENTRY(CollectInt32, Form_A4A29720)
COLLECT_ENTRY(CollectString, Form_CBE911FC)
COLLECT_ENTRY(CollectNode, Form_F44BC945)

namespace {

// The sum of the items; 0 after a failure (its error pending or raised).
template <class Form>
int64_t sum(const char* entry, VariantArg* values) {
    if (si::interop::call_fails(kType, entry)) return 0;
    std::vector<typename Form::Item> items;
    if (!read_enumerable<Form>(values, &items)) return 0;
    int64_t total = 0;
    for (const auto item : items) total += item;
    return total;
}

}  // namespace

int64_t si_entry_F44BC945_call_000_SumInt32(VariantArg* values) {
    return sum<Form_A4A29720>("call_000_SumInt32", values);
}
int64_t si_entry_F44BC945_call_000_SumInt16(VariantArg* values) {
    return sum<Form_A2718E40>("call_000_SumInt16", values);
}
