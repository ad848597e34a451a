// Marks the few C functions a stand-in library exports; everything else is built hidden and the
// linker version script of each library lists the same names again.
#pragma once

#define SI_EXPORT extern "C" __attribute__((visibility("default")))
#define SI_WEAK __attribute__((weak))
