// The registry of wrapper types and the conversion of managed results into new wrappers.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "brevon_abi.hpp"
#include "python.hpp"

// Full managed type name to Python type, and two caches by managed type key: one of hits only, one
// that remembers misses too. The Python types are static and live as long as the module, so the
// registry holds no references.
class PyWrpTypesMap {
public:
    static PyWrpTypesMap& get_instance();

    // The name map is written only while the module is set up, on the importing thread.
    void add(const std::u16string& full_name, PyTypeObject* type);
    bool find(const std::u16string& full_name, PyTypeObject** type) const;
    void add(int64_t key, PyTypeObject* type);
    bool find(int64_t key, PyTypeObject** type);
    void add_weak(int64_t key, PyTypeObject* type);
    bool find_weak(int64_t key, PyTypeObject** type);
    void reserve(std::size_t count);

private:
    PyWrpTypesMap();

    std::unordered_map<std::u16string, PyTypeObject*> by_name_;
    std::unordered_map<int64_t, PyTypeObject*> by_key_;
    std::unordered_map<int64_t, PyTypeObject*> by_key_weak_;
    std::mutex by_key_mutex_;
    std::mutex by_key_weak_mutex_;
};

// The Python type of the object's actual managed type; caches hits only.
PyTypeObject* get_py_type_object_by_obj(void* handle, int64_t type_key);
// The same, remembering misses as well.
PyTypeObject* get_py_type_weak_object_by_arg(const PyObjectOutArg& result);

// Result converters: a new reference, None, or NULL with an error; each takes over the handle in
// every outcome.
PyObject* fn_py_clr_type_generic_new(void* handle, PyTypeObject* type);
PyObject* fn_conv_clr_clsobj_to_py_clsobj(void* handle, PyTypeObject* declared_type);
PyObject* fn_conv_clr_vlarr_to_py_vlarr(const VariantArg& result, PyTypeObject* kind0_type,
                                        PyTypeObject* other_type);
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl(const PyObjectOutArg& result,
                                            PyTypeObject* interface_type);
PyObject* fn_conv_clr_ifcimpl_to_py_ifcimpl_wps(const PyCollectionArg& result,
                                                PyTypeObject* interface_type);
PyObject* fn_conv_clr_btpobj_to_py_btpobj(const PyCollectionArg& result,
                                          PyTypeObject* declared_type);
PyObject* fn_conv_clr_absobj_to_py_absobj(const PyCollectionArg& result,
                                          PyTypeObject* declared_type);

extern "C" {
// The typed-object callbacks through which managed code has an object wrapped in its own type.
PyObject* fn_write_py_tpo(void* handle, int64_t type_key);
int fn_try_write_py_tpo(void* handle, int64_t type_key, PyObject** out);
}
