// The HRESULT-like statuses that the runtime-wrapper exports answer. Distinct values tell the
// failures apart in test output.
#pragma once

#include <cstdint>

namespace si::status {

inline constexpr int32_t ok = 0;
inline constexpr int32_t fail = static_cast<int32_t>(0x80004005u);            // no domain
inline constexpr int32_t unexpected = static_cast<int32_t>(0x8000FFFFu);      // runtime not loaded
inline constexpr int32_t invalid_arg = static_cast<int32_t>(0x80070057u);     // null or bad argument
inline constexpr int32_t file_not_found = static_cast<int32_t>(0x80070002u);  // assembly not found
inline constexpr int32_t bad_image = static_cast<int32_t>(0x8007000Bu);       // assembly not loadable
inline constexpr int32_t already_exists = static_cast<int32_t>(0x800700B7u);  // domain exists
inline constexpr int32_t entry_not_found = static_cast<int32_t>(0x80131513u); // type or method

}  // namespace si::status
