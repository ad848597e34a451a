// The element forms of the generic adapters (generic_arrays.hpp): how one element of a managed
// array is stored and how it crosses. A module's instantiation derives from one form and names
// the element, and defines nothing else (the adapters run the operations of its Base):
//
//     struct Form_A4A29720 : si::generic_adapters::ScalarForm<int32_t> {
//         static constexpr const char* kId = "A4A29720";
//         static constexpr const char* kElementType = "System.Int32";
//     };
//
// Every form defines
//   Base                       the form itself, which the operations are compiled for
//   Item                       what a typed array stores for one element
//   Pass, Out                  what an entry takes for a value and hands back (generic_entries.hpp)
//   kNoCheckByOut              SqGetItemNoCheck writes through an out pointer instead of returning
//   Record                     what the module's reader callbacks write for one Python item
//   Value                      what the module's writing and searching callbacks take
//   read(Pass, Item*, type)    an entry's value as an item of an array of element type `type`;
//                              false after raising (a null pointer, an unsuitable object)
//   write(const Item&, Out*)   the item in the result form; false with an error pending
//   take(Record&, Item*, type) a record that a reader callback wrote, as an item; also releases
//                              what the record holds
//   equals(a, b)               the element's equality
//   compare(a, b)              the element type's default comparison, which Sort follows
//                              (managed_sort.hpp): -1, 0 or 1, or kIncomparable for two items
//                              that cannot be compared (the element type has no comparison)
// and may define
//   kCovariant                 stores into arrays of derived element types are checked by the
//                              type table (reference elements)
//   kReadsIntoView             the readers lend bytes through a buffer view (byte[])
//   from_value(v, Item*, type) an item from a value of the stand-in's Object collections
//   accepts(const Object&)     other managed objects an argument-only array takes (Object[])
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "brevon_abi.hpp"
#include "drawing_values.hpp"
#include "generic_bases.hpp"
#include "generic_items.hpp"
#include "standin/coordinate_bounds.hpp"
#include "generic_typed_array.hpp"
#include "managed_sort.hpp"
#include "standin/sequence_objects.hpp"

namespace si::generic_adapters {

// The module's record for an element converted through an interim object (the reflection Type):
// the handle to pass, and the Python object that keeps it valid (a reference the reader owns).
struct InterimRecord {
    void* handle;
    PyObj* interim;
};

// ArgumentNullException "Value cannot be null."; false.
bool raise_null_value();
// ArrayTypeMismatchException, as the runtime raises it for a store of the wrong type; false.
bool raise_array_type_mismatch();
// InvalidCastException for a collection value that an item of element type `type` cannot hold;
// false.
bool raise_value_of_another_type(const char* type);
// A new reference to None through the module's object API; null after raising.
PyObj* new_py_none();

// ---- Numbers ------------------------------------------------------------------------------------

// Int16, Int32, Int64, UInt16, UInt32, Single, Double, Boolean: by value everywhere. Floating
// values are equal when both are NaN, and NaN sorts first; false sorts before true.
template <class T>
struct ScalarForm {
    using Base = ScalarForm;
    using Item = T;
    using Pass = T;
    using Out = T;
    using Record = T;
    using Value = T;
    static constexpr bool kNoCheckByOut = false;

    static bool read(Pass value, Item* item, const char*) {
        *item = value;
        return true;
    }
    static bool write(const Item& item, Out* out) {
        *out = item;
        return true;
    }
    static bool take(Record& record, Item* item, const char* type) { return read(record, item, type); }
    // A value of the stand-in's Object collections (a List<Int32> read as an enumerable of Int32):
    // a Boolean for Boolean; an integer in T's range, or for floating T also a double.
    static bool from_value(const ManagedValue& value, Item* item, const char* type) {
        if constexpr (std::is_same_v<T, bool>) {
            if (const auto* x = std::get_if<bool>(&value)) return *item = *x, true;
        } else {
            __int128 wide = 0;
            if (si::detail::integer_of(value, &wide)) {
                if constexpr (std::is_floating_point_v<T>) {
                    return *item = static_cast<T>(wide), true;
                } else if (wide >= std::numeric_limits<T>::min() &&
                           wide <= std::numeric_limits<T>::max()) {
                    return *item = static_cast<T>(wide), true;
                }
            } else if constexpr (std::is_floating_point_v<T>) {
                if (const auto* x = std::get_if<double>(&value)) return *item = static_cast<T>(*x), true;
            }
        }
        return raise_value_of_another_type(type);
    }
    static bool equals(T a, T b) {
        if constexpr (std::is_floating_point_v<T>) {
            return a == b || (std::isnan(a) && std::isnan(b));
        } else {
            return a == b;
        }
    }
    static int compare(T a, T b) {
        if constexpr (std::is_floating_point_v<T>) {
            return si::managed_order(a, b);
        } else {
            return si::detail::order_of(a, b);
        }
    }
};

// ---- Value records ------------------------------------------------------------------------------

// A drawing value record (ShlColorObject, ShlPointFObject, ...) or a Guid: by pointer in, copied
// out; equal by their bytes (the records have no padding). The drawing values (colours, points,
// sizes, rectangles) have no default comparison, so they do not sort.
template <class R>
struct RecordForm {
    static_assert(std::is_trivially_copyable_v<R>);
    using Base = RecordForm;
    using Item = R;
    using Pass = const R*;
    using Out = R;
    using Record = R;
    using Value = const R*;
    static constexpr bool kNoCheckByOut = true;

    static bool read(Pass value, Item* item, const char*) {
        if (value == nullptr) return raise_null_value();
        *item = *value;
        return true;
    }
    static bool write(const Item& item, Out* out) {
        *out = item;
        return true;
    }
    static bool take(Record& record, Item* item, const char*) {
        *item = record;
        return true;
    }
    static bool equals(const R& a, const R& b) { return std::memcmp(&a, &b, sizeof(R)) == 0; }
    static int compare(const R&, const R&) { return interop::kIncomparable; }
};

// Guid: 16 bytes, as a record, ordered as the managed Guid compares: its 32-bit field, then its
// two 16-bit fields, all unsigned (little-endian in the record), then its last eight bytes in
// order; the order of the values' 128-bit numbers.
struct GuidForm : RecordForm<Guid> {
    using Base = GuidForm;
    static int compare(const Guid& a, const Guid& b);
};

// ---- Text and bytes -----------------------------------------------------------------------------

// String: null or UTF-16 text, lent in as a PyStringArg (length -1 for null) and handed out as a
// new Python str made by the module's str builder (None for null). Ordered by UTF-16 code units,
// null first.
struct StringForm {
    using Base = StringForm;
    using Item = std::optional<std::u16string>;
    using Pass = const PyStringArg*;
    using Out = PyObj*;
    using Record = PyStringArg;
    using Value = PyObj*;
    static constexpr bool kNoCheckByOut = false;

    static bool read(Pass value, Item* item, const char* type);
    static bool write(const Item& item, Out* out);
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
    static bool from_value(const ManagedValue& value, Item* item, const char* type);
    static bool equals(const Item& a, const Item& b) { return a == b; }
    static int compare(const Item& a, const Item& b) {
        if (!a || !b) return si::detail::order_of(a.has_value(), b.has_value());
        return si::detail::order_of(*a, *b);
    }
};

// byte[]: null or bytes, lent in as a PyBytesArg (length -1 for null) and handed out as a new
// bytearray made by the module's bytes builder (None for null). An array has no default
// comparison: only nulls sort (first).
struct BytesForm {
    using Base = BytesForm;
    using Item = std::optional<std::vector<uint8_t>>;
    using Pass = const PyBytesArg*;
    using Out = PyObj*;
    using Record = PyBytesArg;
    using Value = PyObj*;
    static constexpr bool kNoCheckByOut = false;
    static constexpr bool kReadsIntoView = true;

    static bool read(Pass value, Item* item, const char* type);
    static bool write(const Item& item, Out* out);
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
    static bool equals(const Item& a, const Item& b) { return a == b; }
    static int compare(const Item& a, const Item& b) {
        if (!a || !b) return si::detail::order_of(a.has_value(), b.has_value());
        return interop::kIncomparable;
    }
};

// ---- Managed objects ----------------------------------------------------------------------------

// What the object forms share: an item is a reference to a managed object (null for null), handed
// out as a new handle; equal by identity or the object's Equals; compared as the managed default
// comparer compares objects: null first, an object the same as itself, any other two by the
// object's own comparison (Object::compare_to), which most classes do not have.
struct ReferenceItems {
    using Item = Ref<>;
    using Out = void*;
    using Value = void*;
    static constexpr bool kNoCheckByOut = false;

    static bool write(const Item& item, Out* out);
    static bool equals(const Item& a, const Item& b);
    static int compare(const Item& a, const Item& b);
    // The same without the test of identity: null first, then the objects' own comparison.
    static int compare_values(const Item& a, const Item& b);
    // The object behind a handle, checked against the array's element type (null passes); false
    // after raising ArrayTypeMismatchException for an object of another type.
    static bool read_handle(void* handle, Item* item, const char* type);
    static bool from_value(const ManagedValue& value, Item* item, const char* type);
};

// A wrapped managed class: a handle in (null for None), a new handle out.
struct HandleForm : ReferenceItems {
    using Base = HandleForm;
    using Pass = void*;
    using Record = void*;
    static constexpr bool kCovariant = true;

    static bool read(Pass value, Item* item, const char* type) { return read_handle(value, item, type); }
    static bool take(Record& record, Item* item, const char* type) {
        return read_handle(record, item, type);
    }
};

// A class that the module converts through an interim object (the reflection Type, where a
// wrapper class stands for its type): like a wrapped class, but the readers write an
// InterimRecord whose interim reference is released once the handle was read. Types are equal
// when they describe the same type.
struct InterimForm : HandleForm {
    using Base = InterimForm;
    using Record = InterimRecord;

    static bool take(Record& record, Item* item, const char* type);
};

// A wrapped managed struct: a VariantArg in (kind 1 and the handle of the boxed value; kind 0 and
// null for None), the handle of a new box out. A box of the stand-in's generated structs is
// copied in and out, so the array holds values; they compare by their type's comparison only (a
// value is never the same object as another: the managed comparer boxes each one).
struct VariantForm : ReferenceItems {
    using Base = VariantForm;
    using Pass = const VariantArg*;
    using Record = VariantArg;

    static bool read(Pass value, Item* item, const char* type);
    static bool write(const Item& item, Out* out);
    static int compare(const Item& a, const Item& b) { return compare_values(a, b); }
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
};

// A wrapped managed interface: a VariantArg in (kind 0 or 1 and the handle of an object that
// implements it; null for None), a new handle and the key of the object's type out, so that the
// module wraps the object in its registered type.
struct InterfaceForm : ReferenceItems {
    using Base = InterfaceForm;
    using Pass = const VariantArg*;
    using Record = VariantArg;
    using Out = PyObjectOutArg;
    using Value = PyObjectOutArg*;
    static constexpr bool kNoCheckByOut = true;
    static constexpr bool kCovariant = true;

    static bool read(Pass value, Item* item, const char* type);
    static bool write(const Item& item, Out* out);
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
};

// An array as element (Single[] in a Single[][]): a VariantArg in, made by the inner element's
// array converter: kind 0 and the handle of an array of Inner (null for None), or kind 2 or 3 and
// a Python list or sequence, read through Inner's callbacks into a new array. Out is a handle of
// the inner array. Equal and compared by identity alone (an array has no default comparison).
template <class Inner>
struct ArrayElementForm : ReferenceItems {
    using Base = ArrayElementForm;
    using Pass = const VariantArg*;
    using Record = VariantArg;

    static bool read(Pass value, Item* item, const char*) {
        if (value == nullptr) return raise_null_value();
        if (is_null_collection(value)) {
            *item = Ref<>();
            return true;
        }
        if (value->kind == 2 || value->kind == 3) {
            std::vector<typename Inner::Item> items;
            if (!read_items<Inner>(value, &items)) return false;
            *item = make_object<ArrayOf<Inner>>(Inner::kElementType, std::move(items));
            return true;
        }
        Ref<> object = interop::resolve(value->value);
        if (!object) return false;
        if (typed_array_of<Inner>(object.get()) == nullptr) return raise_array_type_mismatch();
        *item = std::move(object);
        return true;
    }
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
    static bool equals(const Item& a, const Item& b) { return a.get() == b.get(); }
};

// Object: any value the module's variant conversion describes (None, a wrapped object, a str, a
// bool, an int, a float), handed out as a new Python object. Compared as the Object collections
// compare (managed_compare): null first, values of one kind by value, objects by their own
// comparison; two values of different kinds cannot be compared.
struct ObjectForm {
    using Base = ObjectForm;
    using Item = ManagedValue;
    using Pass = const VariantArg*;
    using Out = PyObj*;
    using Record = VariantArg;
    using Value = void*;
    static constexpr bool kNoCheckByOut = false;

    static bool read(Pass value, Item* item, const char* type);
    static bool write(const Item& item, Out* out);
    static bool take(Record& record, Item* item, const char* type) { return read(&record, item, type); }
    static bool from_value(const ManagedValue& value, Item* item, const char*) {
        *item = value;
        return true;
    }
    static bool equals(const Item& a, const Item& b) { return managed_equals(a, b); }
    static int compare(const Item& a, const Item& b) {
        int order = 0;
        return managed_compare(a, b, &order) ? order : interop::kIncomparable;
    }
    // The stand-in's own Object[] (a fixed-length Object collection) is one too.
    static bool accepts(const Object& object);
};

SI_SHARED_FORM_BASES(SI_DECLARE_SHARED_READERS)

}  // namespace si::generic_adapters
