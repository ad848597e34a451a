/*
 * Implements the version object a module publishes: four numbers plus their text, immutable from
 * Python, comparable and hashable. PyShModule_AddVersionAttributes drives the setup: it fills and
 * registers the static type, then creates the VERSION object and, if given, the threshold. The
 * type must be set up before PyShVersionAttr_Create allocates from it. The compare and view
 * helpers cast without checking, so an object of unknown origin has to pass
 * PyShVersionAttr_IsVersionRecord first.
 */
#include "version_attr.hpp"

#include <cstdint>
#include <cstring>

#include "error_bridge.hpp"
#include "module_helpers.hpp"

namespace {

void version_dealloc(PyObject* self) {
    // The view is null when PyShVersionAttr_Create failed to build the text and dropped the
    // half-made object.
    Py_XDECREF(reinterpret_cast<PyShVersionObject*>(self)->view);
    Py_TYPE(self)->tp_free(self);
}

PyObject* version_repr(PyObject* self) {
    return PyUnicode_FromFormat("<%s: %U>", Py_TYPE(self)->tp_name,
                                reinterpret_cast<PyShVersionObject*>(self)->view);
}

PyObject* version_str(PyObject* self) {
    PyObject* view = reinterpret_cast<PyShVersionObject*>(self)->view;
    Py_INCREF(view);
    return view;
}

// FNV-1a over the four numbers as little-endian 32-bit words, read as a signed 32-bit value.
Py_hash_t version_hash(PyObject* self) {
    const auto* version = reinterpret_cast<PyShVersionObject*>(self);
    const int numbers[4] = {version->major, version->minor, version->patch, version->sub};
    uint32_t hash = 2166136261u;
    for (int number : numbers) {
        const auto word = static_cast<uint32_t>(number);
        // Shifting takes the low byte first on any platform: 22 feeds 22, 0, 0, 0. The text is
        // left out, as it is in comparisons, so equal versions hash alike.
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (word >> shift) & 0xFFu;
            hash *= 16777619u;
        }
    }
    const Py_hash_t result = static_cast<int32_t>(hash);
    // Python reserves -1 for a failed hash, so the word 0xFFFFFFFF, read as -1, becomes -2.
    return result == -1 ? -2 : result;
}

int compare_numbers(const int left[4], const int right[4]) {
    for (int i = 0; i < 4; ++i) {
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

void read_numbers(PyObject* object, int out[4]) {
    const auto* version = reinterpret_cast<PyShVersionObject*>(object);
    out[0] = version->major;
    out[1] = version->minor;
    out[2] = version->patch;
    out[3] = version->sub;
}

PyTypeObject g_version_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

PyObject* version_richcompare(PyObject* self, PyObject* other, int op) {
    // Only this module's own type is accepted, as the casts below rely on its layout; for anything
    // else Python may ask the other operand.
    if (Py_TYPE(self) != &g_version_type || Py_TYPE(other) != &g_version_type) {
        Py_RETURN_NOTIMPLEMENTED;
    }
    int left[4], right[4];
    read_numbers(self, left);
    read_numbers(other, right);
    // Comparing the -1, 0 or 1 with 0 serves all six operators: for "<", a result of -1 gives
    // True.
    Py_RETURN_RICHCOMPARE(compare_numbers(left, right), 0, op);
}

// The argument names both the getter and the struct member it reads, so it must be spelled as in
// PyShVersionObject.
#define BREVON_VERSION_FIELD_GETTER(field)                                              \
    PyObject* version_get_##field(PyObject* self, void*) {                              \
        return PyLong_FromLong(reinterpret_cast<PyShVersionObject*>(self)->field);      \
    }
BREVON_VERSION_FIELD_GETTER(major)
BREVON_VERSION_FIELD_GETTER(minor)
BREVON_VERSION_FIELD_GETTER(patch)
BREVON_VERSION_FIELD_GETTER(sub)
#undef BREVON_VERSION_FIELD_GETTER

PyObject* version_get_view(PyObject* self, void*) { return version_str(self); }

// The null setters make the attributes read-only, which keeps an object's hash stable.
PyGetSetDef g_version_getset[] = {
    {"major", version_get_major, nullptr, nullptr, nullptr},
    {"minor", version_get_minor, nullptr, nullptr, nullptr},
    {"patch", version_get_patch, nullptr, nullptr, nullptr},
    {"sub", version_get_sub, nullptr, nullptr, nullptr},
    {"view", version_get_view, nullptr, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

constexpr const char kTypeSuffix[] = "._ModuleVersionType";

}  // namespace

PyTypeObject* PyShVersionAttr_GetType(const char* type_name) {
    // A null tp_name marks the type as not yet filled, so the first caller's name stays and later
    // ones are ignored. The pointer is stored, not copied, and must outlive the type.
    if (g_version_type.tp_name == nullptr) {
        g_version_type.tp_name = type_name;
        g_version_type.tp_basicsize = sizeof(PyShVersionObject);
        // No constructor: instances come only from PyShVersionAttr_Create.
        g_version_type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;
        g_version_type.tp_dealloc = version_dealloc;
        g_version_type.tp_repr = version_repr;
        g_version_type.tp_hash = version_hash;
        g_version_type.tp_str = version_str;
        g_version_type.tp_richcompare = version_richcompare;
        g_version_type.tp_getset = g_version_getset;
    }
    return &g_version_type;
}

PyObject* PyShVersionAttr_Create(int major, int minor, int patch, int sub, const char* text) {
    auto* version = PyObject_New(PyShVersionObject, &g_version_type);
    if (version == nullptr) return nullptr;
    version->major = major;
    version->minor = minor;
    version->patch = patch;
    version->sub = sub;
    // PyObject_New leaves the fields uninitialised, so view has to be assigned, even to null,
    // before the release below can run the deallocator.
    version->view = PyUnicode_FromString(text);
    if (version->view == nullptr) {
        Py_DECREF(version);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(version);
}

int PyShVersionAttr_Compare(const int ref[4], PyObject* version) {
    int numbers[4];
    read_numbers(version, numbers);
    return compare_numbers(ref, numbers);
}

// Returns a borrowed reference, valid while the version object lives.
PyObject* PyShVersionAttr_GetView(PyObject* version) {
    return reinterpret_cast<PyShVersionObject*>(version)->view;
}

bool PyShVersionAttr_IsVersionRecord(PyObject* object) {
    const PyTypeObject* type = Py_TYPE(object);
    // Recognises the record by layout and type name rather than type identity, so another module's
    // version type passes too. The size test comes first because view is read through a cast at
    // the end.
    if (type->tp_basicsize != static_cast<Py_ssize_t>(sizeof(PyShVersionObject)) ||
        type->tp_itemsize != 0 || type->tp_name == nullptr) {
        return false;
    }
    const std::size_t name_length = std::strlen(type->tp_name);
    const std::size_t suffix_length = sizeof kTypeSuffix - 1;
    // The name needs at least one character before the suffix: "m._ModuleVersionType" has 20
    // against the suffix's 19, so the comparison starts at offset 1.
    if (name_length <= suffix_length ||
        std::strcmp(type->tp_name + name_length - suffix_length, kTypeSuffix) != 0) {
        return false;
    }
    PyObject* view = reinterpret_cast<PyShVersionObject*>(object)->view;
    return view != nullptr && PyUnicode_Check(view);
}

namespace {

int add_version_object(PyObject* module, const char* attribute,
                       const PyShModuleVersion& version) {
    PyObject* object = PyShVersionAttr_Create(version.numbers[0], version.numbers[1],
                                              version.numbers[2], version.numbers[3], version.text);
    if (object == nullptr) return -1;
    // PyModule_AddObject takes over the reference only on success, so a failure must release it
    // here.
    if (PyModule_AddObject(module, attribute, object) < 0) {
        Py_DECREF(object);
        return -1;
    }
    return 0;
}

}  // namespace

int PyShModule_AddVersionAttributes(PyObject* module, const char* module_name,
                                    const char* version_type_name,
                                    const PyShModuleVersion& version,
                                    const PyShModuleVersion* threshold) {
    // Each step reports its own stage on failure, and attributes added by earlier steps stay on
    // the module.
    if (PyShModule_AddType(module, PyShVersionAttr_GetType(version_type_name),
                           "_ModuleVersionType") < 0) {
        PyShlErr_ModulePyInitError(module_name, kInitVersionType);
        return -1;
    }
    if (add_version_object(module, "VERSION", version) < 0) {
        PyShlErr_ModulePyInitError(module_name, kInitVersion);
        return -1;
    }
    if (threshold != nullptr &&
        add_version_object(module, "_BACKWARD_COMPATIBILITY_THRESHOLD", *threshold) < 0) {
        PyShlErr_ModulePyInitError(module_name, kInitBackwardCompatibilityThreshold);
        return -1;
    }
    return 0;
}
