// ImageRenderOptions' asset folders: a List<String> of its own (string_lists.hpp). Each definition
// replaces the generated entry of the same name.
#include "quorvel_adapter_names.hpp"
#include "quorvel_entries.hpp"
#include "string_lists.hpp"

void si_entry_397D9354_get_AssetDirectories(void* self, PyCollectionArg* out) {
    quorvel_standin::get_string_list(self, quorvel_adapters::kImageRenderOptions, "get_AssetDirectories", "AssetDirectories", out);
}

void si_entry_397D9354_set_AssetDirectories(void* self, VariantArg* folders) {
    quorvel_standin::set_string_list(self, quorvel_adapters::kImageRenderOptions, "set_AssetDirectories", "AssetDirectories", folders);
}
