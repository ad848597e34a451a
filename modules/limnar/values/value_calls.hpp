// The members of the value types that call the managed side, written once over the entry's native
// signature. The signature says everything about a call: a record pointer first is the receiver
// (for instance members), read-only, or writable when the member changes the value in place; a
// writable record pointer last is the result; everything between is parsed from the Python
// arguments, each with the converter of its native type. A form is one overload; a method is an
// overload group of forms.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <utility>

#include "generated_members.hpp"
#include "value_traits.hpp"

namespace limnar_values {

// One form of a member: its keyword names (null-terminated) and the index of its entry in the
// owner's host table.
struct ValueCall {
    const char* const* keywords;
    std::size_t entry;
};

inline constexpr const char* kNoKeywords[] = {nullptr};

// How a parsed parameter crosses: the storage the call passes and the converter that fills it.
template <class P>
struct Param;

template <>
struct Param<int32_t> {
    using Storage = int32_t;
    static int convert(PyObject* object, Storage* target) {
        return fn_conv_py_long_to_clr_int32(object, target);
    }
    static int32_t pass(Storage& value) { return value; }
};

template <>
struct Param<float> {
    using Storage = float;
    static int convert(PyObject* object, Storage* target) {
        return fn_conv_py_float_to_clr_float<float>(object, target);
    }
    static float pass(Storage& value) { return value; }
};

template <>
struct Param<const PyStringArg*> {
    using Storage = PyStringArg;
    static int convert(PyObject* object, Storage* target) {
        return fn_conv_py_string_to_clr_string(object, target);
    }
    static const PyStringArg* pass(Storage& value) { return &value; }
};

// A value argument: a copy of the record (the by-value converter), passed read-only.
template <ValueRecord Record>
struct Param<const Record*> {
    using Storage = Record;
    static int convert(PyObject* object, Storage* target) {
        return ValueType<Record>::by_value(object, target);
    }
    static const Record* pass(Storage& value) { return &value; }
};

// A writable record: a receiver changed in place, or the result; never parsed.
template <ValueRecord Record>
struct Param<Record*> {
    using Storage = Record;
    static Record* pass(Storage& value) { return &value; }
};

template <class T>
constexpr bool kIsWritableRecord =
    std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>> &&
    ValueRecord<std::remove_pointer_t<T>>;

inline PyObject* result_to_python(bool value) { return fn_write_py_bool(value ? 1 : 0); }
inline PyObject* result_to_python(float value) { return fn_write_py_double(value); }
inline PyObject* result_to_python(int32_t value) { return fn_write_py_long(value); }
inline PyObject* result_to_python(PyObject* value) { return wrp_object_result(value); }

// A parameter's converter in the form the parser's "O&" unit calls.
template <class P>
int convert_parameter(PyObject* object, void* target) {
    return Param<P>::convert(object, static_cast<typename Param<P>::Storage*>(target));
}

// "O&" per parsed parameter and nothing else: the format names no function, so the parser's own
// texts say "function" ("function takes at most 1 argument (2 given)").
template <std::size_t N>
constexpr std::array<char, 2 * N + 1> kParameterFormat = [] {
    std::array<char, 2 * N + 1> format{};
    for (std::size_t i = 0; i < N; ++i) {
        format[2 * i] = 'O';
        format[2 * i + 1] = '&';
    }
    return format;
}();

template <class Owner, class Function>
struct Invoke;

template <class Owner, class R, class... Ps>
struct Invoke<Owner, R (*)(Ps...)> {
    using Params = std::tuple<Ps...>;
    using Storage = std::tuple<typename Param<Ps>::Storage...>;
    static constexpr std::size_t kCount = sizeof...(Ps);
    template <std::size_t I>
    using P = std::tuple_element_t<I, Params>;

    template <bool Instance>
    static constexpr bool has_result_record() {
        if constexpr (kCount <= (Instance ? 1u : 0u)) {
            return false;
        } else {
            return kIsWritableRecord<P<kCount - 1>>;
        }
    }

    template <bool Instance>
    static constexpr bool changes_receiver() {
        if constexpr (Instance) {
            return kIsWritableRecord<P<0>>;
        } else {
            return false;
        }
    }

    // The overload convention: 0 when the arguments did not convert (the error pending), 1 when
    // the entry was called (the result, or NULL with the error, in *result).
    template <bool Instance>
    static int run(const ValueCall& call, PyObject* self, PyObject* args, PyObject* kwargs,
                   PyObject** result) {
        constexpr std::size_t first = Instance ? 1 : 0;
        constexpr bool out = has_result_record<Instance>();
        constexpr std::size_t parsed = kCount - first - (out ? 1 : 0);
        Storage storage{};  // every record and scalar starts zeroed, the result record too
        if (!parse<first>(call, args, kwargs, storage, std::make_index_sequence<parsed>{})) return 0;
        constexpr bool in_place = changes_receiver<Instance>();
        if constexpr (Instance) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_pointer_t<P<0>>>, Owner>,
                          "an instance entry takes its own record first");
            std::get<0>(storage) = ValueType<Owner>::record(self);
        }
        const auto function = ValueType<Owner>::host().template function<R (*)(Ps...)>(call.entry);
        const auto call_entry = [&]<std::size_t... Is>(std::index_sequence<Is...>) {
            return function(Param<P<Is>>::pass(std::get<Is>(storage))...);
        };
        // Only a call that succeeded changes the receiver.
        const auto succeeded = [&] {
            if (PyErr_Occurred()) {
                *result = nullptr;
                return false;
            }
            if constexpr (in_place) ValueType<Owner>::record(self) = std::get<0>(storage);
            return true;
        };
        if constexpr (std::is_void_v<R>) {
            call_entry(std::make_index_sequence<kCount>{});
            if (!succeeded()) return 1;
            if constexpr (out) {
                using Result = std::remove_pointer_t<P<kCount - 1>>;
                *result = ValueType<Result>::from_record(std::get<kCount - 1>(storage));
            } else {
                *result = Py_NewRef(Py_None);
            }
        } else {
            static_assert(!out, "an entry gives its result either as a record or as its value");
            R value = call_entry(std::make_index_sequence<kCount>{});
            if (!succeeded()) {
                if constexpr (std::is_same_v<R, PyObject*>) Py_XDECREF(value);
                return 1;
            }
            *result = result_to_python(value);
        }
        return 1;
    }

private:
    template <std::size_t First, std::size_t... Is>
    static bool parse(const ValueCall& call, PyObject* args, PyObject* kwargs, Storage& storage,
                      std::index_sequence<Is...>) {
        // Each parameter's converter and its storage, in parameter order, as the parser takes them.
        const auto units = std::tuple_cat(std::make_tuple(
            &convert_parameter<P<First + Is>>, static_cast<void*>(&std::get<First + Is>(storage)))...);
        (void)storage;
        return std::apply(
            [&](auto... unit) {
                return PyArg_ParseTupleAndKeywords(args, kwargs, kParameterFormat<sizeof...(Is)>.data(),
                                                   const_cast<char**>(call.keywords), unit...) != 0;
            },
            units);
    }
};

// One form as the overload loop calls it.
template <class Owner, const ValueCall& Call>
int static_form(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** result) {
    using Function = EntrySignature<Owner, Call.entry>;
    return Invoke<Owner, Function>::template run<false>(Call, self, args, kwargs, result);
}

template <class Owner, const ValueCall& Call>
int instance_form(PyObject* self, PyObject* args, PyObject* kwargs, PyObject** result) {
    using Function = EntrySignature<Owner, Call.entry>;
    return Invoke<Owner, Function>::template run<true>(Call, self, args, kwargs, result);
}

// A method: the type's state first, then its forms in order (one form keeps its own error; several
// fail with the list of their texts).
template <class Owner, const auto& Forms>
PyObject* method(PyObject* self, PyObject* args, PyObject* kwargs) {
    if (!ValueType<Owner>::usable()) return nullptr;
    return wrp_call_overloads(Forms, std::size(Forms), self, args, kwargs);
}

template <class Owner, const auto& Forms>
PyObject* method_without_arguments(PyObject* self, PyObject*) {
    return method<Owner, Forms>(self, wrp_no_args(), nullptr);
}

// A managed property: the one form of its getter entry.
template <class Owner, const auto& Forms>
PyObject* managed_property(PyObject* self, void*) {
    return method<Owner, Forms>(self, wrp_no_args(), nullptr);
}

template <class Function>
PyCFunction as_cfunction(Function function) {
    return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(function));
}

// Method-table entries. Static methods are class methods whose class argument is not used.
inline PyMethodDef static_method(const char* name, PyCFunctionWithKeywords function) {
    return {name, as_cfunction(function), METH_VARARGS | METH_KEYWORDS | METH_CLASS, nullptr};
}
inline PyMethodDef instance_method(const char* name, PyCFunctionWithKeywords function) {
    return {name, as_cfunction(function), METH_VARARGS | METH_KEYWORDS, nullptr};
}
inline PyMethodDef instance_method(const char* name, PyCFunction function) {
    return {name, function, METH_NOARGS, nullptr};
}

}  // namespace limnar_values
