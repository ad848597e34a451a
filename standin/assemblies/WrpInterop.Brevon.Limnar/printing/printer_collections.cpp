// The four collection classes of PrinterSettings. A collection is made from an array argument (a
// managed array or collection, a Python list or sequence read through the element's callbacks),
// grows by Add, copies into a managed array of its element or a Python list by CopyTo, and hands
// out items by position: SqGetItem answers 2 past the end, SqGetItemNoCheck raises
// IndexOutOfRangeException.
// Each definition replaces the generated entry of the same name.
#include "printer_collections.hpp"

#include <cstdint>
#include <utility>
#include <vector>

#include "builders.hpp"
#include "generic_arrays.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "managed_values.hpp"
#include "printing_entries.hpp"
#include "protocol_builtins.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

using si::ManagedValue;
using si::Ref;
using si::interop::call_fails;

namespace {

using namespace limnar_standin;

// How the items of one collection class cross: Form is the element's generic form (its array
// arguments), Item the entry's element argument, Out its item result.
template <class Form>
struct ObjectItems {
    using Item = void*;
    using Out = void*;
    // A null reference is stored as an empty ManagedValue, not as a value holding a null
    // reference, so a None item has one form in the collection.
    static ManagedValue value_of(const typename Form::Item& item) {
        return item ? ManagedValue(item) : ManagedValue();
    }
    // Tells None from a bad handle: a null handle is a valid null item and succeeds, while a
    // handle that resolves to nothing returns false, which makes add answer -1 without changing
    // the collection.
    static bool from_argument(void* handle, ManagedValue* value) {
        if (handle == nullptr) return *value = ManagedValue(), true;
        Ref<> object = si::interop::resolve(handle);
        if (!object) return false;
        *value = std::move(object);
        return true;
    }
    // get_if gives null when the value holds no object reference, so a stored None goes out as a
    // null handle. A real object gets a new handle on each call.
    static Out out_of(const ManagedValue& value) {
        const auto* object = std::get_if<Ref<>>(&value);
        return object != nullptr && *object ? si::interop::new_handle(*object) : nullptr;
    }
};

// Strings differ from the object classes in both directions: they arrive as text arguments and
// leave as Python objects, so no handle is involved.
struct StringItems {
    using Form = brevon_forms::Form_CBE911FC;
    using Item = PyStringArg*;
    using Out = PyObject*;
    // The item is tested for presence and not for length, so an empty string remains a string and
    // only a missing one becomes null.
    static ManagedValue value_of(const Form::Item& item) {
        return item ? ManagedValue(*item) : ManagedValue();
    }
    // A null pointer or a negative length means None, while length 0 is an empty string. Both
    // paths succeed; the bool result is there to match ObjectItems, whose conversion can fail.
    static bool from_argument(const PyStringArg* text, ManagedValue* value) {
        if (text == nullptr || text->length < 0) return *value = ManagedValue(), true;
        *value = si::utf16_from_units(text->data, text->unit_size, text->length);
        return true;
    }
    static Out out_of(const ManagedValue& value) { return si::interop::new_py_value(value); }
};

// The names are template parameters taken by reference to constants, because a string literal
// cannot be a template argument. Each class thus gets its own set of functions with its names
// built in, and kTypeName is what the handle is looked up against in the other methods.
template <class Form, class ItemsOf, const char* const& kWrapper, const char* const& kTypeName,
          const char* const& kConstructor>
struct CollectionEntries {
    using Items = ItemsOf;

    // All items are read and converted before the collection is made, so an item that fails to
    // convert leaves no half-filled collection behind.
    static void* construct(const VariantArg* array) {
        if (call_fails(kWrapper, kConstructor)) return nullptr;
        std::vector<typename Form::Item> items;
        if (!si::generic_adapters::read_items<Form>(array, &items)) return nullptr;
        std::vector<ManagedValue> values;
        values.reserve(items.size());
        for (const auto& item : items) values.push_back(Items::value_of(item));
        return new_class_collection(kTypeName, std::move(values));
    }

    // Returns the position of the new item, or -1 on failure. With three items present, size is 3,
    // the item is appended as the fourth and 3 is returned.
    static int32_t add(void* handle, typename Items::Item item) {
        Ref<> keep;
        ManagedValue value;
        if (call_fails(kWrapper, "call_000_Add")) return -1;
        si::EnumerableObject* collection = class_collection_of(handle, kTypeName, &keep);
        if (collection == nullptr || !Items::from_argument(item, &value)) return -1;
        const auto size = static_cast<int64_t>(collection->values().size());
        // The room is tested before the list is touched, so a refused Add leaves the collection as
        // it was.
        if (!si::interop::fits_collection_length(size, 1, 1)) return -1;
        collection->edit().push_back(std::move(value));
        return static_cast<int32_t>(size);  // within the limit, checked above
    }

    // Into a managed array of the element or a Python list from `index` on (copy_values_to).
    static void copy_to(void* handle, const VariantArg* array, int32_t index) {
        Ref<> keep;
        if (call_fails(kWrapper, "call_000_CopyTo")) return;
        const si::EnumerableObject* collection = class_collection_of(handle, kTypeName, &keep);
        if (collection != nullptr) copy_values_to<Form>(collection->values(), array, index);
    }

    // Three results: 0 with the item in *out, 2 for an index outside the collection, and -1 for a
    // failed call. With two items, index 1 gives 0, while 2 and -1 both give 2. A null item still
    // returns 0, so the caller must go by the result and not by *out.
    static int32_t get_item(void* handle, int32_t index, typename Items::Out* out) {
        Ref<> keep;
        if (call_fails(kWrapper, "btp_SqGetItem") || !si::interop::out_slot(out)) return -1;
        const si::EnumerableObject* collection = class_collection_of(handle, kTypeName, &keep);
        if (collection == nullptr) return -1;
        if (index < 0 || static_cast<std::size_t>(index) >= collection->values().size()) return 2;
        *out = Items::out_of(collection->values()[static_cast<std::size_t>(index)]);
        return 0;
    }

    // Despite its name, the index is checked here too; the difference from get_item is that a bad
    // one raises. A null result alone does not prove failure for the object classes, as a stored
    // None also comes out as a null handle.
    static typename Items::Out get_item_nocheck(void* handle, int32_t index) {
        Ref<> keep;
        if (call_fails(kWrapper, "btp_SqGetItemNoCheck")) return nullptr;
        const si::EnumerableObject* collection = class_collection_of(handle, kTypeName, &keep);
        if (collection == nullptr) return nullptr;
        // The negative test comes first because the cast to an unsigned size is meaningful only
        // for an index of 0 or more.
        if (index < 0 || static_cast<std::size_t>(index) >= collection->values().size()) {
            si::generic_adapters::raise_index_out_of_range();
            return nullptr;
        }
        return Items::out_of(collection->values()[static_cast<std::size_t>(index)]);
    }
};

// Named constants because CollectionEntries takes them by reference. The text is written by hand,
// so it must be kept equal to the constructor name that the entry macro builds from NAME.
constexpr const char* kSourcesCtor = "ctor_000_PaperSourceCollection";
constexpr const char* kSizesCtor = "ctor_000_PaperSizeCollection";
constexpr const char* kResolutionsCtor = "ctor_000_PrinterResolutionCollection";
constexpr const char* kStringsCtor = "ctor_000_StringCollection";

using Sources = CollectionEntries<brevon_forms::Form_AC7C9D35, ObjectItems<brevon_forms::Form_AC7C9D35>,
                                  limnar_adapters::kPrinterSettingsPaperSourceCollection, kPaperSourceCollection, kSourcesCtor>;
using Sizes = CollectionEntries<brevon_forms::Form_64F1E5C1, ObjectItems<brevon_forms::Form_64F1E5C1>,
                                limnar_adapters::kPrinterSettingsPaperSizeCollection, kPaperSizeCollection, kSizesCtor>;
using Resolutions = CollectionEntries<brevon_forms::Form_7758351C, ObjectItems<brevon_forms::Form_7758351C>,
                                      limnar_adapters::kPrinterSettingsPrinterResolutionCollection, kResolutionCollection, kResolutionsCtor>;
using Strings = CollectionEntries<StringItems::Form, StringItems, limnar_adapters::kPrinterSettingsStringCollection, kStringCollection,
                                  kStringsCtor>;

}  // namespace

// The five entries of each class, named by its wrapper id and class name.
#define PRINTER_COLLECTION_ENTRIES(ID, NAME, ENTRIES)                                              \
    void* si_entry_##ID##_ctor_000_##NAME(VariantArg* a0) { return ENTRIES::construct(a0); }       \
    int32_t si_entry_##ID##_call_000_Add(void* a0, ENTRIES::Items::Item a1) {                       \
        return ENTRIES::add(a0, a1);                                                               \
    }                                                                                              \
    void si_entry_##ID##_call_000_CopyTo(void* a0, VariantArg* a1, int32_t a2) {                   \
        ENTRIES::copy_to(a0, a1, a2);                                                              \
    }                                                                                              \
    int32_t si_entry_##ID##_btp_SqGetItem(void* a0, int32_t a1, ENTRIES::Items::Out* a2) {         \
        return ENTRIES::get_item(a0, a1, a2);                                                      \
    }                                                                                              \
    ENTRIES::Items::Out si_entry_##ID##_btp_SqGetItemNoCheck(void* a0, int32_t a1) {               \
        return ENTRIES::get_item_nocheck(a0, a1);                                                  \
    }

// The id, the class name and the CollectionEntries alias must belong together, as the macro does
// not check them against each other. This line defines
// si_entry_C2539E82_ctor_000_PaperSourceCollection and four more entries, each of which only
// forwards to Sources.
PRINTER_COLLECTION_ENTRIES(C2539E82, PaperSourceCollection, Sources)
PRINTER_COLLECTION_ENTRIES(FA590A4C, PaperSizeCollection, Sizes)
PRINTER_COLLECTION_ENTRIES(29353478, PrinterResolutionCollection, Resolutions)
PRINTER_COLLECTION_ENTRIES(D4AAC971, StringCollection, Strings)
