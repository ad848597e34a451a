// The calling convention of every Python-to-managed converter.
//
// A converter is a plain function `int converter(PyObject* object, T* target)`: it borrows the
// object, writes the native value into the caller's target and answers 1, or 0 with a Python
// exception set. Typed targets keep the native side type-checked. PyArg_ParseTuple's "O&" calls its
// converters as `int (PyObject*, void*)`; PyShOAnd<converter> is that exact signature for any typed
// converter, so no function pointer is ever called through a different type:
//
//     int32_t value;
//     PyArg_ParseTuple(args, "O&", PyShOAnd<fn_conv_py_long_to_clr_int32>, &value);
#pragma once

#include "python.hpp"

template <typename Converter>
struct PyShConverterTarget;

template <typename T>
struct PyShConverterTarget<int (*)(PyObject*, T*)> {
    using type = T;
};

template <auto Converter>
int PyShOAnd(PyObject* object, void* target) {
    using Target = typename PyShConverterTarget<decltype(Converter)>::type;
    return Converter(object, static_cast<Target*>(target));
}
