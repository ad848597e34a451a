// _brevon_bench_pyb: reference (b), what a user would pick instead. A pybind11 binding of the same
// shape as _brevon_bench.Target (a constructor, touch(text), pick overloads (int32), (bool), (str)
// in that order, a bool property) that calls the same stand-in entries with the same records.
#include <pybind11/pybind11.h>

#include <string>

#include "reference_entries.hpp"

namespace py = pybind11;

namespace {

// A managed error raised by an entry is pending as a Python error: pybind11 rethrows it.
void throw_if_error() {
    if (PyErr_Occurred()) throw py::error_already_set();
}

PyStringArg lend(const py::str& text) {
    PyStringArg record{-1, 1, nullptr};
    if (!lend_string(text.ptr(), &record)) throw py::error_already_set();
    return record;
}

class Target {
public:
    Target() : handle_(reference_entries().construct()) { throw_if_error(); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    ~Target() {
        if (handle_ != nullptr) reference_entries().free_instance(handle_);
    }

    void touch(const py::str& text) {
        PyStringArg record = lend(text);
        reference_entries().touch(handle_, &record);
        throw_if_error();
    }
    void pick_int32(int32_t value) {
        reference_entries().pick_int32(handle_, value);
        throw_if_error();
    }
    void pick_bool(bool value) {
        reference_entries().pick_bool(handle_, value);
        throw_if_error();
    }
    void pick_str(const py::str& value) {
        PyStringArg record = lend(value);
        reference_entries().pick_str(handle_, &record);
        throw_if_error();
    }
    bool flag() const {
        const bool value = reference_entries().get_flag(handle_);
        throw_if_error();
        return value;
    }
    void set_flag(bool value) {
        reference_entries().set_flag(handle_, value);
        throw_if_error();
    }

private:
    void* handle_;
};

}  // namespace

PYBIND11_MODULE(_brevon_bench_pyb, module) {
    py::module_::import("_brevon_bench");
    const std::string failure = bind_reference_entries();
    if (!failure.empty()) throw py::import_error(failure);
    py::class_<Target>(module, "Target")
        .def(py::init<>())
        .def("touch", &Target::touch, py::arg("text"))
        .def("pick", &Target::pick_int32, py::arg("value"))
        .def("pick", &Target::pick_bool, py::arg("value"))
        .def("pick", &Target::pick_str, py::arg("value"))
        .def_property("flag", &Target::flag, &Target::set_flag);
}
