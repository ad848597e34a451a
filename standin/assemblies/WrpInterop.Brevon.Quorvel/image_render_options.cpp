// ImageRenderOptions' asset folders: a List<String>, set from a managed List<String> (kept itself,
// so two options objects may share one), or made of its own from a Python list or a sequence
// (read item by item through the module's callbacks); None clears it. Each definition replaces
// the generated entry of the same name.
#include <functional>
#include <string>

#include "generic.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "quorvel_entries.hpp"
#include "quorvel_generic_forms.hpp"
#include "trace.hpp"

namespace {

constexpr const char* kOptionsType = "WrpNs_Brevon.WrpNs_Quorvel.WrpCs_ImageRen_397D9354";
using Folders = brevon_forms::Form_CBE911FC;

}  // namespace

void si_entry_397D9354_get_AssetDirectories(void* self, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (si::interop::call_fails(kOptionsType, "get_AssetDirectories")) return;
    if (!si::generic::check_instance(self)) return;
    out->object.handle = si::generic::get_object(self, "AssetDirectories");
    if (out->object.handle != nullptr) {
        out->object.type_key = static_cast<int64_t>(std::hash<std::string>{}(
            "System.Collections.Generic.List`1[" + std::string(Folders::kElementType) + "]"));
    }
}

void si_entry_397D9354_set_AssetDirectories(void* self, VariantArg* folders) {
    if (si::interop::call_fails(kOptionsType, "set_AssetDirectories")) return;
    if (!si::generic::check_instance(self)) return;
    if (si::generic_adapters::is_null_collection(folders)) {
        si::generic::set_object(self, "AssetDirectories", nullptr);
        return;
    }
    if (folders->kind <= 1) {  // a wrapped managed list: kept itself, as a managed setter keeps it
        using si::generic_adapters::Sequence;
        si::Ref<> keep;
        if (si::generic_adapters::array_of<Folders, Sequence::list>(folders->value, &keep)) {
            si::generic::set_object(self, "AssetDirectories", folders->value);
        }
        return;
    }
    std::vector<Folders::Item> items;
    if (!si::generic_adapters::read_items<Folders>(folders, &items)) return;
    void* list = si::generic_adapters::new_list<Folders>(std::move(items));
    si::generic::set_object(self, "AssetDirectories", list);
    si::interop::free_handle(list);
}
