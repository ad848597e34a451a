// A category name collection keeps its names: a collection of its own class (class_collections.hpp)
// holding strings, which its own entries index, search and copy out. Each definition replaces the
// generated entry of the same name.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "class_collections.hpp"
#include "design_entries.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "managed_values.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using limnar_standin::class_collection_of;
using si::interop::call_fails;

namespace {

constexpr const char* kTypeName = "System.Drawing.Design.CategoryNameCollection";
using StringForm = brevon_forms::Form_CBE911FC;
constexpr int32_t kOutOfRange = 2;

void* new_collection(std::vector<si::ManagedValue> names) {
    return limnar_standin::new_class_collection(kTypeName, std::move(names));
}

bool in_range(const si::EnumerableObject& names, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < names.values().size();
}

}  // namespace

// A copy of another collection's names.
void* si_entry_1D6B641E_ctor_000_CategoryNameCollection(void* a0) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "ctor_000_CategoryNameCollection")) return nullptr;
    if (a0 == nullptr) {
        si::interop::raise_argument_null("value");
        return nullptr;
    }
    si::Ref<> holder;
    const si::EnumerableObject* names = class_collection_of(a0, kTypeName, &holder);
    return names != nullptr ? new_collection(names->values()) : nullptr;
}

// The names of a string array: a managed one, or a Python list or sequence read item by item.
void* si_entry_1D6B641E_ctor_001_CategoryNameCollection(VariantArg* a0) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "ctor_001_CategoryNameCollection")) return nullptr;
    if (si::generic_adapters::is_null_collection(a0)) {
        si::interop::raise_argument_null("value");
        return nullptr;
    }
    std::vector<StringForm::Item> items;
    if (!si::generic_adapters::read_items<StringForm>(a0, &items)) return nullptr;
    std::vector<si::ManagedValue> names;
    for (auto& item : items) {
        names.push_back(item ? si::ManagedValue{std::move(*item)} : si::ManagedValue{});
    }
    return new_collection(std::move(names));
}

// The names into a managed string array or a Python list from the index on (copy_values_to).
void si_entry_1D6B641E_call_000_CopyTo(void* a0, VariantArg* a1, int32_t a2) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "call_000_CopyTo")) return;
    si::Ref<> holder;
    const si::EnumerableObject* names = class_collection_of(a0, kTypeName, &holder);
    if (names != nullptr) limnar_standin::copy_values_to<StringForm>(names->values(), a1, a2);
}

// The position of the first equal name, -1 when none is; a null string finds a null name.
int32_t si_entry_1D6B641E_call_000_IndexOf(void* a0, PyStringArg* a1) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "call_000_IndexOf")) return -1;
    si::Ref<> holder;
    const si::EnumerableObject* names = class_collection_of(a0, kTypeName, &holder);
    if (names == nullptr) return -1;
    const si::ManagedValue wanted =
        a1 != nullptr && a1->length >= 0
            ? si::ManagedValue{si::utf16_from_units(a1->data, a1->unit_size, a1->length)}
            : si::ManagedValue{};
    const auto& values = names->values();
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (si::managed_equals(values[k], wanted)) return static_cast<int32_t>(k);
    }
    return -1;
}

int32_t si_entry_1D6B641E_btp_SqGetItem(void* a0, int32_t a1, PyObject** a2) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "btp_SqGetItem")) return -1;
    si::Ref<> holder;
    const si::EnumerableObject* names = class_collection_of(a0, kTypeName, &holder);
    if (names == nullptr) return -1;
    if (!in_range(*names, a1)) return kOutOfRange;
    *a2 = reinterpret_cast<PyObject*>(
        si::interop::new_py_value(names->values()[static_cast<std::size_t>(a1)]));
    return *a2 != nullptr ? 0 : -1;
}

PyObject* si_entry_1D6B641E_btp_SqGetItemNoCheck(void* a0, int32_t a1) {
    if (call_fails(limnar_adapters::kCategoryNameCollection, "btp_SqGetItemNoCheck")) return nullptr;
    si::Ref<> holder;
    const si::EnumerableObject* names = class_collection_of(a0, kTypeName, &holder);
    if (names == nullptr) return nullptr;
    if (!in_range(*names, a1)) {
        si::interop::raise_argument_out_of_range("index");
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(
        si::interop::new_py_value(names->values()[static_cast<std::size_t>(a1)]));
}
