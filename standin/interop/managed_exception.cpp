#include "managed_exception.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "assembly.hpp"
#include "callbacks.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace si::interop {
namespace {

brevon_abi::PyObj* build_str(PyStrBuilderCallback build, std::string_view text) {
    const std::u16string units = utf16_from_utf8(text);
    const auto count = std::min<std::size_t>(units.size(), std::numeric_limits<int32_t>::max());
    return build(units.data(), static_cast<int32_t>(count));
}

}  // namespace

void raise(std::string_view exception_type, std::string_view message) {
    const Callbacks& registered = callbacks();
    if (registered.exception == nullptr || registered.str_builder == nullptr ||
        services().domain_alive() == 0) {
        if (journal_on()) {
            journal("error unraised " + std::string(exception_type) + ": " + std::string(message));
        }
        return;
    }
    // The callback takes over both references; a builder that failed hands it null.
    registered.exception(build_str(registered.str_builder, exception_type),
                         build_str(registered.str_builder, message));
}

bool fits_collection_length(int64_t size, int64_t added, int64_t runs) {
    size = std::max<int64_t>(size, 0);
    added = std::max<int64_t>(added, 0);
    runs = std::max<int64_t>(runs, 0);
    if (added == 0 || runs == 0 ||
        (size <= kMaxCollectionLength && added <= kMaxCollectionLength &&
         runs <= (kMaxCollectionLength - size) / added)) {
        return true;
    }
    raise("System.OutOfMemoryException", "Array dimensions exceeded supported range.");
    return false;
}

}  // namespace si::interop
