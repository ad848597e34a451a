// Font collections list their families: the installed collection the three generic families, a
// private collection one family per font file added, named after the file (its name without
// folder and extension), each once. A private collection keeps its names in a name list (with its
// index by name) in its property store. Each definition replaces the generated entry of the same
// name.
#include <string>
#include <vector>

#include "drawing/drawing_objects.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "name_list.hpp"
#include "standin/text.hpp"
#include "text_entries.hpp"
#include "trace.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

constexpr const char* kInstalledType = "System.Drawing.Text.InstalledFontCollection";
constexpr const char* kNames = "FamilyNames";

bool is_installed(void* collection) {
    const si::Ref<> object = si::interop::resolve(collection);
    return object && object->type_name() == kInstalledType;
}

// The family names of a private collection, in the order their files were added.
class FamilyNames final : public si::Object {
public:
    FamilyNames() : Object("System.Collections.Generic.List`1[System.String]") {}
    NameList names;
};

// The collection's family names, made on first use when `make`; null for an object without a
// store (or without names yet, when not `make`).
NameList* names_of(void* collection, bool make) {
    const si::Ref<> object = si::interop::resolve(collection);
    auto* generic = si::facet_cast<si::generic::GenericObject>(object.get());
    if (generic == nullptr) return nullptr;
    const auto found = generic->store.find(kNames);
    if (found != generic->store.end()) {
        if (const auto* held = std::get_if<si::Ref<>>(&found->second); held != nullptr && *held) {
            return &static_cast<FamilyNames*>(held->get())->names;
        }
    }
    if (!make) return nullptr;
    si::Ref<> made(si::make_object<FamilyNames>());
    NameList* names = &static_cast<FamilyNames*>(made.get())->names;
    generic->store[kNames] = std::move(made);
    return names;
}

// The family a font file holds: the file's name without its folder and extension.
std::u16string family_of_file(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(u"/\\");
    std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

bool limnar_standin::collection_lists(void* collection, const std::u16string& name) {
    // Without a collection, and in the installed one, every name is an installed family, as the
    // one-argument FontFamily constructor takes it.
    if (collection == nullptr || is_installed(collection)) return true;
    const NameList* names = names_of(collection, false);
    return names != nullptr && names->find(name).has_value();
}

void* si_entry_CEEB5CC6_get_Families(void* a0) {
    if (call_fails(limnar_adapters::kFontCollection, "get_Families") || !si::generic::check_instance(a0)) return nullptr;
    if (is_installed(a0)) return installed_families();
    std::vector<si::Ref<>> families;
    if (const NameList* names = names_of(a0, false)) {
        for (const std::u16string& name : names->names()) {
            const si::interop::OwnedHandle handle(new_family(name));
            families.push_back(si::interop::resolve(handle.get()));
        }
    }
    return si::generic_adapters::new_array<brevon_forms::Form_3D48B6B2>(std::move(families));
}

void si_entry_B36E5C9A_call_000_AddFontFile(void* a0, PyStringArg* a1) {
    if (call_fails(limnar_adapters::kPrivateFontCollection, "call_000_AddFontFile") || !si::generic::check_instance(a0)) return;
    if (a1 == nullptr || a1->length < 0) {
        si::interop::raise_argument_null("filename");
        return;
    }
    const std::u16string family =
        family_of_file(si::utf16_from_units(a1->data, a1->unit_size, a1->length));
    // No file has an empty name or a name with a zero character in it.
    if (family.empty() || family.find(u'\0') != std::u16string::npos) {
        si::interop::raise("System.IO.FileNotFoundException", "File not found.");
        return;
    }
    NameList* names = names_of(a0, true);
    if (names != nullptr && !names->find(family)) names->add(family);
}
