/*
 * Keeps the state of generated objects in a map from property name to Value, and answers property
 * access, equality, hashing, ordering and casts from it. A call arrives with a handle, which is
 * resolved to a Ref that must outlive any pointer into the store; getters then turn the kept value
 * into a scalar, a Python object or a new handle. Boxed structs are copied on the way in and out,
 * while other objects are shared. Type questions go to the process-wide type table, so types need
 * registering before their objects are used.
 */
#include "generic.hpp"

#include <type_traits>

#include "assembly.hpp"
#include "builders.hpp"
#include "callbacks.hpp"
#include "handles.hpp"
#include "managed_values.hpp"
#include "standin/text.hpp"
#include "standin/type_object.hpp"

namespace si::generic {

void register_type(const char* full_name, const char* base, const char* interfaces) {
    interop::services().register_type(full_name, base, interfaces);
}

bool GenericObject::is_value_type() const { return is_instance(*this, "System.ValueType"); }

namespace {

// Allocated on first use and never destroyed, so registrations that run while other translation
// units initialise their constants find a built map, and none is torn down at exit.
std::unordered_map<std::string, Comparison>& comparisons() {
    static auto* const registered = new std::unordered_map<std::string, Comparison>();
    return *registered;
}

}  // namespace

// A second registration under one name replaces the function inside the same entry, so pointers to
// that entry that objects have already cached stay valid.
bool register_comparison(const char* full_name, Comparison comparison) {
    comparisons()[full_name] = comparison;
    return true;
}

// The cached pointer survives later registrations because an unordered_map does not move its
// elements when it rehashes. A failed lookup is cached too, so a type's comparison has to be
// registered before its objects are first compared.
const Comparison* GenericObject::comparison() const {
    if (!comparison_looked_up_) {
        const auto found = comparisons().find(type_name());
        comparison_ = found != comparisons().end() ? &found->second : nullptr;
        comparison_looked_up_ = true;
    }
    return comparison_;
}

bool GenericObject::compare_to(const Object& other, int* order) const {
    const auto* box = facet_cast<GenericObject>(&other);
    const Comparison* mine = comparison();
    // Comparing entry addresses stands in for comparing type names. Without a match the function
    // returns false and leaves *order unwritten.
    if (box == nullptr || mine == nullptr || box->comparison() != mine) return false;
    *order = (*mine)(*this, *box);
    return true;
}

namespace {

// Field values compare by value; fields holding objects by the objects' own equality.
bool same_value(const Value& a, const Value& b) {
    const auto* x = std::get_if<Ref<>>(&a);
    const auto* y = std::get_if<Ref<>>(&b);
    if (x == nullptr || y == nullptr) {
        // The kinds must match before the values are compared: an int64_t 5 and a uint64_t 5 have
        // different indexes and are unequal. A Ref against any other kind also ends here as false.
        return a.index() == b.index() && std::visit(
            [&b](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Not reached at run time, since equal indexes with a Ref on one side would mean
                // Refs on both; it exists because std::visit instantiates the lambda for every
                // alternative.
                if constexpr (std::is_same_v<T, Ref<>>) {
                    return false;
                } else {
                    return value == std::get<T>(b);
                }
            }, a);
    }
    // A null reference equals only another null one, and this test keeps the next line from
    // dereferencing null.
    if (!*x || !*y) return x->get() == y->get();
    return x->get() == y->get() || (*x)->equals(**y);
}

bool same_store(const std::unordered_map<std::string, Value>& a,
                const std::unordered_map<std::string, Value>& b) {
    // With equal sizes, finding every name of a in b proves that b has no extra names, so one pass
    // is enough.
    if (a.size() != b.size()) return false;
    for (const auto& [name, value] : a) {
        const auto found = b.find(name);
        if (found == b.end() || !same_value(value, found->second)) return false;
    }
    return true;
}

}  // namespace

// Identity is tested first, which is the only way a class object can be equal. The store is
// compared last, after the cheaper tests on the type.
bool GenericObject::equals(const Object& other) const {
    if (this == &other) return true;
    const auto* box = facet_cast<GenericObject>(&other);
    return box != nullptr && box->type_name() == type_name() && is_value_type() &&
           same_store(store, box->store);
}

int32_t GenericObject::hash() const {
    if (!is_value_type()) return Object::hash();
    // Equal boxes hash alike: the type's name and every number field, whatever the store's order
    // (-0.0 and 0.0 are equal, so they hash alike too).
    std::size_t h = std::hash<std::string>{}(type_name());
    // Adding the field hashes makes the result independent of the map's iteration order. Only
    // double and int64_t values are mixed in; a field of another kind adds just its name's hash,
    // so boxes differing only there collide but are still told apart by equals.
    for (const auto& [name, value] : store) {
        std::size_t field = std::hash<std::string>{}(name);
        if (const double* d = std::get_if<double>(&value)) field ^= std::hash<double>{}(*d == 0 ? 0.0 : *d) * 31;
        if (const int64_t* i = std::get_if<int64_t>(&value)) field ^= std::hash<int64_t>{}(*i) * 31;
        h += field;
    }
    return static_cast<int32_t>(h);
}

// The copy gets its own map, so changing its fields leaves the source alone, but a Ref inside the
// map still points to the same object as before.
Ref<> GenericObject::by_value(const Ref<>& object) {
    const auto* box = facet_cast<GenericObject>(object.get());
    if (box == nullptr || !box->is_value_type()) return object;
    Ref<GenericObject> copy = make_object<GenericObject>(box->type_name());
    copy->store = box->store;
    return copy;
}

void register_enum(const char* full_name, const char* member_names) {
    interop::services().register_type(full_name, "System.Enum", "");
    interop::services().register_enum_names(full_name, member_names);
}

// The returned handle belongs to the caller, who has to free it.
void* construct(const char* full_name) {
    return interop::new_handle(make_object<GenericObject>(full_name));
}

void* construct_named(const char* full_name, const PyStringArg* name) {
    // OwnedHandle holds the new handle while the name is stored; release() then passes it to the
    // caller.
    interop::OwnedHandle handle(construct(full_name));
    set_string(handle.get(), "Name", name);
    return handle.release();
}

brevon_abi::PyObj* none() {
    const PyObjApiCallbacks api = interop::object_api();
    return api.get_none != nullptr ? api.get_none() : nullptr;
}

// The pointer leads into the object's store, so it is good only while the object lives and the
// entry is kept.
const Value* stored_value(const GenericObject& object, const char* property) {
    const auto found = object.store.find(property);
    return found != object.store.end() ? &found->second : nullptr;
}

Store::node_type new_entry(Store& store, const char* property, Value value) {
    Store made;
    // Building the entry in a temporary map and extracting it yields a node that can later be
    // linked into the real store without allocating.
    Store::node_type entry = made.extract(made.emplace(property, std::move(value)).first);
    // Makes room for one entry beyond the current size. Two nodes made for one store before either
    // is inserted are not both covered; store_all counts its new entries for that reason.
    store.reserve(store.size() + 1);
    return entry;
}

// Works in two phases: everything that can throw, such as copying strings, making nodes and
// growing the table, happens before the store's contents change. With three entries kept and two
// fields given, one of them new, added is 1 and room is reserved for four.
void store_all(Store& store, std::initializer_list<Field> fields) {
    std::vector<Store::node_type> entries;
    entries.reserve(fields.size());
    Store made;
    std::size_t added = 0;
    for (const auto& [property, value] : fields) {
        // Extracting at once leaves made empty, so a property listed twice still gets a node each
        // time. In the second phase the later value then overwrites the earlier one.
        entries.push_back(made.extract(made.emplace(property, value).first));
        if (store.find(entries.back().key()) == store.end()) ++added;
    }
    store.reserve(store.size() + added);
    // Nothing below allocates or throws: a kept entry takes the new value by a move, a new one goes
    // into the room reserved for it.
    static_assert(std::is_nothrow_move_assignable_v<Value>);
    for (Store::node_type& entry : entries) {
        // Looked up again because the reserve above may have rehashed the store and invalidated
        // iterators, and because an earlier pass of this loop may have added the same name.
        const auto found = store.find(entry.key());
        if (found != store.end()) {
            found->second = std::move(entry.mapped());
        } else {
            store.insert(std::move(entry));
        }
    }
}

bool check_instance(void* handle) { return static_cast<bool>(interop::resolve(handle)); }

namespace {

// The store of a live generic object, or null (after raising for a bad handle).
GenericObject* store_of(const Ref<>& object) { return facet_cast<GenericObject>(object.get()); }

// The result points into the object, so callers keep their Ref in a local variable while they use
// it. Null covers both a missing entry and an object that is not a GenericObject.
const Value* find(const Ref<>& object, const char* property) {
    const GenericObject* generic = store_of(object);
    return generic != nullptr ? stored_value(*generic, property) : nullptr;
}

// Adds or replaces the entry. The value is dropped when the handle does not resolve or leads to an
// object of another kind.
void store(void* handle, const char* property, Value value) {
    const Ref<> object = interop::resolve(handle);
    if (GenericObject* generic = store_of(object)) generic->store[property] = std::move(value);
}

}  // namespace

// False also answers a live object that is not a GenericObject.
bool store_all(void* handle, std::initializer_list<Field> fields) {
    const Ref<> object = interop::resolve(handle);
    GenericObject* generic = store_of(object);
    if (generic == nullptr) return false;
    store_all(generic->store, fields);
    return true;
}

// Index 3 becomes "[3]"; the brackets keep items apart from properties in the shared store.
std::string item_key(int32_t index) {
    std::string key = "[";
    key += std::to_string(index);
    key += ']';
    return key;
}

// Tests for the entry itself, so an item set to null still counts as present, unlike in has_value.
bool has_item(void* handle, int32_t index) {
    const Ref<> object = interop::resolve(handle);
    return find(object, item_key(index).c_str()) != nullptr;
}

// Reads back only the kind that scalar() stores for T. A uint8_t 200 is kept as uint64_t, so
// reading it as int32_t looks for an int64_t and gives neutral; getter and setter must agree on
// signedness.
template <typename T>
T get_scalar(void* handle, const char* property, T neutral) {
    const Ref<> object = interop::resolve(handle);
    const Value* value = find(object, property);
    if (value == nullptr) return neutral;
    // bool has to be tested first because std::is_unsigned_v<bool> is true, which would send it to
    // the uint64_t branch.
    if constexpr (std::is_same_v<T, bool>) {
        if (const bool* b = std::get_if<bool>(value)) return *b;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const double* d = std::get_if<double>(value)) return static_cast<T>(*d);
    } else if constexpr (std::is_unsigned_v<T>) {
        if (const uint64_t* u = std::get_if<uint64_t>(value)) return static_cast<T>(*u);
    } else {
        if (const int64_t* i = std::get_if<int64_t>(value)) return static_cast<T>(*i);
    }
    return neutral;
}

template <typename T>
void set_scalar(void* handle, const char* property, T value) {
    store(handle, property, scalar(value));
}

// The template bodies live in this source file and the header only declares them, so a scalar type
// absent from this list would fail to link.
#define SI_GENERIC_SCALAR(T)                                       \
    template T get_scalar<T>(void*, const char*, T);               \
    template void set_scalar<T>(void*, const char*, T);
SI_GENERIC_SCALAR(bool)
SI_GENERIC_SCALAR(int8_t)
SI_GENERIC_SCALAR(uint8_t)
SI_GENERIC_SCALAR(int16_t)
SI_GENERIC_SCALAR(uint16_t)
SI_GENERIC_SCALAR(int32_t)
SI_GENERIC_SCALAR(uint32_t)
SI_GENERIC_SCALAR(int64_t)
SI_GENERIC_SCALAR(uint64_t)
SI_GENERIC_SCALAR(float)
SI_GENERIC_SCALAR(double)
SI_GENERIC_SCALAR(char16_t)
#undef SI_GENERIC_SCALAR

brevon_abi::PyObj* get_string(void* handle, const char* property) {
    // A handle that does not resolve gives null, the sign of an error, while a property that is
    // missing, null or not a string gives None.
    const Ref<> object = interop::resolve(handle);
    if (!object) return nullptr;
    const Value* value = find(object, property);
    const auto* text = value != nullptr ? std::get_if<std::u16string>(value) : nullptr;
    return text != nullptr ? interop::new_py_str(*text) : none();
}

void set_string(void* handle, const char* property, const PyStringArg* value) {
    // A null pointer or a negative length means a null string; length 0 passes on and is stored as
    // a string.
    if (value == nullptr || value->length < 0) {
        store(handle, property, Value());
        return;
    }
    store(handle, property, Value(utf16_from_units(value->data, value->unit_size, value->length)));
}

// Each successful call makes a new handle for the caller to free. For a boxed struct it leads to a
// fresh copy, so writing through it does not change the property.
void* get_object(void* handle, const char* property) {
    const Ref<> object = interop::resolve(handle);
    const Value* value = find(object, property);
    const auto* stored = value != nullptr ? std::get_if<Ref<>>(value) : nullptr;
    return stored != nullptr && *stored ? interop::new_handle(GenericObject::by_value(*stored)) : nullptr;
}

void set_object(void* handle, const char* property, void* value_handle) {
    if (value_handle == nullptr) {
        store(handle, property, Value());
        return;
    }
    Ref<> value = interop::resolve(value_handle);
    // A value handle that does not resolve leaves the property as it was, whereas a null handle
    // above sets it to null.
    if (value) store(handle, property, Value(GenericObject::by_value(value)));
}

bool has_value(void* handle, const char* property) {
    const Ref<> object = interop::resolve(handle);
    const Value* value = find(object, property);
    // An entry may exist and hold monostate, which is how a null is stored, so finding the entry
    // is not enough.
    return value != nullptr && !std::holds_alternative<std::monostate>(*value);
}

// The entry stays in the store with monostate in it; get_scalar then finds no value of its kind
// and answers neutral.
void clear_value(void* handle, const char* property) { store(handle, property, Value()); }

void set_value(void* handle, const char* property, const VariantArg* value) {
    Value kept;
    // The target is checked before the value is read, so a bad instance handle is reported first
    // and read_value does not run.
    if (check_instance(handle) && read_value(value, &kept)) store(handle, property, std::move(kept));
}

brevon_abi::PyObj* get_value(void* handle, const char* property) {
    const Ref<> object = interop::resolve(handle);
    if (!object) return nullptr;
    const Value* value = find(object, property);
    return value != nullptr ? value_to_python(*value) : none();
}

// Passes the argument's value field on as an object handle; a null argument and a null field both
// set the property to null.
void set_variant(void* handle, const char* property, const VariantArg* value) {
    set_object(handle, property, value != nullptr ? value->value : nullptr);
}

void get_interface(void* handle, const char* property, PyObjectOutArg* out) {
    out->handle = get_object(handle, property);
    out->type_key = 0;
    if (out->handle != nullptr) {
        const Ref<> object = interop::resolve(out->handle);
        // The key is the hash of the concrete type's name, computed as in the enumerable adapter's
        // GetEnumerator. Both must use the same formula for one type to have one key.
        if (object) out->type_key = static_cast<int64_t>(std::hash<std::string>{}(object->type_name()));
    }
}

// ---- Built-ins --------------------------------------------------------------------------------

bool is_instance(const Object& object, const char* full_name) {
    return interop::services().is_assignable(object.type_name().c_str(), full_name) != 0;
}

// Answers 1 without looking the name up in the type table.
int32_t type_of(const char* full_name, void** out) {
    *out = interop::new_handle(make_object<TypeObject>(full_name));
    return 1;
}

namespace {

bool object_is(const Ref<>& object, const char* full_name) {
    return object && is_instance(*object, full_name);
}

// A new handle to the object when it may be used as the class, else 0.
int32_t cast_handle(const char* full_name, void* handle, void** out) {
    if (handle == nullptr) {
        *out = nullptr;
        return 1;  // a null reference casts to any class
    }
    const Ref<> object = interop::resolve(handle);
    // On -1 for a bad handle and on 0 for a mismatch, *out is left unwritten, so callers may read
    // it only after a 1.
    if (!object) return -1;
    if (!object_is(object, full_name)) return 0;
    *out = interop::new_handle(object);
    return 1;
}

}  // namespace

// A null argument is treated as a null reference, so it casts successfully to a null handle.
int32_t cast_to(const char* full_name, const VariantArg* object, void** out) {
    return cast_handle(full_name, object != nullptr ? object->value : nullptr, out);
}

int32_t cast_as(const char* full_name, void* handle, void** out) {
    return cast_handle(full_name, handle, out);
}

bool is_assignable(const char* full_name, void* handle) {
    return object_is(interop::resolve(handle), full_name);
}

// Unlike cast_to, a null argument answers false here.
bool is_assignable(const char* full_name, const VariantArg* object) {
    return object != nullptr && is_assignable(full_name, object->value);
}

// Makes a second handle to the same object with no type check; a handle that does not resolve
// gives 0, where the casts give -1.
int32_t reinterpret(void* handle, void** out) {
    const Ref<> object = interop::resolve(handle);
    if (!object) return 0;
    *out = interop::new_handle(object);
    return 1;
}

// The target class is named at run time by a type object, such as type_of makes. Either handle
// failing to resolve gives -1; a second handle that is not a type object counts as a mismatch and
// gives 0.
int32_t cast_from(void* handle, void* type_handle, void** out) {
    const Ref<> object = interop::resolve(handle);
    const Ref<> type = interop::resolve(type_handle);
    if (!object || !type) return -1;
    const auto* described = facet_cast<TypeObject>(type.get());
    if (described == nullptr || !object_is(object, described->described_name().c_str())) return 0;
    *out = interop::new_handle(object);
    return 1;
}

}  // namespace si::generic
