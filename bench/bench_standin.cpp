// What the benchmark's stand-in assembly does beyond the generated behaviour: MakeNumbers hands out
// a new managed Int32[] and OpenStream a new managed memory stream, which the bulk rows read through
// the module's array and stream wrappers. Each definition replaces the generated entry of the same
// name.
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "_brevon_bench_entries.hpp"
#include "_brevon_bench_generic_forms.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "memory_stream.hpp"
#include "trace.hpp"

namespace {

constexpr const char* kType = "WrpNs_Brevon.WrpNs_Bench.WrpCs_Target_BE7C1A01";

// Whether a count or length fits a managed array (0 to 2^31 - 1); raises when it does not.
bool valid_size(int64_t size, const char* parameter) {
    if (size >= 0 && size <= std::numeric_limits<int32_t>::max()) return true;
    si::interop::raise("System.ArgumentOutOfRangeException",
                       std::string("Specified argument was out of the range of valid values. (Parameter '") +
                           parameter + "')");
    return false;
}

}  // namespace

// 0, 1, ..., count - 1.
void* si_entry_BE7C1A01_call_000_MakeNumbers(void* self, int32_t count) {
    if (si::interop::call_fails(kType, "call_000_MakeNumbers")) return nullptr;
    if (!si::generic::check_instance(self) || !valid_size(count, "count")) return nullptr;
    try {
        std::vector<int32_t> numbers(static_cast<std::size_t>(count));
        for (int32_t k = 0; k < count; ++k) numbers[static_cast<std::size_t>(k)] = k;
        return si::generic_adapters::new_array<brevon_forms::Form_A4A29720>(std::move(numbers));
    } catch (const std::bad_alloc&) {
        si::interop::raise("System.OutOfMemoryException", "Array dimensions exceeded supported range.");
        return nullptr;
    }
}

// A readable, seekable stream of `length` bytes counting up from 0 (mod 256); ArgumentOutOfRange
// for a negative length or one past the largest managed array.
void si_entry_BE7C1A01_call_000_OpenStream(void* self, int64_t length, PyCollectionArg* out) {
    if (si::interop::call_fails(kType, "call_000_OpenStream")) return;
    *out = PyCollectionArg{};
    if (!si::generic::check_instance(self) || !valid_size(length, "length")) return;
    constexpr int32_t kReadSeek = si::interop::MemoryStream::kCanRead | si::interop::MemoryStream::kCanSeek;
    try {
        std::vector<uint8_t> contents(static_cast<std::size_t>(length));
        for (std::size_t k = 0; k < contents.size(); ++k) contents[k] = static_cast<uint8_t>(k);
        out->object.handle = si::interop::new_memory_stream(std::move(contents), kReadSeek, 0);
    } catch (const std::bad_alloc&) {
        si::interop::raise("System.OutOfMemoryException", "Insufficient memory for the stream.");
        return;
    }
    out->object.type_key = static_cast<int64_t>(
        std::hash<std::string>{}(si::interop::MemoryStream::kTypeName));
}
