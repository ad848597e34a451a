// The element forms of the generic kinds (generic_kinds.hpp): how one element crosses between Python
// and a generic managed adapter. A module's instantiation derives its element from one form and
// adds the element id:
//
//     struct Element_A4A29720
//         : generic_kinds::ScalarElement<int32_t, fn_conv_py_long_to_clr_int32, fn_write_py_long> {
//         static constexpr const char* kId = "A4A29720";
//     };
//
// Every form offers
//   - for the host entries (the list-algorithm core's element contract, list_core/list_core.hpp):
//     In (filled by convert, keeping alive whatever it lends until the call has returned), Pass and
//     pass(In&) (what an entry takes for a value), Out (what an entry hands back), to_python(Out&)
//     (a new reference taking over what Out holds, or NULL with an error), discard(Out&), and
//     kNoCheckByOut (the unchecked item read writes through an out pointer instead of returning);
//   - for the per-element callbacks (generic_callbacks.hpp): Record and read(PyObject*, Record*)
//     (1, or 0 with the converter's error), what a reader writes for one Python item; Value and
//     value_to_python(Value) (a new reference taking over what Value holds), what the managed side
//     hands a writing or searching callback.
#pragma once

#include <type_traits>
#include <utility>

#include "brevon_abi.hpp"
#include "bytes.hpp"
#include "clr_object.hpp"
#include "convert_guid.hpp"
#include "convert_variant.hpp"
#include "python.hpp"
#include "strings.hpp"

namespace generic_kinds {

// A handle handed back by the managed side as a new object (None for null) through `to_python`,
// which takes the handle over.
template <auto ToPython>
PyObject* handle_to_python(void* handle) {
    if (handle == nullptr) return Py_NewRef(Py_None);
    return ToPython(handle);
}

inline void discard_handle(void*& handle) {
    if (handle != nullptr) fn_free_clr_handle(std::exchange(handle, nullptr));
}

// A Python object made by the managed side (a str, a bytearray); null stands for None.
inline PyObject* take_object(PyObject*& object) {
    return object != nullptr ? std::exchange(object, nullptr) : Py_NewRef(Py_None);
}

// The Python value an In converted, held until the call has returned: a converter may lend what
// the value owns (its characters, its handle, the list it is).
class HeldValue {
public:
    HeldValue() = default;
    HeldValue(const HeldValue&) = delete;
    HeldValue& operator=(const HeldValue&) = delete;
    ~HeldValue() { PyShReleaseInDestructor(held_); }
    void hold(PyObject* value) { Py_XSETREF(held_, Py_NewRef(value)); }

private:
    PyObject* held_ = nullptr;
};

// ---- Numbers ------------------------------------------------------------------------------------

// Int16, Int32, Int64, UInt16, UInt32, Single, Double, Boolean: by value both ways. Convert is the
// kind's "O&" converter (PyObject*, T*), ToPython its writer.
template <class T, auto Convert, auto ToPython>
struct ScalarElement {
    static constexpr bool kNoCheckByOut = false;

    struct In {
        T value{};
    };
    using Pass = T;
    static bool convert(PyObject* value, In& in) { return Convert(value, &in.value) == 1; }
    static Pass pass(In& in) { return in.value; }

    using Out = T;
    static PyObject* to_python(Out& out) { return ToPython(out); }
    static void discard(Out&) {}

    using Record = T;
    static int read(PyObject* value, Record* out) { return Convert(value, out); }
    using Value = T;
    static PyObject* value_to_python(Value value) { return ToPython(value); }
};

// ---- Value records ------------------------------------------------------------------------------

// A native value record (Color, PointF, RectangleF, ...): by pointer in, written to an out record.
// Convert copies a Python value object into a record (PyObject*, Record*); ToPython makes a new
// value object from one (const Record&).
template <class R, auto Convert, auto ToPython>
struct RecordElement {
    static constexpr bool kNoCheckByOut = true;

    struct In {
        R value{};
    };
    using Pass = const R*;
    static bool convert(PyObject* value, In& in) { return Convert(value, &in.value) == 1; }
    static Pass pass(In& in) { return &in.value; }

    using Out = R;
    static PyObject* to_python(Out& out) { return ToPython(out); }
    static void discard(Out&) {}

    using Record = R;
    static int read(PyObject* value, Record* out) { return Convert(value, out); }
    using Value = const R*;
    static PyObject* value_to_python(Value value) {
        if (value == nullptr) {
            PyErr_SetString(PyExc_SystemError, "null value record");
            return nullptr;
        }
        return ToPython(*value);
    }
};

inline PyObject* guid_to_python(const Guid& guid) { return fn_conv_clr_guid_to_py_uuid(&guid); }

// Guid (element id 59F49626): 16 bytes by pointer, a uuid.UUID in Python.
struct GuidElement : RecordElement<Guid, fn_conv_py_uuid_to_clr_guid, guid_to_python> {
    static constexpr const char* kId = "59F49626";
};

// ---- Text and bytes -----------------------------------------------------------------------------

// String (element id CBE911FC): a str (None: length -1) lent without copying as a PyStringArg; the
// managed side hands back a ready str (or null for None).
struct StringElement {
    static constexpr const char* kId = "CBE911FC";
    static constexpr bool kNoCheckByOut = false;

    struct In {
        PyStringArg arg{-1, 1, nullptr};
        HeldValue held;
    };
    using Pass = const PyStringArg*;
    static bool convert(PyObject* value, In& in) {
        in.held.hold(value);
        return fn_conv_py_string_to_clr_string(value, &in.arg) == 1;
    }
    static Pass pass(In& in) { return &in.arg; }

    using Out = PyObject*;
    static PyObject* to_python(Out& out) { return take_object(out); }
    static void discard(Out& out) { Py_CLEAR(out); }

    using Record = PyStringArg;
    static int read(PyObject* value, Record* out) { return fn_conv_py_string_to_clr_string(value, out); }
    using Value = PyObject*;
    static PyObject* value_to_python(Value value) { return take_object(value); }
};

// byte[] (element id 8A028265): an object with the buffer protocol lent through a buffer view (None:
// length -1); the managed side hands back a new bytearray (or null for None). Its readers take the
// managed side's view storage too (generic_callbacks.hpp).
struct BytesElement {
    static constexpr const char* kId = "8A028265";
    static constexpr bool kNoCheckByOut = false;
    static constexpr bool kReadsIntoView = true;

    struct In {
        PyBytesArgBuilder builder;
    };
    using Pass = const PyBytesArg*;
    static bool convert(PyObject* value, In& in) {
        return fn_conv_py_bytes_to_clr_bytes(value, &in.builder) == 1;
    }
    static Pass pass(In& in) { return in.builder.get_info(); }

    using Out = PyObject*;
    static PyObject* to_python(Out& out) { return take_object(out); }
    static void discard(Out& out) { Py_CLEAR(out); }

    using Record = PyBytesArg;  // written by the view readers (generic_callbacks.hpp)
    using Value = PyObject*;
    static PyObject* value_to_python(Value value) { return take_object(value); }
};

// ---- Managed objects ----------------------------------------------------------------------------

// A wrapped managed class: in, the class's converter (None: null; an instance: its handle; another
// assignable class wrapper: its handle); out, a handle that becomes a new wrapper owning it.
// Convert: (PyObject*, void**); ToPython: (void* handle taken over).
template <auto Convert, auto ToPython>
struct HandleElement {
    static constexpr bool kNoCheckByOut = false;

    struct In {
        void* handle = nullptr;
        HeldValue held;
    };
    using Pass = void*;
    static bool convert(PyObject* value, In& in) {
        in.held.hold(value);
        return Convert(value, &in.handle) == 1;
    }
    static Pass pass(In& in) { return in.handle; }

    using Out = void*;
    static PyObject* to_python(Out& out) { return handle_to_python<ToPython>(std::exchange(out, nullptr)); }
    static void discard(Out& out) { discard_handle(out); }

    using Record = void*;
    static int read(PyObject* value, Record* out) { return Convert(value, out); }
    using Value = void*;
    static PyObject* value_to_python(Value value) { return handle_to_python<ToPython>(value); }
};

// A class converted through an interim object (the reflection Type: a wrapper class stands for its
// type, whose handle the interim object owns while the call lasts). Convert: (PyObject*,
// PyInterimArg*); ToPython: (void* handle taken over).
template <auto Convert, auto ToPython>
struct InterimElement {
    static constexpr bool kNoCheckByOut = false;

    struct In {
        PyInterimArgBuilder arg;
    };
    using Pass = void*;
    static bool convert(PyObject* value, In& in) { return Convert(value, in.arg.get()) == 1; }
    static Pass pass(In& in) { return in.arg.get()->handle; }

    using Out = void*;
    static PyObject* to_python(Out& out) { return handle_to_python<ToPython>(std::exchange(out, nullptr)); }
    static void discard(Out& out) { discard_handle(out); }

    using Record = PyInterimArg;
    static int read(PyObject* value, Record* out) { return Convert(value, out); }
    using Value = void*;
    static PyObject* value_to_python(Value value) { return handle_to_python<ToPython>(value); }
};

// What the elements passed as a VariantArg share: the record filled by `Convert` (PyObject*,
// VariantArg*), which may lend what the Python value owns, so the value is held until the call has
// returned; the readers write the same record.
template <auto Convert>
struct VariantIn {
    static constexpr bool kNoCheckByOut = false;

    struct In {
        VariantArg arg{0, nullptr};
        HeldValue held;
    };
    using Pass = const VariantArg*;
    static bool convert(PyObject* value, In& in) {
        in.held.hold(value);
        return Convert(value, &in.arg) == 1;
    }
    static Pass pass(In& in) { return &in.arg; }

    using Record = VariantArg;
    static int read(PyObject* value, Record* out) { return Convert(value, out); }
};

// An element described by a VariantArg: a wrapped managed struct (kind 1 and the boxed value's
// handle) or an array as element (the inner Array converter: a managed array, or a Python list or
// sequence the managed side reads through the inner element's callbacks). Out is a handle (the
// boxed struct, the inner array) that ToPython wraps; arrays of an element that are only passed
// have no ToPython (nullptr).
template <auto Convert, auto ToPython>
struct VariantElement : VariantIn<Convert> {
    using Out = void*;
    using Value = void*;
    static void discard(Out& out) { discard_handle(out); }
    static PyObject* value_to_python(Value value) {
        if constexpr (std::is_null_pointer_v<decltype(ToPython)>) {
            if (value != nullptr) fn_free_clr_handle(value);
            PyErr_SetString(PyExc_SystemError, "this element is only passed to managed code");
            return nullptr;
        } else {
            return handle_to_python<ToPython>(value);
        }
    }
    static PyObject* to_python(Out& out) { return value_to_python(std::exchange(out, nullptr)); }
};

// A wrapped managed interface: in, the interface's converter (None: kind 0 and null; a wrapper of
// the interface or of a type that implements it: its kind and handle); out, the handle and the key
// of the object's managed type, which ToPython wraps in the registered type of the object's type
// when that type implements the interface, else in the interface type. Convert: (PyObject*,
// VariantArg*); ToPython: (const PyObjectOutArg&, the handle taken over).
template <auto Convert, auto ToPython>
struct InterfaceElement : VariantIn<Convert> {
    static constexpr bool kNoCheckByOut = true;

    using Out = PyObjectOutArg;
    static PyObject* to_python(Out& out) { return value_to_python(&out); }
    static void discard(Out& out) { discard_handle(out.handle); }

    using Value = PyObjectOutArg*;
    static PyObject* value_to_python(Value value) {
        if (value == nullptr || value->handle == nullptr) return Py_NewRef(Py_None);
        const PyObjectOutArg taken = std::exchange(*value, PyObjectOutArg{});
        return ToPython(taken);
    }
};

// Object (element id F372CE9B): in, the variant conversion (None, a wrapper's handle, a str, an
// int, a list, ...); out, the Python object that the managed side made for the element (null for
// None).
struct ObjectElement : VariantIn<fn_conv_py_variant_to_clr_variant> {
    static constexpr const char* kId = "F372CE9B";

    using Out = PyObject*;
    static PyObject* to_python(Out& out) { return take_object(out); }
    static void discard(Out& out) { Py_CLEAR(out); }

    using Value = PyObject*;
    static PyObject* value_to_python(Value value) { return take_object(value); }
};

}  // namespace generic_kinds
