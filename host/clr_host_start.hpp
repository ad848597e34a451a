// The one call through which a hosting module brings up its managed side.
#pragma once

// What a module hands over beyond the object API, and whether it needs the object host. The
// collector module hands over nothing more and binds no object host; the casting-helpers module
// hands over nothing more but binds it; the reflection, drawing and 3D modules hand over both
// callback lists and bind it.
struct ClrHostStartOptions {
    const void* const* static_callbacks = nullptr;   // null-terminated list of static tables
    const void* const* generic_callbacks = nullptr;  // the module's per-element tables
    bool hand_over_callback_lists = false;
    bool bind_object_host = true;
};

// Starts or joins the runtime, binds the exchange host, registers the module's callbacks, starts
// the managed services and binds the object host. 0, or -1 with a TypeError set; never throws.
// The assembly name must stay valid for the life of the process.
int initialize_clr_host(const char* runtime_version, const char* assembly_name, bool debug,
                        const char* product, const char* module_name,
                        const ClrHostStartOptions& options);
