// The stand-in entries of _brevon_bench.Target as the reference bindings call them: bound by name
// through this library's own host environment (joining the runtime that brevon.vacuon started),
// typed by the generated entry header, so that every reference passes the same records to the same
// entries as the generated wrapper does.
#pragma once

#include <string>

#include "_brevon_bench_entries.hpp"
#include "host_entries.hpp"
#include "python.hpp"

struct ReferenceEntries {
    brevon_entries_BE7C1A01::ctor_000_Target construct = nullptr;
    brevon_entries_BE7C1A01::call_000_Touch touch = nullptr;
    brevon_entries_BE7C1A01::call_000_Pick pick_int32 = nullptr;
    brevon_entries_BE7C1A01::call_001_Pick pick_bool = nullptr;
    brevon_entries_BE7C1A01::call_002_Pick pick_str = nullptr;
    brevon_entries_BE7C1A01::get_Flag get_flag = nullptr;
    brevon_entries_BE7C1A01::set_Flag set_flag = nullptr;
    ExHost_FreeInstance free_instance = nullptr;
};

// Interns the core's identifiers and binds every entry, once. Import _brevon_bench first: its host start registers the callbacks
// through which the entries raise. Empty, or the text of the failure.
std::string bind_reference_entries();
// The entries; valid once bind_reference_entries() answered empty.
const ReferenceEntries& reference_entries();

// Lends a str (or None) as the String record, with the generated wrapper's own converter; 1, or 0
// with TypeError.
int lend_string(PyObject* object, PyStringArg* record);
