// The four descriptor types of wrapped managed types and the readying of all five types.
#include "descriptors.hpp"

#include <iterator>
#include <string>

#include "descriptor_support.hpp"
#include "error_bridge.hpp"

namespace descriptor_support {

// The text is copied into a new str; a missing text and an empty one both read as None.
PyObject* doc_or_none(const char* doc) {
    if (doc == nullptr || *doc == '\0') Py_RETURN_NONE;
    return PyUnicode_FromString(doc);
}

// Guards binding: a method must not receive a self whose memory layout is not that of the owner
// type.
bool check_applies(const char* name, PyTypeObject* owner, PyObject* object) {
    if (PyObject_TypeCheck(object, owner)) return true;
    PyErr_Format(PyExc_TypeError,
                 "descriptor '%s' for '%.100s' objects doesn't apply to a '%.100s' object", name,
                 owner->tp_name, Py_TYPE(object)->tp_name);
    return false;
}

}  // namespace descriptor_support

namespace {

using descriptor_support::check_applies;
using descriptor_support::doc_or_none;

// The four types are static and start out zeroed apart from their head. fill_descriptor_types sets
// their slots and PyShDescr_ReadyTypes names and readies them; until then a tp_basicsize of 0
// means "not filled".
PyTypeObject g_field_type = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_mixed_type = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_instance_type = {PyVarObject_HEAD_INIT(nullptr, 0)};
PyTypeObject g_static_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

// The type argument of a get. The interpreter passes it on every read through a class or an
// instance; a direct __get__(instance) without one means the instance's own type, as for the
// interpreter's descriptors. NULL with TypeError when it is no type.
PyTypeObject* owner_type_argument(const char* name, PyObject* instance, PyObject* type) {
    if (type == nullptr && instance != nullptr) type = reinterpret_cast<PyObject*>(Py_TYPE(instance));
    // Type is still NULL here only when there was no instance either, which the message reports as
    // 'NoneType'.
    if (type == nullptr || !PyType_Check(type)) {
        PyErr_Format(PyExc_TypeError, "descriptor '%s' needs a type, not '%s', as arg 2", name,
                     type == nullptr ? "NoneType" : Py_TYPE(type)->tp_name);
        return nullptr;
    }
    return reinterpret_cast<PyTypeObject*>(type);
}

// A new collector-visible descriptor of the type with its owner set; the caller fills the rest and
// then starts tracking. NULL with an error.
template <typename Record>
Record* allocate(PyTypeObject* type, PyTypeObject* owner) {
    // Turns a constructor call made before PyShDescr_ReadyTypes into an exception instead of an
    // allocation from an unfinished type.
    if (!PyType_HasFeature(type, Py_TPFLAGS_READY)) {
        PyErr_SetString(PyExc_SystemError, "the descriptor types of this module are not ready");
        return nullptr;
    }
    // The memory behind the object head is not zeroed, so each constructor has to set every
    // remaining field before tracking starts.
    Record* record = PyObject_GC_New(Record, type);
    if (record == nullptr) return nullptr;
    record->owner = reinterpret_cast<PyTypeObject*>(Py_NewRef(owner));
    return record;
}

// Release and traversal: the owner and, where the descriptor has one, its prebuilt method object.
template <typename Record, PyObject* Record::*Method = nullptr>
void descriptor_dealloc(PyObject* object) {
    Record* record = reinterpret_cast<Record*>(object);
    // Untracking comes first: dropping the references may run other code and a collection, which
    // must not visit a half-released descriptor.
    PyObject_GC_UnTrack(object);
    Py_XDECREF(record->owner);
    // The method object is NULL when its creation failed, hence the tolerant release.
    if constexpr (Method != nullptr) Py_XDECREF(record->*Method);
    // No slot is set for tp_free; PyType_Ready supplies the collector's own free function. The
    // type is static, so no reference to it is dropped.
    Py_TYPE(object)->tp_free(object);
}

// Reports the references that descriptor_dealloc releases, so the collector can see a cycle such
// as owner, its dictionary, descriptor and back to owner. The two templates must name the same
// members.
template <typename Record, PyObject* Record::*Method = nullptr>
int descriptor_traverse(PyObject* object, visitproc visit, void* arg) {
    Record* record = reinterpret_cast<Record*>(object);
    Py_VISIT(record->owner);
    if constexpr (Method != nullptr) Py_VISIT(record->*Method);
    return 0;
}

// Shared by the three method descriptors; a method Add of a type demo.Item reads "<method 'Add' of
// 'demo.Item' objects>".
PyObject* method_descriptor_repr(const PyMethodDef* definition, PyTypeObject* owner) {
    return PyUnicode_FromFormat("<method '%s' of '%s' objects>", definition->ml_name,
                                owner->tp_name);
}

// _FieldDescrType

PyShFieldDescrObject* as_field(PyObject* object) {
    return reinterpret_cast<PyShFieldDescrObject*>(object);
}

// A static field has the same value through the class and through an instance, so both only serve
// the argument check.
PyObject* field_get(PyObject* self, PyObject* instance, PyObject* type) {
    const PyGetSetDef* definition = as_field(self)->definition;
    if (owner_type_argument(definition->name, instance, type) == nullptr) return nullptr;
    // The getter runs on every read with no self; nothing is cached here.
    return definition->get(nullptr, definition->closure);
}

PyObject* field_repr(PyObject* self) {
    return PyUnicode_FromFormat("<attribute '%s' of '%s' objects>", as_field(self)->definition->name,
                                as_field(self)->owner->tp_name);
}

PyObject* field_get_doc(PyObject* self, void*) { return doc_or_none(as_field(self)->definition->doc); }

// _StaticMethodDescrType

PyShStaticMethodDescrObject* as_static(PyObject* object) {
    return reinterpret_cast<PyShStaticMethodDescrObject*>(object);
}

// Binding does not depend on the instance: after the argument check, every read returns a new
// reference to the one method object made with the descriptor.
PyObject* static_get(PyObject* self, PyObject* instance, PyObject* type) {
    if (owner_type_argument(as_static(self)->definition->ml_name, instance, type) == nullptr) {
        return nullptr;
    }
    return Py_NewRef(as_static(self)->method);
}

PyObject* static_repr(PyObject* self) {
    return method_descriptor_repr(as_static(self)->definition, as_static(self)->owner);
}

PyObject* static_get_doc(PyObject* self, void*) {
    return doc_or_none(as_static(self)->definition->ml_doc);
}

// _InstanceMethodDescrType

PyShInstanceMethodDescrObject* as_instance(PyObject* object) {
    return reinterpret_cast<PyShInstanceMethodDescrObject*>(object);
}

// Each read makes a new method object. Through an instance it is bound to that instance; through
// the class it gets a NULL self.
PyObject* instance_get(PyObject* self, PyObject* instance, PyObject* type) {
    PyShInstanceMethodDescrObject* descriptor = as_instance(self);
    const char* name = descriptor->definition->ml_name;
    if (instance != nullptr) {
        // With an instance, the type argument is not looked at; only the instance has to fit the
        // owner.
        if (!check_applies(name, descriptor->owner, instance)) return nullptr;
    } else if (owner_type_argument(name, instance, type) == nullptr) {
        return nullptr;
    }
    return PyShCMethod_New(descriptor->owner, descriptor->definition, instance);
}

PyObject* instance_repr(PyObject* self) {
    return method_descriptor_repr(as_instance(self)->definition, as_instance(self)->owner);
}

PyObject* instance_get_doc(PyObject* self, void*) {
    return doc_or_none(as_instance(self)->definition->ml_doc);
}

// _MixMethodDescrType

PyShMixMethodDescrObject* as_mixed(PyObject* object) {
    return reinterpret_cast<PyShMixMethodDescrObject*>(object);
}

// One name serves two methods: T.m returns the prebuilt class method, while t.m makes a new method
// object from the instance definition, bound to t. Errors, repr and doc text use the instance
// definition in both cases.
PyObject* mixed_get(PyObject* self, PyObject* instance, PyObject* type) {
    PyShMixMethodDescrObject* descriptor = as_mixed(self);
    const char* name = descriptor->instance_definition->ml_name;
    if (instance == nullptr) {
        if (owner_type_argument(name, instance, type) == nullptr) return nullptr;
        return Py_NewRef(descriptor->class_method);
    }
    if (!check_applies(name, descriptor->owner, instance)) return nullptr;
    return PyShCMethod_New(descriptor->owner, descriptor->instance_definition, instance);
}

PyObject* mixed_repr(PyObject* self) {
    return method_descriptor_repr(as_mixed(self)->instance_definition, as_mixed(self)->owner);
}

PyObject* mixed_get_doc(PyObject* self, void*) {
    return doc_or_none(as_mixed(self)->instance_definition->ml_doc);
}

// The all-null second entry ends the table. Each type needs a table of its own because the getter
// casts self to that type's record.
#define BREVON_DOC_GETSET(getter)                                 \
    {                                                             \
        {"__doc__", getter, nullptr, nullptr, nullptr},           \
        {nullptr, nullptr, nullptr, nullptr, nullptr},            \
    }
PyGetSetDef g_field_getset[] = BREVON_DOC_GETSET(field_get_doc);
PyGetSetDef g_static_getset[] = BREVON_DOC_GETSET(static_get_doc);
PyGetSetDef g_instance_getset[] = BREVON_DOC_GETSET(instance_get_doc);
PyGetSetDef g_mixed_getset[] = BREVON_DOC_GETSET(mixed_get_doc);
#undef BREVON_DOC_GETSET

// Sets everything but the name, and must run before PyType_Ready, which works from these slots and
// turns the getset table into attributes. No tp_descr_set is given, so these are non-data
// descriptors: an entry of the same name in an instance's dictionary takes precedence.
void fill_descriptor_type(PyTypeObject* type, Py_ssize_t size, destructor dealloc,
                          traverseproc traverse, reprfunc repr, descrgetfunc get,
                          PyGetSetDef* getset) {
    type->tp_basicsize = size;
    // Made only by the PyShDescr_New* constructors; not subclassable.
    type->tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_DISALLOW_INSTANTIATION;
    type->tp_dealloc = dealloc;
    type->tp_traverse = traverse;
    type->tp_repr = repr;
    type->tp_descr_get = get;
    type->tp_getset = getset;
}

void fill_descriptor_types() {
    // The first type's size stands for all four, as they are filled together. Filling again would
    // overwrite the flags of a type that is already ready, including the ready flag itself.
    if (g_field_type.tp_basicsize != 0) return;
    fill_descriptor_type(&g_field_type, sizeof(PyShFieldDescrObject),
                         descriptor_dealloc<PyShFieldDescrObject>,
                         descriptor_traverse<PyShFieldDescrObject>, field_repr, field_get,
                         g_field_getset);
    // The mixed and the static descriptor own a method object besides the owner, so their release
    // and traversal templates are given that member.
    fill_descriptor_type(
        &g_mixed_type, sizeof(PyShMixMethodDescrObject),
        descriptor_dealloc<PyShMixMethodDescrObject, &PyShMixMethodDescrObject::class_method>,
        descriptor_traverse<PyShMixMethodDescrObject, &PyShMixMethodDescrObject::class_method>,
        mixed_repr, mixed_get, g_mixed_getset);
    fill_descriptor_type(&g_instance_type, sizeof(PyShInstanceMethodDescrObject),
                         descriptor_dealloc<PyShInstanceMethodDescrObject>,
                         descriptor_traverse<PyShInstanceMethodDescrObject>, instance_repr,
                         instance_get, g_instance_getset);
    fill_descriptor_type(
        &g_static_type, sizeof(PyShStaticMethodDescrObject),
        descriptor_dealloc<PyShStaticMethodDescrObject, &PyShStaticMethodDescrObject::method>,
        descriptor_traverse<PyShStaticMethodDescrObject, &PyShStaticMethodDescrObject::method>,
        static_repr, static_get, g_static_getset);
}

// Pairs a type with the text that follows the module name in its full name.
struct NamedType {
    PyTypeObject* type;
    const char* suffix;
};

}  // namespace

// Has to succeed before any PyShDescr_New* call. It stops at the first type that fails, with -1,
// and the types readied before it stay ready. A repeated call keeps the names and finds the types
// ready.
int PyShDescr_ReadyTypes(const char* module_name) {
    fill_descriptor_types();
    const NamedType types[] = {
        {&g_field_type, "._FieldDescrType"},
        {&g_mixed_type, "._MixMethodDescrType"},
        {&g_instance_type, "._InstanceMethodDescrType"},
        {&g_static_type, "._StaticMethodDescrType"},
        {PyShCMethod_GetType(), "._MethodObjectType"},
    };
    // The names live as long as the types: for the life of the process.
    static std::string names[std::size(types)];
    for (std::size_t i = 0; i < std::size(types); ++i) {
        PyTypeObject* type = types[i].type;
        // A name is given only once. Assigning the string again on a later call could move its
        // buffer and leave tp_name pointing at freed memory. For a module "demo" the first name is
        // "demo._FieldDescrType".
        if (type->tp_name == nullptr) {
            names[i] = std::string(module_name) + types[i].suffix;
            type->tp_name = names[i].c_str();
        }
        if (PyType_Ready(type) < 0) {
            PyShlErr_TypeInitializationInternalError(kInitReadyType, type->tp_name);
            return -1;
        }
    }
    return 0;
}

// The address can be taken before the types are readied: filling here makes the size and the slots
// valid, but instances still need PyShDescr_ReadyTypes.
PyTypeObject* PyShDescr_GetFieldDescrType() {
    fill_descriptor_types();
    return &g_field_type;
}

PyTypeObject* PyShDescr_GetMixMethodDescrType() {
    fill_descriptor_types();
    return &g_mixed_type;
}

PyObject* PyShDescr_NewStaticField(PyTypeObject* owner, const PyGetSetDef* definition) {
    auto* descriptor = allocate<PyShFieldDescrObject>(&g_field_type, owner);
    if (descriptor == nullptr) return nullptr;
    // The definition is kept by pointer, not copied, so it must outlive the descriptor; the other
    // constructors do the same.
    descriptor->definition = definition;
    PyObject_GC_Track(descriptor);
    return reinterpret_cast<PyObject*>(descriptor);
}

PyObject* PyShDescr_NewInstanceMethod(PyTypeObject* owner, const PyMethodDef* definition) {
    auto* descriptor = allocate<PyShInstanceMethodDescrObject>(&g_instance_type, owner);
    if (descriptor == nullptr) return nullptr;
    descriptor->definition = definition;
    PyObject_GC_Track(descriptor);
    return reinterpret_cast<PyObject*>(descriptor);
}

// The method object is made once, here, with a NULL self, and static_get hands it out on each
// read.
PyObject* PyShDescr_NewStaticMethod(PyTypeObject* owner, const PyMethodDef* definition) {
    auto* descriptor = allocate<PyShStaticMethodDescrObject>(&g_static_type, owner);
    if (descriptor == nullptr) return nullptr;
    descriptor->definition = definition;
    // The result is stored even when it is NULL, so that traversal and release find a defined
    // value in the field.
    descriptor->method = PyShCMethod_New(owner, definition, nullptr);
    PyObject_GC_Track(descriptor);
    if (descriptor->method == nullptr) {
        // Dropping the only reference runs descriptor_dealloc, which also gives the owner
        // reference back; the exception from PyShCMethod_New stays pending.
        Py_DECREF(descriptor);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(descriptor);
}

// Only the instance definition is stored in the descriptor. The class definition goes into the
// prebuilt method object, since class reads need nothing else, whereas instance reads need a
// definition to bind anew.
PyObject* PyShDescr_NewMixedMethod(PyTypeObject* owner, const PyMethodDef* class_definition,
                                   const PyMethodDef* instance_definition) {
    auto* descriptor = allocate<PyShMixMethodDescrObject>(&g_mixed_type, owner);
    if (descriptor == nullptr) return nullptr;
    descriptor->instance_definition = instance_definition;
    descriptor->class_method = PyShCMethod_New(owner, class_definition, nullptr);
    PyObject_GC_Track(descriptor);
    if (descriptor->class_method == nullptr) {
        Py_DECREF(descriptor);
        return nullptr;
    }
    return reinterpret_cast<PyObject*>(descriptor);
}
