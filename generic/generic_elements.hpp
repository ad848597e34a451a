// The element forms of the generic kinds (generic_kinds.hpp): how one element crosses between Python
// and a generic managed adapter. Each holds what it lends until the managed call has returned.
#pragma once

#include <utility>

#include "brevon_abi.hpp"
#include "clr_object.hpp"
#include "python.hpp"
#include "reflection_capsules.hpp"
#include "strings.hpp"

namespace generic_kinds {

// String (element id CBE911FC): a str (None: length -1) lent without copying as a PyStringArg; the
// managed side hands back a ready str (or None).
struct StringElement {
    static constexpr const char* kId = "CBE911FC";

    class In {
    public:
        In() = default;
        In(const In&) = delete;
        In& operator=(const In&) = delete;
        ~In() { Py_XDECREF(held_); }

        bool fill(PyObject* value) {
            Py_XSETREF(held_, Py_NewRef(value));
            arg_ = PyStringArg{-1, 1, nullptr};
            return fn_conv_py_string_to_clr_string(value, &arg_) == 1;
        }
        const PyStringArg* get() const { return &arg_; }

    private:
        PyStringArg arg_{-1, 1, nullptr};
        PyObject* held_ = nullptr;
    };

    using Pass = const PyStringArg*;
    static bool convert(PyObject* value, In& in) { return in.fill(value); }
    static Pass pass(In& in) { return in.get(); }

    using Out = PyObject*;
    static PyObject* to_python(Out& out) {
        return out != nullptr ? std::exchange(out, nullptr) : Py_NewRef(Py_None);
    }
    static void discard(Out& out) { Py_CLEAR(out); }
};

// Type (element id C6480AB9), a class element: in, the reflection Type argument conversion (None, a
// Type, or a wrapper class standing for its type, kept alive as the interim object); out, a managed
// Type handle that becomes a new Type wrapper owning it (None for null).
struct TypeElement {
    static constexpr const char* kId = "C6480AB9";

    class In {
    public:
        In() = default;
        In(const In&) = delete;
        In& operator=(const In&) = delete;

        bool fill(PyObject* value) {
            if (wrpPyl_convcaps_py_to_clr_C08ECFAB_Type == nullptr) {
                PyErr_SetString(PyExc_SystemError, "the reflection Type converter is not imported");
                return false;
            }
            return wrpPyl_convcaps_py_to_clr_C08ECFAB_Type(value, arg_.get()) == 1;
        }
        void* handle() { return arg_.get()->handle; }

    private:
        PyInterimArgBuilder arg_;
    };

    using Pass = void*;
    static bool convert(PyObject* value, In& in) { return in.fill(value); }
    static Pass pass(In& in) { return in.handle(); }

    using Out = void*;
    static PyObject* to_python(Out& out) {
        void* handle = std::exchange(out, nullptr);
        if (handle == nullptr) return Py_NewRef(Py_None);
        if (wrpPyl_convcaps_clr_to_py_C08ECFAB_Type == nullptr) {
            fn_free_clr_handle(handle);
            PyErr_SetString(PyExc_SystemError, "the reflection Type converter is not imported");
            return nullptr;
        }
        return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(handle);
    }
    static void discard(Out& out) {
        if (out != nullptr) fn_free_clr_handle(std::exchange(out, nullptr));
    }
};

// Object (element id F372CE9B), passed only: each element of a Python list or sequence crosses by
// the variant conversion into a VariantArg.
struct ObjectArgument {
    static constexpr const char* kId = "F372CE9B";
};

}  // namespace generic_kinds
