// The remap tables of image attributes: each is read whole when it is set (a Python list or
// sequence through the module's item callbacks, every item a ColorMap or None) and kept, per
// colour-adjust type, as a managed array of its maps. Each definition replaces the generated entry
// of the same name.
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr int32_t kDefaultAdjustType = 0;  // ColorAdjustType.Default
constexpr int32_t kBrushAdjustType = 2;    // ColorAdjustType.Brush

using Maps = brevon_forms::Form_8D7E2A03;

void keep_remap_table(const char* entry, void* attributes, const VariantArg* map, int32_t type) {
    if (call_fails(limnar_adapters::kImageAttributes, entry) || !si::generic::check_instance(attributes)) return;
    if (si::generic_adapters::is_null_collection(map)) {
        si::interop::raise_argument_null("map");
        return;
    }
    std::vector<typename Maps::Item> maps;
    if (!si::generic_adapters::read_items<Maps>(map, &maps)) return;
    const si::interop::OwnedHandle array(si::generic_adapters::new_array<Maps>(std::move(maps)));
    si::generic::set_object(attributes, ("RemapTable" + std::to_string(type)).c_str(), array.get());
}

}  // namespace

void si_entry_0C843815_call_000_SetRemapTable(void* a0, VariantArg* a1) {
    keep_remap_table("call_000_SetRemapTable", a0, a1, kDefaultAdjustType);
}
void si_entry_0C843815_call_001_SetRemapTable(void* a0, VariantArg* a1, int32_t a2) {
    keep_remap_table("call_001_SetRemapTable", a0, a1, a2);
}
void si_entry_0C843815_call_000_SetBrushRemapTable(void* a0, VariantArg* a1) {
    keep_remap_table("call_000_SetBrushRemapTable", a0, a1, kBrushAdjustType);
}
