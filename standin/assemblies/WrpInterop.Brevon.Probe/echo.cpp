#include "echo.hpp"

#include "echo_entries.hpp"
#include "managed_decimal.hpp"
#include "managed_exception.hpp"
#include "python_tables.hpp"
#include "standin/text.hpp"
#include "builders.hpp"
#include "trace.hpp"

namespace probe {
namespace {

using brevon_abi::PyObj;
using si::interop::call_fails;

// Bits 0-61 of a date-time word hold the ticks, bits 62-63 the kind.
constexpr int64_t kTicksMask = (int64_t{1} << 62) - 1;

template <typename Function>
struct ParameterOf;
template <typename Result, typename Parameter>
struct ParameterOf<Result (*)(Parameter)> {
    using type = Parameter;
};

template <std::size_t Index>
using EntryFunction = typename echo::EntryType<Index>::type;
template <std::size_t Index>
using Parameter = typename ParameterOf<EntryFunction<Index>>::type;

bool entry_fails(std::size_t index) { return call_fails(echo::kType, echo::kMethodNames[index]); }

// A record parameter must be there: generated code always passes its own storage.
bool missing(const void* record) {
    if (record != nullptr) return false;
    si::interop::raise("System.ArgumentNullException", "Value cannot be null.");
    return true;
}

// The primitive kinds: the value goes back through one entry of the write table.
template <std::size_t Index, auto Writer>
PyObj* echo_primitive(Parameter<Index> value) {
    if (entry_fails(Index)) return nullptr;
    const PyWriteCallbacks* write = write_callbacks();
    return write != nullptr ? (write->*Writer)(value) : nullptr;
}

PyObj* echo_string(PyStringArg* value) {
    if (entry_fails(echo::kString)) return nullptr;
    if (value == nullptr || value->length < 0) return py_none();  // a null string
    return si::interop::new_py_str(si::utf16_from_units(value->data, value->unit_size, value->length));
}

PyObj* echo_bytes(PyBytesArg* value) {
    if (entry_fails(echo::kBytes)) return nullptr;
    if (value == nullptr || value->length < 0) return py_none();  // a null array
    return py_bytes(value->data, value->length);
}

PyObj* echo_decimal(Decimal* value) {
    if (entry_fails(echo::kDecimal) || missing(value)) return nullptr;
    Decimal record = *value;
    if (!settle_decimal(&record)) return nullptr;
    const PyWriteCallbacks* write = write_callbacks();
    return write != nullptr ? write->write_decimal(&record) : nullptr;
}

// The managed DateTime keeps its word; the offset word that follows a local value is the local
// zone's offset, and the stand-in's local zone is UTC.
PyObj* echo_date_time(DateTime* value) {
    if (entry_fails(echo::kDateTime) || missing(value)) return nullptr;
    const DateTime record{value->ticks, 0};
    const PyWriteCallbacks* write = write_callbacks();
    return write != nullptr ? write->write_date_time(&record) : nullptr;
}

// A DateTimeOffset holds a clock time without kind; a local clock time arrives with offset 0,
// which is the stand-in's local zone.
PyObj* echo_date_time_offset(DateTimeOffset* value) {
    if (entry_fails(echo::kDateTimeOffset) || missing(value)) return nullptr;
    const DateTimeOffset record{value->ticks & kTicksMask, value->offset};
    const PyWriteCallbacks* write = write_callbacks();
    return write != nullptr ? write->write_date_time_offset(&record) : nullptr;
}

PyObj* echo_guid(Guid* value) {
    if (entry_fails(echo::kGuid) || missing(value)) return nullptr;
    const Guid record = *value;
    const PyWriteCallbacks* write = write_callbacks();
    return write != nullptr ? write->write_guid(&record) : nullptr;
}

PyObj* echo_variant(VariantArg* value) {
    if (entry_fails(echo::kObject)) return nullptr;
    return echo_object(value);
}

template <std::size_t Index, EntryFunction<Index> function>
si::interop::Entry bind() {
    return si::interop::entry<EntryFunction<Index>, function>(echo::kMethodNames[Index]);
}

template <std::size_t Index, auto Writer>
si::interop::Entry primitive() {
    return bind<Index, echo_primitive<Index, Writer>>();
}

const si::interop::Entry kEntries[] = {
    primitive<echo::kBoolean, &PyWriteCallbacks::write_bool>(),
    primitive<echo::kSByte, &PyWriteCallbacks::write_long>(),
    primitive<echo::kByte, &PyWriteCallbacks::write_ulong>(),
    primitive<echo::kInt16, &PyWriteCallbacks::write_long>(),
    primitive<echo::kUInt16, &PyWriteCallbacks::write_ulong>(),
    primitive<echo::kInt32, &PyWriteCallbacks::write_long>(),
    primitive<echo::kUInt32, &PyWriteCallbacks::write_ulong>(),
    primitive<echo::kInt64, &PyWriteCallbacks::write_longlong>(),
    primitive<echo::kUInt64, &PyWriteCallbacks::write_ulonglong>(),
    primitive<echo::kSingle, &PyWriteCallbacks::write_double>(),
    primitive<echo::kDouble, &PyWriteCallbacks::write_double>(),
    primitive<echo::kChar, &PyWriteCallbacks::write_char>(),
    bind<echo::kString, echo_string>(),
    bind<echo::kBytes, echo_bytes>(),
    bind<echo::kDecimal, echo_decimal>(),
    bind<echo::kDateTime, echo_date_time>(),
    bind<echo::kDateTimeOffset, echo_date_time_offset>(),
    primitive<echo::kTimeSpan, &PyWriteCallbacks::write_datetimedelta>(),
    bind<echo::kGuid, echo_guid>(),
    bind<echo::kObject, echo_variant>(),
};
static_assert(sizeof(kEntries) / sizeof(kEntries[0]) == echo::kEntryCount, "one entry per method");

}  // namespace

extern const si::interop::Class echo_class = {echo::kType, kEntries};

}  // namespace probe
