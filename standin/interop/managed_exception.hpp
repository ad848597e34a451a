// Raising a managed exception from an entry: the exception's type name and message become two
// Python strs (by the module's str builder) handed to the module's exception callback, which turns
// them into a pending Python error. The entry then returns its failure value.
#pragma once

#include <cstdint>
#include <string_view>

namespace si::interop {

// Without the callbacks (not registered yet, or the domain is shut down and Python may be gone)
// the exception is only journaled, as "error unraised <type>: <message>".
void raise(std::string_view exception_type, std::string_view message);

// ArgumentNullException "Value cannot be null. (Parameter '<parameter>')"; always false, so that
// a check that fails can return it.
bool raise_argument_null(std::string_view parameter);

// ArgumentOutOfRangeException "Index was out of range. Must be non-negative and less than the size
// of the collection." followed by " (Parameter '<parameter>')" when a parameter is named; always
// false, so that a check that fails can return it.
bool raise_argument_out_of_range(std::string_view parameter);

// The most items a managed array or list holds: the runtime's largest array length.
inline constexpr int64_t kMaxCollectionLength = 0x7FFFFFC7;

// Whether a collection of `size` items grown by `runs` runs of `added` items stays within
// kMaxCollectionLength; false after raising OutOfMemoryException ("Array dimensions exceeded
// supported range."), before anything was copied or allocated. Negative arguments count as 0.
bool fits_collection_length(int64_t size, int64_t added, int64_t runs);

// The one checked conversion of a length that crosses as Int32 (a size, count, product or sum):
// `count` items of `item_bytes` each (1 for a plain count) as *length, true, where that stays
// within kMaxCollectionLength; else false after raising OutOfMemoryException ("Array dimensions
// exceeded supported range."), *length unchanged. The product is checked without being formed.
bool int32_length(uint64_t count, int32_t* length, uint64_t item_bytes = 1);

// Whether `bytes` stay within the memory the process may have: the machine's physical memory and
// the process's address-space and data limits. False after raising OutOfMemoryException, for
// objects made in great numbers, whose memory would otherwise run out only after minutes of
// growth, or end the process where an allocation outside the entry fails.
bool fits_in_memory(long double bytes);
// The same test, without raising.
bool within_memory(long double bytes);

}  // namespace si::interop
