// Font collections list their families: the installed collection the three generic families, a
// private collection one family per font file added, named after the file (its name without
// folder and extension), each once. The names are kept in the property store. Each definition
// replaces the generated entry of the same name.
#include <string>
#include <vector>

#include "drawing/drawing_objects.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"
#include "text_entries.hpp"
#include "trace.hpp"

using namespace limnar_standin;
using si::interop::call_fails;

namespace {

constexpr const char* kInstalledType = "System.Drawing.Text.InstalledFontCollection";
constexpr const char* kNames = "FamilyNames";
constexpr char16_t kSeparator = u'\0';

bool is_installed(void* collection) {
    const si::Ref<> object = si::interop::resolve(collection);
    return object && object->type_name() == kInstalledType;
}

// The family names a private collection lists, in the order their files were added.
std::vector<std::u16string> names_of(void* collection) {
    std::vector<std::u16string> names;
    const std::u16string kept = text_of(collection, kNames);
    std::size_t start = 0;
    while (start < kept.size()) {
        std::size_t end = kept.find(kSeparator, start);
        if (end == std::u16string::npos) end = kept.size();
        names.push_back(kept.substr(start, end - start));
        start = end + 1;
    }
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
    for (const std::u16string& listed : names_of(collection)) {
        if (listed == name) return true;
    }
    return false;
}

void* si_entry_CEEB5CC6_get_Families(void* a0) {
    if (call_fails(limnar_adapters::kFontCollection, "get_Families") || !si::generic::check_instance(a0)) return nullptr;
    if (is_installed(a0)) return installed_families();
    std::vector<si::Ref<>> families;
    for (std::u16string& name : names_of(a0)) {
        const si::interop::OwnedHandle handle(new_family(std::move(name)));
        families.push_back(si::interop::resolve(handle.get()));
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
    if (family.empty() || family.find(kSeparator) != std::u16string::npos) {
        si::interop::raise("System.IO.FileNotFoundException", "File not found.");
        return;
    }
    if (collection_lists(a0, family)) return;
    std::u16string kept = text_of(a0, kNames);
    if (!kept.empty()) kept += kSeparator;
    set_text(a0, kNames, kept + family);
}
