#include "type_registry.hpp"

#include "clr_object.hpp"
#include "exchange_host.hpp"
#include "module_helpers.hpp"
#include "strings.hpp"

PyWrpTypesMap& PyWrpTypesMap::get_instance() {
    static PyWrpTypesMap registry;
    return registry;
}

PyWrpTypesMap::PyWrpTypesMap() {
    by_name_.max_load_factor(1.0f);
    by_key_.max_load_factor(1.0f);
    by_key_weak_.max_load_factor(1.0f);
}

void PyWrpTypesMap::add(const std::u16string& full_name, PyTypeObject* type) {
    by_name_[full_name] = type;
}

bool PyWrpTypesMap::find(const std::u16string& full_name, PyTypeObject** type) const {
    const auto found = by_name_.find(full_name);
    if (found == by_name_.end()) return false;
    *type = found->second;
    return true;
}

void PyWrpTypesMap::add(int64_t key, PyTypeObject* type) {
    const std::lock_guard<std::mutex> lock(by_key_mutex_);
    by_key_[key] = type;
}

bool PyWrpTypesMap::find(int64_t key, PyTypeObject** type) {
    const std::lock_guard<std::mutex> lock(by_key_mutex_);
    const auto found = by_key_.find(key);
    if (found == by_key_.end()) return false;
    *type = found->second;
    return true;
}

void PyWrpTypesMap::add_weak(int64_t key, PyTypeObject* type) {
    const std::lock_guard<std::mutex> lock(by_key_weak_mutex_);
    by_key_weak_[key] = type;
}

bool PyWrpTypesMap::find_weak(int64_t key, PyTypeObject** type) {
    const std::lock_guard<std::mutex> lock(by_key_weak_mutex_);
    const auto found = by_key_weak_.find(key);
    if (found == by_key_weak_.end()) return false;
    *type = found->second;
    return true;
}

void PyWrpTypesMap::reserve(std::size_t count) {
    by_name_.reserve(count);
    by_key_.reserve(count);
}

namespace {

// The registered type of the object's managed type name, asked of the exchange host outside the
// registry's locks; null when the name is unknown or cannot be had. The query is a managed call: when
// it fails, its error is pending and the lookup has no answer (callers neither remember it nor wrap).
PyTypeObject* find_by_managed_name(void* handle) {
    void* name = ExchangeHost::get_instance()->get_type_name(handle);
    PyTypeObject* type = nullptr;
    if (name != nullptr) {
        PyWrpTypesMap::get_instance().find(*static_cast<const U16Buffer*>(name), &type);
        fn_release_u16_buffer(name);
    }
    return type;
}

// A new wrapper of the type owning the handle; on failure the handle is released. Every result
// converter ends here, so this is where a pending error, left by the managed call or by a type
// lookup on the way (a failed type-name query), makes the result NULL: a wrapper is never returned
// with an error set.
PyObject* make_wrapper(void* handle, PyTypeObject* type) {
    if (PyErr_Occurred()) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    // The type's own tp_new refuses a class whose managed host failed to bind.
    PyObject* wrapper = type->tp_new != nullptr ? type->tp_new(type, nullptr, nullptr)
                                                : PyType_GenericAlloc(type, 0);
    if (wrapper == nullptr) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    set_clr_handle(wrapper, handle);
    return wrapper;
}

// The actual type when registered and listing the interface among its implicit interfaces.
PyTypeObject* implementation_of(const PyObjectOutArg& result, PyTypeObject* interface_type) {
    PyTypeObject* actual = get_py_type_weak_object_by_arg(result);
    if (actual != nullptr && fn_contains_implicit_ifc_markattr(actual, interface_type)) return actual;
    return nullptr;
}

PyObject* carried_python_object(const PyCollectionArg& result) {
    return Py_NewRef(static_cast<PyObject*>(result.object.handle));
}

}  // namespace

PyTypeObject* get_py_type_object_by_obj(void* handle, int64_t type_key) {
    PyWrpTypesMap& registry = PyWrpTypesMap::get_instance();
    PyTypeObject* type = nullptr;
    if (registry.find(type_key, &type)) return type;
    type = find_by_managed_name(handle);
    if (type != nullptr) registry.add(type_key, type);
    return type;
}

PyTypeObject* get_py_type_weak_object_by_arg(const PyObjectOutArg& result) {
    PyWrpTypesMap& registry = PyWrpTypesMap::get_instance();
    PyTypeObject* type = nullptr;
    if (registry.find_weak(result.type_key, &type)) return type;
    type = find_by_managed_name(result.handle);
    if (type == nullptr && PyErr_Occurred()) return nullptr;  // no answer: nothing to remember
    registry.add_weak(result.type_key, type);
    return type;
}

PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type) {
    return make_wrapper(handle, type);
}

PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* declared_type) {
    if (handle == nullptr) Py_RETURN_NONE;
    return make_wrapper(handle, declared_type);
}

PyObject* fn_conv_clr_vlarr_to_py_vlarr(const VariantArg& result, PyTypeObject* kind0_type,
                                        PyTypeObject* other_type) {
    if (result.value == nullptr) Py_RETURN_NONE;
    return make_wrapper(result.value, result.kind == 0 ? kind0_type : other_type);
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& result,
                                            PyTypeObject* interface_type) {
    if (result.handle == nullptr) Py_RETURN_NONE;
    PyTypeObject* actual = implementation_of(result, interface_type);
    return make_wrapper(result.handle, actual != nullptr ? actual : interface_type);
}

PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& result,
                                                PyTypeObject* interface_type) {
    if (result.kind == 2) return carried_python_object(result);
    if (result.object.handle == nullptr) Py_RETURN_NONE;
    if (PyTypeObject* actual = implementation_of(result.object, interface_type)) {
        return make_wrapper(result.object.handle, actual);
    }
    void* handle = result.object.handle;
    if (result.kind == 1) {
        // The interface wrapper is a class wrapper: it holds the boxed object, and the struct
        // handle is released here (at once when the type lookup failed).
        if (PyErr_Occurred()) {
            ExchangeHost::get_instance()->free_struct(handle);
            return nullptr;
        }
        void* boxed = ExchangeHost::get_instance()->box_stc_target(handle);
        ExchangeHost::get_instance()->free_struct(handle);
        if (boxed == nullptr) {
            if (!PyErr_Occurred()) PyErr_SetString(PyExc_SystemError, "a struct could not be boxed");
            return nullptr;
        }
        handle = boxed;
    }
    return make_wrapper(handle, interface_type);
}

PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& result,
                                          PyTypeObject* declared_type) {
    if (result.object.handle == nullptr) Py_RETURN_NONE;
    PyTypeObject* type = declared_type;
    if (result.kind == 1) {
        if (PyTypeObject* actual = get_py_type_weak_object_by_arg(result.object)) type = actual;
    }
    return make_wrapper(result.object.handle, type);
}

PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& result,
                                          PyTypeObject* declared_type) {
    if (result.kind == 2) return carried_python_object(result);
    if (result.object.handle == nullptr) Py_RETURN_NONE;
    PyTypeObject* actual = get_py_type_weak_object_by_arg(result.object);
    return make_wrapper(result.object.handle, actual != nullptr ? actual : declared_type);
}

PyObject* fn_write_py_tpo(void* handle, int64_t type_key) {
    PyTypeObject* type = get_py_type_object_by_obj(handle, type_key);
    if (type == nullptr) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        // A failed type-name query keeps its own error.
        if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, "unknown wrapper type");
        return nullptr;
    }
    return make_wrapper(handle, type);
}

int fn_try_write_py_tpo(void* handle, int64_t type_key, PyObject** out) {
    PyTypeObject* type = get_py_type_object_by_obj(handle, type_key);
    if (type == nullptr) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return PyErr_Occurred() ? -1 : 0;  // a failed type-name query is a failure, not "unknown"
    }
    PyObject* wrapper = make_wrapper(handle, type);
    if (wrapper == nullptr) return -1;
    *out = wrapper;
    return 1;
}
