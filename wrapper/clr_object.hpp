// The wrapper object base: the instance layout shared by every wrapper of a managed object, the
// shared type slots, recognition of wrappers (of this module and of others), handle extraction,
// interim arguments and the scoped holders.
#pragma once

#include <cstddef>

#include "brevon_abi.hpp"
#include "python.hpp"

// Every wrapper of a managed object: the header and the handle it owns (0 before its constructor
// ran).
struct PyClrObject {
    PyObject_HEAD
    void* handle;
};

inline void* clr_handle(PyObject* object) { return reinterpret_cast<PyClrObject*>(object)->handle; }
inline void set_clr_handle(PyObject* object, void* handle) {
    reinterpret_cast<PyClrObject*>(object)->handle = handle;
}

void wrapClrObject_tp_dealloc(PyObject* self);
void wrapClrStruct_tp_dealloc(PyObject* self);
// The equality of two handles; any operator other than == and != gives NotImplemented.
PyObject* wrapClrObject_tp_richcompare(void* a, void* b, int op);
PyObject* wrapClrStruct_tp_richcompare(void* a, void* b, int op);
Py_hash_t wrapClrObject_hash(PyObject* self);
Py_hash_t wrapClrStruct_hash(PyObject* self);
PyObject* wrapClrObject_str(PyObject* self);
PyObject* wrapClrStruct_str(PyObject* self);
PyObject* wrapClrObject_get_type(PyObject* self, PyObject* unused);
PyObject* wrapClrStruct_get_type(PyObject* self, PyObject* unused);
int wrapClrObject_tp_init_fault(PyObject* self, PyObject* args, PyObject* kwargs);

// Wraps a managed System.Type handle as a brevon.speculo.Type (the reflection module's own
// converter there, entry 1 of its Type capsule in every other module); null until set.
using ClrTypeToPyConverter = PyObject* (*)(void* type_handle);
extern ClrTypeToPyConverter wrpPyl_convcaps_clr_to_py_C08ECFAB_Type;

bool fn_is_this_module_clr_object(PyObject* object);
// kind 0 class flavour, 1 struct flavour.
bool fn_is_this_module_clr_instance(PyObject* object, int* kind);
// A wrapper of any module: its type carries the host marker and has the wrapper layout. kind 0
// class, 1 struct. Plain Python classes that set the marker are not wrappers.
bool fn_is_any_module_clr_instance(PyObject* object, int* kind);
bool PyShlObject_HasLength(PyObject* object);
bool PyShlObject_HasIter(PyObject* object);

// Handle extraction from a wrapper of any module; 0 without an error for anything else.
int fn_conv_py_obj_to_clr_refobj_not_null_handle(PyObject* object, void** handle);
int fn_conv_py_obj_to_clr_gen_not_null_handle(PyObject* object, VariantArg* target);
int fn_conv_py_obj_to_clr_gen_handle(PyObject* object, VariantArg* target);

// A handle to pass, and the Python object that must stay alive while it is in use.
struct PyInterimArg {
    void* handle;
    PyObject* interim;
};

class PyInterimArgBuilder {
public:
    PyInterimArgBuilder() = default;
    PyInterimArgBuilder(const PyInterimArgBuilder&) = delete;
    PyInterimArgBuilder& operator=(const PyInterimArgBuilder&) = delete;
    ~PyInterimArgBuilder() { PyShReleaseInDestructor(arg_.interim); }
    PyInterimArg* get() { return &arg_; }

private:
    PyInterimArg arg_{nullptr, nullptr};
};

// Releases one managed handle through the exchange host (free_instance).
void fn_free_clr_handle(void* handle);

// Scoped holders of N owned slots: slots below the index were handed on; those from the index up
// are released on scope exit.
template <typename Slot, std::size_t N, void (*Release)(Slot)>
class PyTrScopedStack {
public:
    PyTrScopedStack() = default;
    PyTrScopedStack(const PyTrScopedStack&) = delete;
    PyTrScopedStack& operator=(const PyTrScopedStack&) = delete;
    ~PyTrScopedStack() {
        for (std::size_t i = index_; i < N; ++i) {
            if (slots_[i] != nullptr) Release(slots_[i]);
        }
    }
    Slot& operator[](std::size_t i) { return slots_[i]; }
    Slot* get_buffer() { return slots_; }
    PyTrScopedStack& operator++() {
        ++index_;
        return *this;
    }

private:
    Slot slots_[N] = {};
    std::size_t index_ = 0;
};

inline void release_py_reference(PyObject* object) { PyShReleaseInDestructor(object); }

template <std::size_t N>
using PyTrPyObjStack = PyTrScopedStack<PyObject*, N, release_py_reference>;
template <std::size_t N>
using PyTrPinHandleStack = PyTrScopedStack<void*, N, fn_free_clr_handle>;
