// What every generated entry of a wrapped class does by default: constructors make an object of
// the class, properties keep their values in the object's own store, methods record their call and
// answer the neutral value of their result, and the built-ins answer from the type table.
// Hand-written entries replace the generated ones where a class needs real behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <unordered_map>
#include <variant>
#include <vector>

#include "brevon_abi.hpp"
#include "standin/object.hpp"

namespace si::generic {

// A property value as the store keeps it.
using Value = std::variant<std::monostate, int64_t, uint64_t, double, bool, std::u16string, Ref<>>;

// An object of a generated class.
class GenericObject : public Object {
public:
    static constexpr Facet kFacet = Facet::generic_object;
    // The managed default comparison of two objects of one generated type: -1, 0 or 1.
    using Comparison = int (*)(const GenericObject& a, const GenericObject& b);
    using Object::Object;
    const void* facet(Facet facet) const override { return facet == kFacet ? this : nullptr; }
    // A boxed struct (a type deriving from System.ValueType) equals another box of its type with
    // the same field values, as the managed ValueType.Equals does; a class object only itself.
    bool equals(const Object& other) const override;
    int32_t hash() const override;
    // The comparison registered for the object's type (register_comparison), with another object
    // of the same type; none for any other type or object.
    bool compare_to(const Object& other, int* order) const override;
    // A boxed struct crosses by value: a property keeps a copy of its own and hands out copies, so
    // changing a value read from a property, or the value given to it, leaves the other unchanged.
    // Any other object is shared.
    static Ref<> by_value(const Ref<>& object);
    std::unordered_map<std::string, Value> store;

private:
    bool is_value_type() const;
    // The registry's comparison of the object's type (one entry per type, so two objects with the
    // same entry are of one type), or null; looked up once, at the object's first comparison.
    const Comparison* comparison() const;

    mutable const Comparison* comparison_ = nullptr;
    mutable bool comparison_looked_up_ = false;
};

// The value the object's store keeps under the property; null when it keeps none.
const Value* stored_value(const GenericObject& object, const char* property);
// The value of kind T kept under the property; null when none is kept or one of another kind.
template <typename T>
const T* stored(const GenericObject& object, const char* property) {
    const Value* value = stored_value(object, property);
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}

// A store entry made ahead of the change that adds it: its node, and room in the store for one
// entry more, are allocated here, so that adding it afterwards (`store.insert(std::move(entry))`,
// for a property the store does not keep yet) allocates nothing and cannot fail. An entry that
// changes its object in several steps makes its entries first, and then changes.
using Store = decltype(GenericObject::store);
Store::node_type new_entry(Store& store, const char* property, Value value);

// A value of one property, as `store_all` takes it.
using Field = std::pair<const char*, Value>;
// Stores several values as one change, all or none: the entries are made (and room in the store
// for those it does not keep yet) before the first value is stored, so that storing them cannot
// fail. For an entry that sets two or more properties of an object (a buffer's count and size, a
// transform's parts). The handle form raises for a bad handle and answers false then.
void store_all(Store& store, std::initializer_list<Field> fields);
bool store_all(void* handle, std::initializer_list<Field> fields);
// A scalar as the store keeps it (and as set_scalar stores it).
template <typename T>
Value scalar(T value) {
    if constexpr (std::is_same_v<T, bool>) {
        return Value(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return Value(static_cast<double>(value));
    } else if constexpr (std::is_unsigned_v<T>) {
        return Value(static_cast<uint64_t>(value));
    } else {
        return Value(static_cast<int64_t>(value));
    }
}

// Registers a type of this assembly in the process's type table.
void register_type(const char* full_name, const char* base, const char* interfaces);
using Comparison = GenericObject::Comparison;
// Gives a generated type of this assembly its default comparison (the order its CompareTo
// reports), which sorts of its values then follow; a type without one cannot be sorted. Answers
// true, so that a registration can initialise a constant.
bool register_comparison(const char* full_name, Comparison comparison);
// Registers an enumeration of this assembly with its members (separated by ';', in declaration
// order, each "Name" or "Name=Value"; a member without a value follows the one before it, the first
// is 0), which Type.GetEnumNames, Enum.GetNames and the GetValues entries answer.
void register_enum(const char* full_name, const char* member_names);

// A new object of the class, as a new handle.
void* construct(const char* full_name);
// The same for a constructor that takes the object's name, which it keeps as its Name.
void* construct_named(const char* full_name, const PyStringArg* name);
// A new reference to None (through the module's object API), the neutral object result.
brevon_abi::PyObj* none();

// Property store. Each getter raises a managed exception for a bad handle and answers `neutral`.
template <typename T>
T get_scalar(void* handle, const char* property, T neutral);
template <typename T>
void set_scalar(void* handle, const char* property, T value);
brevon_abi::PyObj* get_string(void* handle, const char* property);
void set_string(void* handle, const char* property, const PyStringArg* value);
void* get_object(void* handle, const char* property);
void set_object(void* handle, const char* property, void* value_handle);
void set_variant(void* handle, const char* property, const VariantArg* value);
// Whether the store holds a value (not null) for the property: a nullable property's has-value.
bool has_value(void* handle, const char* property);
// Forgets the property's value (a nullable property made absent).
void clear_value(void* handle, const char* property);
// A value of managed type Object: the store keeps every kind the variant conversion describes
// (generic_values.cpp) except Python lists and tuples, which raise NotSupportedException. The value
// is read first: a value that fails to convert changes nothing.
void set_value(void* handle, const char* property, const VariantArg* value);
brevon_abi::PyObj* get_value(void* handle, const char* property);
// The steps of those two: the value an argument describes, as the store keeps it (a boxed struct
// as a copy of its own); false after raising or with the read callback's Python error pending.
bool read_value(const VariantArg* value, Value* kept);
// A new Python object for a kept value (a boxed struct as a copy), or null with an error.
brevon_abi::PyObj* value_to_python(const Value& value);
void get_interface(void* handle, const char* property, PyObjectOutArg* out);
// A value kept as its bytes (all zeros when never set): a GUID, a value record.
void set_blob(void* handle, const char* property, const void* data, std::size_t size);
void get_blob(void* handle, const char* property, void* data, std::size_t size);
void set_guid(void* handle, const char* property, const Guid& guid);
Guid get_guid(void* handle, const char* property);
template <typename Record>
void set_record(void* handle, const char* property, const Record& record) {
    set_blob(handle, property, &record, sizeof record);
}
template <typename Record>
Record get_record(void* handle, const char* property) {
    Record record;
    get_blob(handle, property, &record, sizeof record);
    return record;
}
// A byte[] (None when never set or set to null), as the module's bytes builder makes it. Each of
// these is kept as an object that compares by its bytes.
void set_bytes(void* handle, const char* property, const PyBytesArg* value);
// The value that set_bytes stores (no value for null), and that of bytes kept, for `store_all`.
Value bytes_value(const PyBytesArg* value);
Value bytes_value(std::vector<uint8_t> bytes);
brevon_abi::PyObj* get_bytes(void* handle, const char* property);
// The same values for hand-written entries: the bytes kept (false when none is), and new bytes.
bool get_byte_vector(void* handle, const char* property, std::vector<uint8_t>* bytes);
void set_byte_vector(void* handle, const char* property, std::vector<uint8_t> bytes);

// The items of a generic indexer live in the same store, one entry per index set.
std::string item_key(int32_t index);
bool has_item(void* handle, int32_t index);

// Checks an instance handle as every instance entry does (a managed exception for a bad one).
bool check_instance(void* handle);

// The built-ins, for a class of the given full name.
int32_t type_of(const char* full_name, void** out);
int32_t cast_to(const char* full_name, const VariantArg* object, void** out);
int32_t cast_as(const char* full_name, void* handle, void** out);
bool is_assignable(const char* full_name, void* handle);
bool is_assignable(const char* full_name, const VariantArg* object);
// Whether the object may be used as the class (the process's type table).
bool is_instance(const Object& object, const char* full_name);
int32_t reinterpret(void* handle, void** out);
int32_t cast_from(void* handle, void* type_handle, void** out);

}  // namespace si::generic
