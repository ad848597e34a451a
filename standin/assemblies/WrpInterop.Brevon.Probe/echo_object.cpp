// EchoObject: the managed side of a parameter of type Object. The value is read by its kind, the
// way managed code unpacks a VariantArg, and rebuilt through the module's callbacks.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "builders.hpp"
#include "echo.hpp"
#include "handles.hpp"
#include "managed_decimal.hpp"
#include "managed_exception.hpp"
#include "managed_values.hpp"
#include "python_tables.hpp"
#include "standin/text.hpp"

namespace probe {
namespace {

using brevon_abi::PyObj;
using si::interop::raise;

// Answers of the versioned read callbacks.
constexpr int kReadFailed = 0;
// The same number means different things by callback: 1 is an Int32 from read_vers_long but a
// DateTime from the date-time and time readers.
constexpr int kReadInt32 = 1, kReadInt64 = 2, kReadUInt64 = 3;
constexpr int kReadDateTime = 1, kReadDateTimeOffset = 2;

// Returns nullptr after raising, so that a switch can return the call directly.
PyObj* unexpected_answer(int answer) {
    raise("System.InvalidOperationException",
          "unexpected answer " + std::to_string(answer) + " of a versioned read callback");
    return nullptr;
}

// A managed object of a wrapper travels back as a handle of its own, with the key of its type.
PyObj* echo_handle(void* handle) {
    const PyWriteCallbacks* write = write_callbacks();
    if (write == nullptr) return nullptr;
    const si::Ref<> object = si::interop::resolve(handle);
    if (!object) return nullptr;
    // Equal type names give equal keys within one run of the process; std::hash promises nothing
    // between runs, so the key must not be stored.
    const auto type_key = static_cast<int64_t>(std::hash<std::string>{}(object->type_name()));
    // The incoming handle is resolved but not released here; Python receives a separate one.
    return write->write_tpo(si::interop::new_handle(object), type_key);
}

PyObj* echo_str(PyObj* str, const PyReadCallbacks& read) {
    PyStringArg view{-1, 1, nullptr};
    if (!read.read_string(str, &view)) return nullptr;
    return si::interop::new_py_str(si::utf16_from_units(view.data, view.unit_size, view.length));
}

// Borrows the object's bytes through a buffer view of the size the module asks for, copies them
// into a new byte array and releases the view whenever one was taken.
PyObj* echo_buffer(PyObj* object) {
    const PyBufferCallbacks* buffer = buffer_callbacks();
    if (buffer == nullptr) return nullptr;
    const int size = buffer->sizeof_buffer();
    // Also guards the cast below, where a negative int would turn into a huge size_t.
    if (size <= 0) {
        raise("System.InvalidOperationException", "the module gave no buffer view size");
        return nullptr;
    }
    // Elements of max_align_t give the view storage aligned for any ordinary type, and the
    // division rounds up: with 32-byte elements, a size of 80 gives (80 + 31) / 32 = 3 elements,
    // or 96 bytes.
    std::vector<std::max_align_t> storage(
        (static_cast<std::size_t>(size) + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    void* view = storage.data();
    buffer->create_buffer(view);
    PyBytesArg info{0, -1, nullptr};
    PyObj* result = nullptr;
    if (buffer->read_buffer_view(object, view, &info)) result = py_bytes(info.data, info.length);
    // The held flag decides, not the result, because a view may still be held when the read or
    // py_bytes has failed. The release has to come after py_bytes, which reads through info.data.
    if (info.held) buffer->release_buffer(view);
    return result;
}

// The callback's answer, not the size of the number, picks the write callback. All answers share
// one signed 64-bit slot: 18446744073709551615 arrives as -1 with kReadUInt64, and the cast back
// to unsigned restores it.
PyObj* echo_int(PyObj* integer, const PyReadCallbacks& read, const PyWriteCallbacks& write) {
    int64_t value = 0;
    switch (const int answer = read.read_vers_long(integer, &value)) {
        case kReadFailed: return nullptr;
        case kReadInt32: return write.write_long(static_cast<int32_t>(value));
        case kReadInt64: return write.write_longlong(value);
        case kReadUInt64: return write.write_ulonglong(static_cast<uint64_t>(value));
        default: return unexpected_answer(answer);
    }
}

PyObj* echo_decimal(PyObj* object, int (*reader)(PyObj*, Decimal*),
                    const PyWriteCallbacks& write) {
    Decimal record{};
    // The order matters: only a successfully read record may be settled. Settling turns a record
    // that still carries a raw double into a real decimal, or raises when it does not fit.
    if (!reader(object, &record) || !settle_decimal(&record)) return nullptr;
    return write.write_decimal(&record);
}

// A naive date-time or time comes as a DateTime (kind unspecified), an aware one as a
// DateTimeOffset.
PyObj* echo_clock(PyObj* object, int (*reader)(PyObj*, int64_t*), const PyWriteCallbacks& write) {
    // Room for either answer: the first word is the date-time word, and the second is the offset,
    // which is used only for a DateTimeOffset.
    int64_t words[2] = {0, 0};
    switch (const int answer = reader(object, words)) {
        case kReadFailed: return nullptr;
        case kReadDateTime: {
            const DateTime record{words[0], 0};
            return write.write_date_time(&record);
        }
        case kReadDateTimeOffset: {
            const DateTimeOffset record{words[0], words[1]};
            return write.write_date_time_offset(&record);
        }
        default: return unexpected_answer(answer);
    }
}

PyObj* echo_date(PyObj* date, const PyReadCallbacks& read, const PyWriteCallbacks& write) {
    int64_t word = 0;
    // Any nonzero answer counts as success here; unlike in echo_clock, the result is a DateTime
    // whichever it is.
    if (!read.read_vers_date(date, &word)) return nullptr;
    const DateTime record{word, 0};
    return write.write_date_time(&record);
}

PyObj* echo_time_delta(PyObj* delta, const PyReadCallbacks& read, const PyWriteCallbacks& write) {
    int64_t ticks = 0;
    if (!read.read_datetimedelta(delta, &ticks)) return nullptr;
    // The tick count is passed on unscaled.
    return write.write_datetimedelta(ticks);
}

PyObj* echo_guid(PyObj* uuid, const PyReadCallbacks& read, const PyWriteCallbacks& write) {
    Guid guid{};
    if (!si::interop::read_python_guid(read, uuid, &guid)) return nullptr;
    return write.write_guid(&guid);
}

// Kinds 3 and 5 to 14: read through the read table, rebuilt through the write table.
PyObj* echo_value(int32_t kind, PyObj* object) {
    const PyReadCallbacks* read = read_callbacks();
    // The write table is fetched only when the read table is there, so the one null test below
    // covers both.
    const PyWriteCallbacks* write = read != nullptr ? write_callbacks() : nullptr;
    if (write == nullptr) return nullptr;
    switch (kind) {
        case kVariantStr: return echo_str(object, *read);
        // What read_bool returns is the value itself, not a success flag as with the other
        // readers; any nonzero answer becomes 1.
        case kVariantBool: return write->write_bool(read->read_bool(object) ? 1 : 0);
        case kVariantInt: return echo_int(object, *read, *write);
        case kVariantFloat: {
            double value = 0;
            return read->read_double(object, &value) ? write->write_double(value) : nullptr;
        }
        // Both decimal forms share echo_decimal and differ only in the reader passed in, as
        // date-times and times do with echo_clock.
        case kVariantDecimal: return echo_decimal(object, read->read_decimal, *write);
        case kVariantDecimalTuple: return echo_decimal(object, read->read_decimal_tuple, *write);
        case kVariantDateTime: return echo_clock(object, read->read_vers_datetime, *write);
        case kVariantDate: return echo_date(object, *read, *write);
        case kVariantTime: return echo_clock(object, read->read_vers_time, *write);
        case kVariantTimeDelta: return echo_time_delta(object, *read, *write);
        case kVariantUuid: return echo_guid(object, *read, *write);
        default: break;
    }
    // Kinds that echo_object forwards without knowing them end here, so a new kind needs a case in
    // one of the two switches.
    raise("System.ArgumentException", "unknown variant kind " + std::to_string(kind));
    return nullptr;
}

}  // namespace

// Sorts the argument by kind: wrapper kinds go to echo_handle, bytes to the buffer table, and
// kinds without a case of their own to echo_value. A null argument gives None, just as
// kVariantNone does.
PyObj* echo_object(VariantArg* value) {
    if (value == nullptr) return py_none();
    // The cast is made before the kind is known, so object may be used only for kinds that carry a
    // Python object. For kVariantClass and kVariantStruct the same pointer is a managed handle and
    // is passed on uncast.
    auto* object = static_cast<PyObj*>(value->value);
    switch (value->kind) {
        case kVariantNone: return py_none();
        case kVariantClass:
        case kVariantStruct: return echo_handle(value->value);
        case kVariantBytes: return echo_buffer(object);
        case kVariantList:
        case kVariantTuple:
            raise("System.NotSupportedException",
                  "a Python list or tuple is read through the list callbacks");
            return nullptr;
        default: return echo_value(value->kind, object);
    }
}

}  // namespace probe
