/*
 * Raises managed exceptions for entries that fail, and holds the size and memory checks that
 * entries make before they build something large. All raising ends in one function, which builds
 * two strs and passes them to the registered callback, or only journals when it cannot. The
 * parameter and length helpers answer false after raising, so a caller can return their answer
 * directly as its own failure.
 */
#include "managed_exception.hpp"

#include <algorithm>
#include <initializer_list>
#include <ios>
#include <new>
#include <system_error>
#include <limits>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

#include "assembly.hpp"
#include "callbacks.hpp"
#include "standin/text.hpp"
#include "trace.hpp"

namespace si::interop {
namespace {

brevon_abi::PyObj* build_str(PyStrBuilderCallback build, std::string_view text) {
    const std::u16string units = utf16_from_utf8(text);
    // The builder takes its count as an int32, so longer text is cut at 2147483647 units instead
    // of wrapping to a negative count.
    const auto count = std::min<std::size_t>(units.size(), std::numeric_limits<int32_t>::max());
    return build(units.data(), static_cast<int32_t>(count));
}

}  // namespace

void raise(std::string_view exception_type, std::string_view message) {
    const Callbacks& registered = callbacks();
    // Both callbacks are needed, since the exception callback is useless without strs to hand it.
    // The domain is asked last, once the table is known to be filled.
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

// Call this only from inside a catch block: the bare throw rethrows the exception being handled,
// and with none it would end the process. The handlers run from narrow to general, because
// bad_alloc and system_error both derive from std::exception and would be swallowed by its handler
// if that came first. The outer try is needed because raise builds strings and may itself throw,
// which noexcept would turn into termination.
void raise_current_exception() noexcept {
    try {
        try {
            throw;
        } catch (const std::bad_alloc&) {
            raise("System.OutOfMemoryException", "Insufficient memory to continue the execution of the program.");
        } catch (const std::system_error& error) {  // streams' and the file system's failures
            raise("System.IO.IOException", error.what());
        } catch (const std::exception& error) {
            raise("System.Runtime.InteropServices.ExternalException", error.what());
        } catch (...) {
            raise("System.Runtime.InteropServices.SEHException", "External component has thrown an exception.");
        }
    } catch (...) {
        // Raising needed memory that is not there: the entry still fails, with no managed exception.
    }
}

bool raise_argument_null(std::string_view parameter) {
    std::string message("Value cannot be null. (Parameter '");
    message.append(parameter).append("')");
    raise("System.ArgumentNullException", message);
    return false;
}

bool raise_argument_out_of_range(std::string_view parameter) {
    std::string message("Index was out of range. Must be non-negative and less than the size of the collection.");
    if (!parameter.empty()) message.append(" (Parameter '").append(parameter).append("')");
    raise("System.ArgumentOutOfRangeException", message);
    return false;
}

namespace {

// The managed side's refusal of an array longer than it holds; always false.
bool raise_past_length() {
    raise("System.OutOfMemoryException", "Array dimensions exceeded supported range.");
    return false;
}

}  // namespace

bool fits_collection_length(int64_t size, int64_t added, int64_t runs) {
    size = std::max<int64_t>(size, 0);
    added = std::max<int64_t>(added, 0);
    runs = std::max<int64_t>(runs, 0);
    // Dividing the room left avoids forming added * runs, which could overflow. With size 10 and
    // added 4, runs may reach (2147483591 - 10) / 4 = 536870895. Testing added for 0 first also
    // keeps the division valid, and lets growth by nothing pass whatever the size.
    if (added == 0 || runs == 0 ||
        (size <= kMaxCollectionLength && added <= kMaxCollectionLength &&
         runs <= (kMaxCollectionLength - size) / added)) {
        return true;
    }
    return raise_past_length();
}

bool int32_length(uint64_t count, int32_t* length, uint64_t item_bytes) {
    const auto most = static_cast<uint64_t>(kMaxCollectionLength);
    // For items of 8 bytes the largest count is 2147483591 / 8 = 268435448. An item size of 0
    // skips the division and gives length 0.
    if (item_bytes != 0 && count > most / item_bytes) return raise_past_length();
    *length = static_cast<int32_t>(count * item_bytes);
    return true;
}

bool within_memory(long double bytes) {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long page_size = sysconf(_SC_PAGE_SIZE);
    // sysconf answers -1 when it cannot tell, and the machine's memory then sets no bound. The
    // product is formed in long double so that it cannot overflow a long.
    long double limit = pages > 0 && page_size > 0 ? static_cast<long double>(pages) * page_size
                                                   : std::numeric_limits<long double>::infinity();
    // The soft limits count, and the smallest bound wins: 16 GiB of memory under a 4 GiB
    // address-space limit gives 4 GiB. A limit that is unlimited or cannot be read changes
    // nothing.
    for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit given{};
        if (getrlimit(resource, &given) == 0 && given.rlim_cur != RLIM_INFINITY) {
            limit = std::min(limit, static_cast<long double>(given.rlim_cur));
        }
    }
    // The bound is a total; memory already in use is not subtracted from it.
    return bytes <= limit;
}

bool fits_in_memory(long double bytes) {
    if (within_memory(bytes)) return true;
    raise("System.OutOfMemoryException", "Insufficient memory to continue the execution of the program.");
    return false;
}

}  // namespace si::interop
