/*
 * Converts values of type Object in both directions between the module's records and ManagedValue,
 * using the callback tables the module registered. Reading goes by the record's kind: None and
 * managed objects are settled directly, and Python values go through the read table. Writing goes
 * by the alternative the value holds. Both tables are looked up at each use and may be null, so
 * they are tested before a callback is called.
 */
#include "managed_values.hpp"

#include <functional>
#include <limits>
#include <string>

#include "builders.hpp"
#include "callback_tables.hpp"
#include "callbacks.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"

namespace si::interop {
namespace {

// Answers of the versioned integer read.
constexpr int kReadInt32 = 1, kReadInt64 = 2, kReadUInt64 = 3;

const PyReadCallbacks* read_table() {
    return static_cast<const PyReadCallbacks*>(static_table(kStaticRead));
}

const PyWriteCallbacks* write_table() {
    return static_cast<const PyWriteCallbacks*>(static_table(kStaticWrite));
}

// The callback's answer tells how to take the 64 bits in word. An unsigned value travels in the
// signed word and is cast back: 18446744073709551615 arrives as -1. Values of 32 and 64 bits are
// both kept as int64_t, so a reader of the value need not tell them apart.
bool read_integer(brevon_abi::PyObj* object, const PyReadCallbacks& read, ManagedValue* value) {
    int64_t word = 0;
    switch (read.read_vers_long(object, &word)) {
        case kReadInt32:
        case kReadInt64:
            *value = word;
            return true;
        case kReadUInt64:
            *value = static_cast<uint64_t>(word);
            return true;
        default:
            return false;  // the read's Python error is pending
    }
}

bool read_python_value(int32_t kind, brevon_abi::PyObj* object, ManagedValue* value) {
    const PyReadCallbacks* read = read_table();
    if (read == nullptr) return false;
    switch (kind) {
        case kVariantStr: {
            PyStringArg view{-1, 1, nullptr};
            if (!read->read_string(object, &view)) return false;
            *value = utf16_from_units(view.data, view.unit_size, view.length);
            return true;
        }
        case kVariantBool:
            *value = read->read_bool(object);
            return true;
        case kVariantInt:
            return read_integer(object, *read, value);
        case kVariantFloat: {
            double real = 0;
            if (!read->read_double(object, &real)) return false;
            *value = real;
            return true;
        }
        default:
            raise("System.NotSupportedException",
                  "The stand-in's collections hold no values of variant kind " +
                      std::to_string(kind) + ".");
            return false;
    }
}

// The 128-bit parameter holds the full range of both int64_t and uint64_t, so one chain of
// comparisons serves both. 5 goes through write_long, 3000000000 through write_longlong and
// 10000000000000000000 through write_ulonglong. The last step is reached only by values above the
// int64_t maximum, as callers pass nothing below its minimum.
brevon_abi::PyObj* new_py_integer(__int128 integer, const PyWriteCallbacks& write) {
    if (integer >= std::numeric_limits<int32_t>::min() &&
        integer <= std::numeric_limits<int32_t>::max()) {
        return write.write_long(static_cast<int32_t>(integer));
    }
    if (integer >= std::numeric_limits<int64_t>::min() &&
        integer <= std::numeric_limits<int64_t>::max()) {
        return write.write_longlong(static_cast<int64_t>(integer));
    }
    return write.write_ulonglong(static_cast<uint64_t>(integer));
}

// A managed object goes back as a wrapper of a new handle, with the key of its type.
brevon_abi::PyObj* new_py_wrapper(const Ref<>& object, const PyWriteCallbacks& write) {
    // The key is a hash of the type's name, so objects of one type get equal keys. std::hash
    // promises equal results only within one run of the program, so the key must not be stored
    // beyond it.
    const auto type_key = static_cast<int64_t>(std::hash<std::string>{}(object->type_name()));
    return write.write_tpo(new_handle(object), type_key);
}

}  // namespace

bool read_managed_value(const VariantArg* record, ManagedValue* value) {
    if (record == nullptr) {
        raise("System.ArgumentNullException", "Value cannot be null.");
        return false;
    }
    // The kind decides what the value pointer is: a handle for classes and structs, a Python
    // object for the kinds passed on below. It must be known before the pointer is cast.
    switch (record->kind) {
        case kVariantNone:
            *value = std::monostate{};
            return true;
        case kVariantClass:
        case kVariantStruct: {
            // A wrapper kind without a handle is a null reference and reads the same as None.
            if (record->value == nullptr) {
                *value = std::monostate{};
                return true;
            }
            Ref<> object = resolve(record->value);
            // A handle that resolves to no object ends the read, with *value unchanged.
            if (!object) return false;
            *value = std::move(object);
            return true;
        }
        default:
            return read_python_value(record->kind, static_cast<brevon_abi::PyObj*>(record->value),
                                     value);
    }
}

bool read_python_guid(const PyReadCallbacks& read, brevon_abi::PyObj* uuid, Guid* guid) {
    read.read_guid(uuid, guid);
    const PyWriteCallbacks* write = write_table();
    const PyObjApiCallbacks api = object_api();
    // Both callbacks are checked before the probe is made, so that the bool it creates can be
    // released. When the answer is false, *guid must not be used, whatever it holds.
    if (write == nullptr || api.xdec_ref == nullptr) return false;
    brevon_abi::PyObj* confirmed = write->write_bool(0);
    if (confirmed == nullptr) return false;  // the read's error is pending
    api.xdec_ref(confirmed);
    return true;
}

brevon_abi::PyObj* new_py_value(const ManagedValue& value) {
    // None and text come first because neither needs the write table looked up below.
    if (std::holds_alternative<std::monostate>(value)) {
        const PyObjApiCallbacks api = object_api();
        if (api.get_none == nullptr) {
            raise("System.InvalidOperationException", "The module registered no object API.");
            return nullptr;
        }
        return api.get_none();
    }
    if (const auto* text = std::get_if<std::u16string>(&value)) return new_py_str(*text);
    const PyWriteCallbacks* write = write_table();
    if (write == nullptr) return nullptr;
    if (const auto* flag = std::get_if<bool>(&value)) return write->write_bool(*flag ? 1 : 0);
    if (const auto* integer = std::get_if<int64_t>(&value)) return new_py_integer(*integer, *write);
    if (const auto* integer = std::get_if<uint64_t>(&value))
        return new_py_integer(*integer, *write);
    if (const auto* real = std::get_if<double>(&value)) return write->write_double(*real);
    // Reached once None, text, bool, the integers and the float are ruled out. A new alternative
    // in ManagedValue needs its own branch above, or std::get throws bad_variant_access here.
    return new_py_wrapper(std::get<Ref<>>(value), *write);
}

}  // namespace si::interop
