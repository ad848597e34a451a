// A runtime-wrapper library that lacks one of its five exports, for the host's missing-export path.
// None of these is ever called: the host fails while binding.
#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT int clrgate_load(const char*) { return 0; }
EXPORT int clrgate_initialize(const char*, const char*, int, const char**, const char**) { return -1; }
EXPORT int clrgate_create_delegate(const char*, const char*, const char*, void**) { return -1; }
EXPORT int clrgate_is_domain_initialized() { return 0; }
