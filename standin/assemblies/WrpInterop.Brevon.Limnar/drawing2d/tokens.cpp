// The tokens that a drawing surface hands out and takes back (a saved state, a container): new
// objects of their types, so that they can be passed back (a region's data: drawing/regions.cpp).
// Each definition replaces the generated entry of the same name.
#include "generic.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_entries.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

// A new object of the type made for the instance, or null after raising.
void* token(const char* owner, const char* entry, void* handle, const char* type) {
    if (call_fails(owner, entry) || !si::generic::check_instance(handle)) return nullptr;
    return si::generic::construct(type);
}

void* container(const char* entry, void* surface) {
    return token(limnar_adapters::kGraphics, entry, surface, "System.Drawing.Drawing2D.GraphicsContainer");
}

}  // namespace

void* si_entry_8D427901_call_000_Save(void* a0) {
    return token(limnar_adapters::kGraphics, "call_000_Save", a0, "System.Drawing.Drawing2D.GraphicsState");
}
void* si_entry_8D427901_call_000_BeginContainer(void* a0) { return container("call_000_BeginContainer", a0); }
void* si_entry_8D427901_call_001_BeginContainer(void* a0, const ShlRectangleObject*, const ShlRectangleObject*, int32_t) {
    return container("call_001_BeginContainer", a0);
}
void* si_entry_8D427901_call_002_BeginContainer(void* a0, const ShlRectangleFObject*, const ShlRectangleFObject*, int32_t) {
    return container("call_002_BeginContainer", a0);
}
