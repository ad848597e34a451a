/*
 * Converts single array elements between the records a module passes and the items an array
 * stores, and supplies equality and ordering where a form needs more than its header gives. The
 * steps report failure by returning false with an exception raised, so a caller stops at the first
 * false and adds no error of its own. Object forms funnel incoming handles through
 * ReferenceItems::read_handle, which resolves the handle and checks its type before the item is
 * assigned. Boxed structs are also copied in both directions, while wrapped interfaces keep the
 * identity of the object.
 */
#include "generic_forms.hpp"

#include <limits>

#include "builders.hpp"
#include "callbacks.hpp"
#include "generic_arrays.hpp"
#include "generic.hpp"
#include "managed_values.hpp"
#include "standin/text.hpp"
#include "value_bytes.hpp"

namespace si::generic_adapters {

// The result is false every time, so that a reader can raise and fail in one return statement.
bool raise_null_value() {
    interop::raise("System.ArgumentNullException", "Value cannot be null.");
    return false;
}

bool raise_array_type_mismatch() {
    interop::raise("System.ArrayTypeMismatchException",
                   "Attempted to access an element as a type incompatible with the array.");
    return false;
}

// A null result comes with an exception raised here or whatever get_none left, which the write
// functions pass on as their own failure.
PyObj* new_py_none() {
    const PyObjApiCallbacks api = interop::object_api();
    if (api.get_none == nullptr) {
        interop::raise("System.InvalidOperationException", "The module registered no object API.");
        return nullptr;
    }
    return api.get_none();
}

namespace {

bool raise_cannot_hold(const char* what, const char* type) {
    interop::raise("System.InvalidCastException", std::string("Unable to cast ") + what +
                                                      " to type '" + type + "'.");
    return false;
}

}  // namespace

bool raise_value_of_another_type(const char* type) {
    return raise_cannot_hold("a value of another type", type);
}

// ---- Guid ---------------------------------------------------------------------------------------

namespace {

// Runs from the last byte down, so bytes[0] ends up lowest: 00 01 00 00 gives 256. A count above 4
// would shift the upper bytes out of the 32-bit result.
uint32_t little_endian(const uint8_t* bytes, std::size_t count) {
    uint32_t value = 0;
    for (std::size_t k = count; k-- > 0;) value = value << 8 | bytes[k];
    return value;
}

}  // namespace

int GuidForm::compare(const Guid& a, const Guid& b) {
    // Each pair is an offset and a size. Comparing these fields as raw bytes would order them
    // wrongly: 00 01 00 00 is 256 and must follow 02 00 00 00, which is 2, although its first byte
    // is smaller.
    static constexpr std::size_t kFields[][2] = {{0, 4}, {4, 2}, {6, 2}};
    for (const auto& [at, count] : kFields) {
        const int order = si::detail::order_of(little_endian(a.bytes + at, count), little_endian(b.bytes + at, count));
        if (order != 0) return order;
    }
    const int tail = std::memcmp(a.bytes + 8, b.bytes + 8, 8);
    // memcmp promises only a sign, while compare must give -1, 0 or 1; a tail of -37 becomes 0 - 1
    // = -1.
    return (tail > 0) - (tail < 0);
}

// ---- String -------------------------------------------------------------------------------------

bool StringForm::read(Pass value, Item* item, const char*) {
    if (value == nullptr) return raise_null_value();
    // Any negative length means null here, whereas length 0 is an empty string and stays distinct
    // from null.
    if (value->length < 0) {
        item->reset();
    } else {
        *item = utf16_from_units(value->data, value->unit_size, value->length);
    }
    return true;
}

bool StringForm::write(const Item& item, Out* out) {
    *out = item ? interop::new_py_str(*item) : new_py_none();
    // A null item was already turned into the None object, so a null pointer can only mean that
    // building the result failed.
    return *out != nullptr;
}

bool StringForm::from_value(const ManagedValue& value, Item* item, const char* type) {
    if (std::holds_alternative<std::monostate>(value)) {
        item->reset();
        return true;
    }
    if (const auto* text = std::get_if<std::u16string>(&value)) {
        *item = *text;
        return true;
    }
    return raise_value_of_another_type(type);
}

// ---- byte[] -------------------------------------------------------------------------------------

bool BytesForm::read(Pass value, Item* item, const char*) {
    if (value == nullptr) return raise_null_value();
    if (value->length == -1) {
        item->reset();
        return true;
    }
    // Length -1 was handled above, so -2 is refused here. Length 0 passes even with null data and
    // gives an empty array, not null.
    if (value->length < 0 || (value->length > 0 && value->data == nullptr)) {
        interop::raise("System.ArgumentException", "The byte[] value has no bytes.");
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(value->data);
    *item = std::vector<uint8_t>(bytes, bytes + value->length);
    return true;
}

bool BytesForm::write(const Item& item, Out* out) {
    *out = nullptr;
    if (!item) {
        *out = new_py_none();
        return *out != nullptr;
    }
    *out = generic::new_py_bytes(*item);
    return *out != nullptr;
}

// ---- Managed objects ----------------------------------------------------------------------------

bool ReferenceItems::write(const Item& item, Out* out) {
    *out = item ? interop::new_handle(item) : nullptr;
    // A null handle is the valid result for a null item, so it is not reported as a failure.
    return true;
}

bool ReferenceItems::equals(const Item& a, const Item& b) {
    // Null equals only null; past this line both references can be dereferenced.
    if (!a || !b) return a.get() == b.get();
    return a.get() == b.get() || a->equals(*b);
}

int ReferenceItems::compare(const Item& a, const Item& b) {
    if (a.get() == b.get()) return 0;  // the comparer asks nothing of an object with itself
    return compare_values(a, b);
}

int ReferenceItems::compare_values(const Item& a, const Item& b) {
    if (!a || !b) return si::detail::order_of(static_cast<bool>(a), static_cast<bool>(b));
    int order = 0;
    // When compare_to declines, order is ignored and the pair counts as incomparable, not as
    // equal.
    return a->compare_to(*b, &order) ? order : interop::kIncomparable;
}

bool ReferenceItems::read_handle(void* handle, Item* item, const char* type) {
    if (handle == nullptr) {
        *item = Ref<>();
        return true;
    }
    Ref<> object = interop::resolve(handle);
    // Nothing is raised at this point; the error is left to resolve.
    if (!object) return false;
    if (!generic::is_instance(*object, type)) return raise_array_type_mismatch();
    *item = std::move(object);
    return true;
}

bool ReferenceItems::from_value(const ManagedValue& value, Item* item, const char* type) {
    if (std::holds_alternative<std::monostate>(value)) {
        *item = Ref<>();
        return true;
    }
    const auto* object = std::get_if<Ref<>>(&value);
    // Null arrives as monostate and was handled above, so a Ref held by the value is dereferenced
    // directly and must refer to an object.
    if (object == nullptr || !generic::is_instance(**object, type)) {
        return raise_value_of_another_type(type);
    }
    *item = *object;
    return true;
}

bool InterimForm::take(Record& record, Item* item, const char* type) {
    // The handle must be read before the interim object is released, because that object keeps it
    // valid. The outcome is saved so that the release also happens when the read fails, and
    // clearing the field prevents a second release.
    const bool read = read_handle(record.handle, item, type);
    release_python(record.interim);
    record.interim = nullptr;
    return read;
}

namespace {

// A box of a generated struct holds its value in the object's store: a copy of it is another box
// of the same value. Other objects are shared.
Ref<> copy_box(const Ref<>& box) {
    // Null and objects that are not a GenericObject leave through the next return with the same
    // reference.
    const auto* value = box ? facet_cast<generic::GenericObject>(box.get()) : nullptr;
    if (value == nullptr) return box;
    Ref<generic::GenericObject> copy = make_object<generic::GenericObject>(value->type_name());
    copy->store = value->store;
    return copy;
}

}  // namespace

bool VariantForm::read(Pass value, Item* item, const char* type) {
    if (value == nullptr) return raise_null_value();
    if (value->kind != 0 && value->kind != 1) {
        // The temporary string behind c_str() lives until the call returns, long enough for its
        // text to be copied into the message.
        return raise_cannot_hold(("a value of variant kind " + std::to_string(value->kind)).c_str(),
                                 type);
    }
    Item object;
    if (!read_handle(value->value, &object, type)) return false;
    *item = copy_box(object);
    return true;
}

// Copying on the way out keeps later changes to the handed-out box from reaching the array's
// element.
bool VariantForm::write(const Item& item, Out* out) { return ReferenceItems::write(copy_box(item), out); }

bool InterfaceForm::read(Pass value, Item* item, const char* type) {
    if (value == nullptr) return raise_null_value();
    if (value->kind != 0 && value->kind != 1) {
        return raise_cannot_hold(("a value of variant kind " + std::to_string(value->kind)).c_str(),
                                 type);
    }
    // No copy is made, unlike for structs: the array refers to the caller's own object.
    return read_handle(value->value, item, type);
}

bool InterfaceForm::write(const Item& item, Out* out) {
    *out = PyObjectOutArg{};
    // The record was cleared first, so a null item hands out no handle and an empty type key.
    if (!item) return true;
    out->handle = interop::new_handle(item);
    out->type_key = type_key_of(*item);
    return true;
}

// ---- Object -------------------------------------------------------------------------------------

bool ObjectForm::read(Pass value, Item* item, const char*) {
    return interop::read_managed_value(value, item);
}

bool ObjectForm::write(const Item& item, Out* out) {
    *out = interop::new_py_value(item);
    return *out != nullptr;
}

bool ObjectForm::accepts(const Object& object) {
    const auto* collection = facet_cast<EnumerableObject>(&object);
    // Being enumerable is not enough; a collection of any other kind is refused.
    return collection != nullptr && collection->kind() == CollectionKind::array;
}

}  // namespace si::generic_adapters
