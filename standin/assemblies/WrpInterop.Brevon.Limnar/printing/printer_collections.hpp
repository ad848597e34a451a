// The collections of printer settings (paper sizes, paper sources, resolutions and printer names):
// managed collections of their own class that keep their items, so that the interop collection and
// enumerable adapters (length, membership, counting, enumeration) serve them as they serve every
// collection, while their own entries add, copy and read items by position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brevon_abi.hpp"
#include "standin/sequence_objects.hpp"

namespace limnar_standin {

constexpr const char* kPaperSizeCollection = "System.Drawing.Printing.PrinterSettings+PaperSizeCollection";
constexpr const char* kPaperSourceCollection = "System.Drawing.Printing.PrinterSettings+PaperSourceCollection";
constexpr const char* kResolutionCollection = "System.Drawing.Printing.PrinterSettings+PrinterResolutionCollection";
constexpr const char* kStringCollection = "System.Drawing.Printing.PrinterSettings+StringCollection";

// A new collection of that class holding the values, as a new handle.
void* new_printer_collection(const char* type_name, std::vector<si::ManagedValue> values);

// The collection of that class behind a handle, or null after raising (a bad handle, or an object
// of another class: InvalidCastException). *keep holds it.
si::EnumerableObject* printer_collection_of(void* handle, const char* type_name, si::Ref<>* keep);

}  // namespace limnar_standin
