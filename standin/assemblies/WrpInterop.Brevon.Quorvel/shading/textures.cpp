// Textures keep the name they are made with; everything else they keep (file name, content, wrap
// modes, filters, the UV transform) lives in the generic store. Each definition replaces the
// generated entry of the same name.
#include "handles.hpp"
#include "materials.hpp"
#include "quorvel_adapter_names.hpp"
#include "shading_entries.hpp"
#include "trace.hpp"

using namespace quorvel_standin;

namespace {

void* named(const char* type, const char* entry, const char* full_name, const PyStringArg* name) {
    if (si::interop::call_fails(type, entry)) return nullptr;
    return si::interop::new_handle(new_named(full_name, name));
}

}  // namespace

void* si_entry_CB172637_ctor_001_Texture(PyStringArg* name) {
    return named(quorvel_adapters::kTexture, "ctor_001_Texture", "Brevon.Quorvel.Shading.Texture", name);
}

void* si_entry_EEF2E716_ctor_000_TextureBase(PyStringArg* name) {
    return named(quorvel_adapters::kTextureBase, "ctor_000_TextureBase", "Brevon.Quorvel.Shading.TextureBase", name);
}
