// The Echo members of _brevon_forms: each reads its array argument (None, a wrapped managed array,
// a Python list or sequence read through the module's callbacks) into a new managed array of the
// same element, and the Count members answer how many items they read. Each definition replaces
// the generated entry of the same name.
#include <cstdint>
#include <vector>

#include "_brevon_forms_entries.hpp"
#include "_brevon_forms_generic_forms.hpp"
#include "generic_items.hpp"
#include "trace.hpp"

namespace {

using namespace brevon_forms;
using si::generic_adapters::echo_array;
using si::generic_adapters::read_items;

constexpr const char* kType = "WrpNs_Brevon.WrpNs_Forms.WrpCs_Node_F44BC945";

template <class Form>
void* echo(const char* entry, VariantArg* values) {
    if (si::interop::call_fails(kType, entry)) return nullptr;
    return echo_array<Form>(values);
}

// A new managed List<T> of the items read (not an array), or null after a failure.
template <class Form>
void* new_list(const char* entry, VariantArg* values) {
    if (si::interop::call_fails(kType, entry)) return nullptr;
    std::vector<typename Form::Item> items;
    if (!read_items<Form>(values, &items)) return nullptr;
    return si::generic_adapters::new_list<Form>(std::move(items));
}

// The number of items read, or -1 after a failure (its error pending or raised).
template <class Form>
int32_t count(const char* entry, VariantArg* values) {
    if (si::interop::call_fails(kType, entry)) return -1;
    std::vector<typename Form::Item> items;
    if (!read_items<Form>(values, &items)) return -1;
    return static_cast<int32_t>(items.size());
}

}  // namespace

// The entry of member NAME over FORM: si_entry_F44BC945_call_000_<NAME>(VariantArg*).
#define FORMS_ENTRY(RESULT, ACTION, NAME, FORM)                      \
    RESULT si_entry_F44BC945_call_000_##NAME(VariantArg* values) { \
        return ACTION<FORM>("call_000_" #NAME, values);              \
    }

FORMS_ENTRY(void*, echo, EchoInt32, Form_A4A29720)
FORMS_ENTRY(void*, echo, EchoDouble, Form_1BA766B5)
FORMS_ENTRY(void*, echo, EchoBoolean, Form_3AC634AC)
FORMS_ENTRY(void*, echo, EchoString, Form_CBE911FC)
FORMS_ENTRY(void*, echo, EchoBytes, Form_8A028265)
FORMS_ENTRY(void*, echo, EchoGuid, Form_59F49626)
FORMS_ENTRY(void*, echo, EchoNode, Form_F44BC945)
FORMS_ENTRY(void*, new_list, NewNodeList, Form_F44BC945)
FORMS_ENTRY(void*, echo, EchoRows, Form_F25B175D)
FORMS_ENTRY(void*, echo, EchoVec, Form_29B75A02)
FORMS_ENTRY(int32_t, count, CountInt16, Form_A2718E40)
FORMS_ENTRY(int32_t, count, CountObjects, Form_F372CE9B)
