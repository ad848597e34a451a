// Encoder parameters keep their encoder, their value type (also their `Type`) and their number of
// values; the arrays of the array forms are read whole while the constructor runs (a Python list or
// sequence through the module's item callbacks, so an item that does not convert fails the call),
// and the arrays of one form must be of one length. Each definition replaces the generated entry of
// the same name.
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "handles.hpp"
#include "imaging_entries.hpp"
#include "limnar_adapter_names.hpp"
#include "limnar_generic_forms.hpp"
#include "managed_exception.hpp"
#include "trace.hpp"

using si::interop::call_fails;

namespace {

constexpr const char* kEncoderParameterType = "System.Drawing.Imaging.EncoderParameter";

// EncoderParameterValueType.
enum ValueType : int32_t {
    kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kLongRange = 6, kUndefined = 7,
    kRationalRange = 8,
};

void* parameter(void* encoder, int32_t value_type, int32_t count) {
    si::interop::OwnedHandle handle(si::generic::construct(kEncoderParameterType));
    if (handle.get() == nullptr) return nullptr;
    si::generic::set_object(handle.get(), "Encoder", encoder);
    si::generic::set_scalar<int32_t>(handle.get(), "Type", value_type);
    si::generic::set_scalar<int32_t>(handle.get(), "ValueType", value_type);
    si::generic::set_scalar<int32_t>(handle.get(), "NumberOfValues", count);
    return handle.release();
}
// The number of items of an array argument, read item by item; false after raising (or with the
// Python error of an item pending).
template <class Form>
bool read_count(const VariantArg* array, const char* parameter_name, int32_t* count) {
    if (si::generic_adapters::is_null_collection(array)) return si::interop::raise_argument_null(parameter_name);
    std::vector<typename Form::Item> items;
    if (!si::generic_adapters::read_items<Form>(array, &items)) return false;
    return si::interop::int32_length(items.size(), count);
}

// The common length of the arrays of one form; false after raising when they differ.
template <class Form>
bool read_counts(std::initializer_list<const VariantArg*> arrays, int32_t* count) {
    int32_t first = -1;
    for (const VariantArg* array : arrays) {
        int32_t length = 0;
        if (!read_count<Form>(array, "value", &length)) return false;
        if (first >= 0 && length != first) {
            si::interop::raise("System.ArgumentException", "Parameter is not valid.");
            return false;
        }
        first = length;
    }
    *count = first;
    return true;
}

void* scalar(const char* entry, void* encoder, int32_t value_type) {
    return call_fails(limnar_adapters::kEncoderParameter, entry) ? nullptr : parameter(encoder, value_type, 1);
}

template <class Form>
void* arrays(const char* entry, void* encoder, int32_t value_type, std::initializer_list<const VariantArg*> values) {
    int32_t count = 0;
    if (call_fails(limnar_adapters::kEncoderParameter, entry) || !read_counts<Form>(values, &count)) return nullptr;
    return parameter(encoder, value_type, count);
}

void* bytes(const char* entry, void* encoder, const PyBytesArg* value, int32_t value_type) {
    if (call_fails(limnar_adapters::kEncoderParameter, entry)) return nullptr;
    if (value == nullptr || value->length < 0) return si::interop::raise_argument_null("value"), nullptr;
    int32_t count = 0;  // a managed byte array's length, which stops short of the Int32 range
    if (!si::interop::int32_length(static_cast<uint64_t>(value->length), &count)) return nullptr;
    return parameter(encoder, value_type, count);
}

using Int16s = brevon_forms::Form_A2718E40;
using Int32s = brevon_forms::Form_A4A29720;
using Int64s = brevon_forms::Form_E7C32114;

}  // namespace

void* si_entry_91E140D8_ctor_000_EncoderParameter(void* a0, uint8_t) { return scalar("ctor_000_EncoderParameter", a0, kByte); }
void* si_entry_91E140D8_ctor_001_EncoderParameter(void* a0, uint8_t, bool a2) {
    return scalar("ctor_001_EncoderParameter", a0, a2 ? kUndefined : kByte);
}
void* si_entry_91E140D8_ctor_002_EncoderParameter(void* a0, int16_t) { return scalar("ctor_002_EncoderParameter", a0, kShort); }
void* si_entry_91E140D8_ctor_003_EncoderParameter(void* a0, int64_t) { return scalar("ctor_003_EncoderParameter", a0, kLong); }
void* si_entry_91E140D8_ctor_004_EncoderParameter(void* a0, int32_t, int32_t) {
    return scalar("ctor_004_EncoderParameter", a0, kRational);
}
void* si_entry_91E140D8_ctor_005_EncoderParameter(void* a0, int64_t, int64_t) {
    return scalar("ctor_005_EncoderParameter", a0, kLongRange);
}
void* si_entry_91E140D8_ctor_006_EncoderParameter(void* a0, int32_t, int32_t, int32_t, int32_t) {
    return scalar("ctor_006_EncoderParameter", a0, kRationalRange);
}
void* si_entry_91E140D8_ctor_007_EncoderParameter(void* a0, PyStringArg* a1) {
    if (call_fails(limnar_adapters::kEncoderParameter, "ctor_007_EncoderParameter")) return nullptr;
    if (a1 == nullptr || a1->length < 0) return si::interop::raise_argument_null("value"), nullptr;
    // The text and its terminating zero: one more than the text's Int32 length, checked as a length.
    int32_t count = 0;
    if (!si::interop::int32_length(static_cast<uint64_t>(a1->length) + 1, &count)) return nullptr;
    return parameter(a0, kAscii, count);
}
void* si_entry_91E140D8_ctor_008_EncoderParameter(void* a0, PyBytesArg* a1) {
    return bytes("ctor_008_EncoderParameter", a0, a1, kByte);
}
void* si_entry_91E140D8_ctor_009_EncoderParameter(void* a0, PyBytesArg* a1, bool a2) {
    return bytes("ctor_009_EncoderParameter", a0, a1, a2 ? kUndefined : kByte);
}
void* si_entry_91E140D8_ctor_010_EncoderParameter(void* a0, VariantArg* a1) {
    return arrays<Int16s>("ctor_010_EncoderParameter", a0, kShort, {a1});
}
void* si_entry_91E140D8_ctor_011_EncoderParameter(void* a0, VariantArg* a1) {
    return arrays<Int64s>("ctor_011_EncoderParameter", a0, kLong, {a1});
}
void* si_entry_91E140D8_ctor_012_EncoderParameter(void* a0, VariantArg* a1, VariantArg* a2) {
    return arrays<Int32s>("ctor_012_EncoderParameter", a0, kRational, {a1, a2});
}
void* si_entry_91E140D8_ctor_013_EncoderParameter(void* a0, VariantArg* a1, VariantArg* a2) {
    return arrays<Int64s>("ctor_013_EncoderParameter", a0, kLongRange, {a1, a2});
}
void* si_entry_91E140D8_ctor_014_EncoderParameter(void* a0, VariantArg* a1, VariantArg* a2, VariantArg* a3, VariantArg* a4) {
    return arrays<Int32s>("ctor_014_EncoderParameter", a0, kRationalRange, {a1, a2, a3, a4});
}
void* si_entry_91E140D8_ctor_015_EncoderParameter(void* a0, int32_t a1, int32_t a2, int32_t) {
    return call_fails(limnar_adapters::kEncoderParameter, "ctor_015_EncoderParameter") ? nullptr : parameter(a0, a2, a1);
}
