// Values of managed type Object in the generic property store: every kind the module's variant
// conversion describes is read before anything is stored, so a value that fails to convert leaves
// the store as it was. Numbers, strings and objects are kept as the store's own kinds (a boxed
// struct as a copy of its own); bytes, decimals, date-times, dates, times, time spans and GUIDs as
// the managed value's bytes under its type's name (value_bytes.hpp), handed back through the
// module's write callbacks. Python lists and tuples are refused: the store keeps no collections
// of Python values.
#include <string>
#include <vector>

#include "callback_tables.hpp"
#include "callbacks.hpp"
#include "generic.hpp"
#include "managed_exception.hpp"
#include "managed_values.hpp"
#include "value_bytes.hpp"

namespace si::generic {
namespace {

// Answers of the versioned date-time reads.
constexpr int kReadDateTime = 1, kReadDateTimeOffset = 2;

using PyObj = brevon_abi::PyObj;

const PyReadCallbacks* read_table() {
    const auto* table = static_cast<const PyReadCallbacks*>(interop::static_table(kStaticRead));
    if (table == nullptr) interop::raise("System.InvalidOperationException", "The module registered no read callbacks.");
    return table;
}

const PyWriteCallbacks* write_table() {
    const auto* table = static_cast<const PyWriteCallbacks*>(interop::static_table(kStaticWrite));
    if (table == nullptr) interop::raise("System.InvalidOperationException", "The module registered no write callbacks.");
    return table;
}

// A date-time read as a DateTime (kind unspecified) or, with an offset, a DateTimeOffset.
bool date_time_value(int answer, const int64_t (&words)[2], Value* kept) {
    if (answer == kReadDateTime) {
        *kept = value_bytes(kDateTimeType, DateTime{words[0], 0});
    } else if (answer == kReadDateTimeOffset) {
        *kept = value_bytes(kDateTimeOffsetType, DateTimeOffset{words[0], words[1]});
    }
    return answer == kReadDateTime || answer == kReadDateTimeOffset;
}

// The bytes of a buffer through the module's buffer callbacks.
bool bytes_value(PyObj* object, Value* kept) {
    const auto* buffers = static_cast<const PyBufferCallbacks*>(interop::static_table(kStaticBuffer));
    const int size = buffers != nullptr ? buffers->sizeof_buffer() : 0;
    if (size <= 0) {
        interop::raise("System.InvalidOperationException", "The module registered no buffer callbacks.");
        return false;
    }
    std::vector<unsigned char> view(static_cast<std::size_t>(size));
    buffers->create_buffer(view.data());
    PyBytesArg info{0, -1, nullptr};
    const bool read = buffers->read_buffer_view(object, view.data(), &info) != 0;
    if (read) {
        const auto* data = static_cast<const uint8_t*>(info.data);
        const std::size_t length = data != nullptr && info.length > 0 ? static_cast<std::size_t>(info.length) : 0;
        *kept = Ref<>(make_object<ValueBytes>(kByteArrayType, std::vector<uint8_t>(data, data + length)));
    }
    if (info.held != 0) buffers->release_buffer(view.data());
    return read;
}

// A Python value of a kind the read callbacks convert into a managed value.
bool python_value(int32_t kind, PyObj* object, Value* kept) {
    switch (kind) {
        case kVariantBytes:
            return bytes_value(object, kept);
        case kVariantList:
        case kVariantTuple:
            interop::raise("System.NotSupportedException",
                           "A property keeps no list or tuple of Python values.");
            return false;
        default:
            break;
    }
    const PyReadCallbacks* read = read_table();
    if (read == nullptr) return false;
    int64_t words[2] = {0, 0};
    switch (kind) {
        case kVariantDecimal:
        case kVariantDecimalTuple: {
            Decimal number{};
            const int done = kind == kVariantDecimal ? read->read_decimal(object, &number)
                                                     : read->read_decimal_tuple(object, &number);
            if (done != 0) *kept = value_bytes(kDecimalType, number);
            return done != 0;
        }
        case kVariantDateTime:
            return date_time_value(read->read_vers_datetime(object, words), words, kept);
        case kVariantTime:
            return date_time_value(read->read_vers_time(object, words), words, kept);
        case kVariantDate:
            return date_time_value(read->read_vers_date(object, words) != 0 ? kReadDateTime : 0, words, kept);
        case kVariantTimeDelta: {
            TimeSpan span{};
            if (read->read_datetimedelta(object, &span.ticks) == 0) return false;
            *kept = value_bytes(kTimeSpanType, span);
            return true;
        }
        case kVariantUuid: {
            Guid guid{};
            if (!interop::read_python_guid(*read, object, &guid)) return false;
            *kept = value_bytes(kGuidType, guid);
            return true;
        }
        default:
            interop::raise("System.NotSupportedException",
                           "A property keeps no value of variant kind " + std::to_string(kind) + ".");
            return false;
    }
}

// A kept record handed back through the write callbacks; null when the object keeps none.
PyObj* new_py_record(const Object& object, bool* record) {
    *record = facet_cast<ValueBytes>(&object) != nullptr;
    if (!*record) return nullptr;
    if (object.type_name() == kByteArrayType) return new_py_bytes(facet_cast<ValueBytes>(&object)->bytes);
    const PyWriteCallbacks* write = write_table();
    if (write == nullptr) return nullptr;
    DateTime date_time{};
    DateTimeOffset date_time_offset{};
    TimeSpan span{};
    Decimal number{};
    Guid guid{};
    if (record_of(&object, kDateTimeType, &date_time)) return write->write_date_time(&date_time);
    if (record_of(&object, kDateTimeOffsetType, &date_time_offset)) return write->write_date_time_offset(&date_time_offset);
    if (record_of(&object, kTimeSpanType, &span)) return write->write_datetimedelta(span.ticks);
    if (record_of(&object, kDecimalType, &number)) return write->write_decimal(&number);
    if (record_of(&object, kGuidType, &guid)) return write->write_guid(&guid);
    *record = false;  // bytes of another type: an object like any other
    return nullptr;
}

}  // namespace

bool read_value(const VariantArg* value, Value* kept) {
    if (value == nullptr) {
        interop::raise("System.ArgumentNullException", "Value cannot be null.");
        return false;
    }
    switch (value->kind) {
        case kVariantNone:
        case kVariantClass:
        case kVariantStruct:
        case kVariantStr:
        case kVariantBool:
        case kVariantInt:
        case kVariantFloat: {
            ManagedValue managed;
            if (!interop::read_managed_value(value, &managed)) return false;
            *kept = std::visit([](auto&& read) { return Value(std::move(read)); }, std::move(managed));
            if (const auto* object = std::get_if<Ref<>>(kept)) *kept = GenericObject::by_value(*object);
            return true;
        }
        default:
            return python_value(value->kind, static_cast<PyObj*>(value->value), kept);
    }
}

brevon_abi::PyObj* value_to_python(const Value& value) {
    if (const auto* object = std::get_if<Ref<>>(&value); object != nullptr && *object) {
        bool record = false;
        PyObj* built = new_py_record(**object, &record);
        if (record) return built;
        return interop::new_py_value(ManagedValue(GenericObject::by_value(*object)));
    }
    return interop::new_py_value(std::visit([](const auto& kept) { return ManagedValue(kept); }, value));
}

}  // namespace si::generic
