/*
 * Holds the shared runtime behind the generated wrapper classes: binding managed entry points,
 * creating instances, converting arguments, comparing, and the cast built-ins. Each class supplies
 * a PyShClassInfo, and the functions here look up its managed entries by slot and call them. A
 * class whose own table failed to bind, or that builds on a class that is not valid, carries an
 * invalid PyHostState, which is turned into a TypeError when the class is used. Managed calls
 * report failure through the pending Python error, so results are examined only after that check,
 * and handles received along with an error are freed. The cast-result API must be imported before
 * a cast is made.
 */
#include "generated_class.hpp"

#include "builtin_entries.hpp"
#include "error_bridge.hpp"
#include "exchange_host.hpp"
#include "host_environment.hpp"
#include "host_table.hpp"
#include "module_helpers.hpp"
#include "type_registry.hpp"

// These converters start out null, and the code that uses the two Type and Object translators
// tests for null first, so an unfilled one becomes a TypeError instead of a call through a null
// pointer.
PyShTranslateFn wrpPyl_trancaps_py_to_clr_C08ECFAB_Type = nullptr;
PyShTranslateFn wrpPyl_trancaps_py_to_clr_359C4ED8_Object = nullptr;
PyShClrToPyFn wrpPyl_convcaps_clr_to_py_359C4ED8_Object = nullptr;
// Filled by import_cast_result_api. The cast functions call create without a null check, so that
// import has to succeed before they run.
PyShCastOpResultApi g_cast_result_api = {nullptr, nullptr};

int import_cast_result_api() {
    const auto* api =
        static_cast<const PyShCastOpResultApi*>(PyCapsule_Import(kCastResultCapsuleName, 0));
    if (api == nullptr) {
        PyShlErr_CapsuleImportError(kCastResultCapsuleName);
        return -1;
    }
    // The table is copied, so later casts call through the local copy without looking up the
    // capsule again.
    g_cast_result_api = *api;
    return 0;
}

// ---- Host tables ------------------------------------------------------------------------------

void GeneratedHostTable::bind(const char* wrapper_class, const char* const* entry_names,
                              void** entries, std::size_t count) {
    assembly_ = ExchangeHost::get_instance()->get_assembly_name();
    entries_ = entries;
    EntryBinder binder(assembly_, wrapper_class);
    // Binding stops at the first failure. With three names and a failure on the second, the third
    // entry is not touched, which is why entries may be called only when the table is valid.
    for (std::size_t i = 0; i < count && !binder.failed(); ++i) binder(entry_names[i], entries[i]);
    not_valid_ = binder.failed();
    error_ = binder.error();
}

// ---- Validity ---------------------------------------------------------------------------------

PyHostState build_host_state(const GeneratedHostTable& own, const PyShIsNotValidFn* builds_on,
                             std::size_t count) {
    PyHostState state;
    // The class's own failure takes precedence, and the classes it builds on are then not asked.
    if (own.is_not_valid()) {
        state.invalid = true;
        state.message = own.error_msg();
        return state;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The first invalid class in the list ends the search. It writes its own message into the
        // state, and the inherited flag records that the text describes another class.
        if (builds_on[i](&state.message)) {
            state.invalid = true;
            state.inherited = true;
            return state;
        }
    }
    return state;
}

// Returns true with a TypeError pending, so callers return their failure value at once. For an
// inherited failure the other class's message is set first and then becomes the cause of a second,
// general TypeError.
bool raise_if_invalid(const PyHostState& state) {
    if (!state.invalid) return false;
    PyErr_SetString(PyExc_TypeError, state.message.c_str());
    if (state.inherited) {
        PyShlErr_ChainFormat(PyExc_TypeError, "one or more refereced type is not initialized");
    }
    return true;
}

// Uses the same convention as raise_if_invalid, true for invalid, but sets no Python error. The
// message pointer may be null when only the answer is wanted.
bool copy_if_invalid(const PyHostState& state, std::string* message) {
    if (!state.invalid) return false;
    if (message != nullptr) *message = state.message;
    return true;
}

// Constructor arguments play no part here. The handle is set to null at once, so the new object
// has a defined handle before an overload runs.
PyObject* wrp_tp_new(PyTypeObject* type, const PyHostState& state) {
    if (raise_if_invalid(state)) return nullptr;
    PyObject* object = PyType_GenericNew(type, nullptr, nullptr);
    if (object != nullptr) set_clr_handle(object, nullptr);
    return object;
}

PyObject* wrp_tp_vectorcall(PyTypeObject* own, const PyHostState& state,
                            const PyShOverloadForm* forms, std::size_t count, PyObject* callable,
                            PyObject* const* args, size_t nargsf, PyObject* kwnames) {
    PyShCallArgs call(args, PyVectorcall_NARGS(nargsf), kwnames);
    // A callable other than the class itself, such as a subclass, goes through type's ordinary
    // call, so that its own tp_new and tp_init run. The shortcut below would create an instance of
    // the wrong type.
    if (callable != reinterpret_cast<PyObject*>(own)) {
        PyObject* tuple;
        PyObject* kwargs;
        if (!call.as_tuple(&tuple, &kwargs)) return nullptr;
        return PyType_Type.tp_call(callable, tuple, kwargs);
    }
    PyObject* self = wrp_tp_new(own, state);
    if (self == nullptr) return nullptr;
    PyObject* result = nullptr;
    // No matching overload and an overload that failed end the same way: the new instance is
    // released. On success the overload's result only signals completion and is dropped, and the
    // instance is returned.
    if (!wrp_try_overloads(forms, count, self, call, &result) || result == nullptr) {
        Py_DECREF(self);
        return nullptr;
    }
    Py_DECREF(result);
    return self;
}

// ---- Results ----------------------------------------------------------------------------------

PyObject* wrp_handle_result(void* handle, PyObject* (*convert)(void*)) {
    // A handle that arrives with an error pending is freed and not wrapped, because the caller
    // sees only NULL and could not release it.
    if (PyErr_Occurred()) {
        if (handle != nullptr) fn_free_clr_handle(handle);
        return nullptr;
    }
    return convert(handle);
}

// ---- Converters and comparison ----------------------------------------------------------------

namespace {

// The cast is unchecked, so Function must have the signature that the slot was bound with. The
// kBtpIsAssignable slot is read in a handle form and a variant form by the two helpers below. The
// index must not be negative: -1 would turn into a huge size_t.
template <typename Function>
Function builtin(const PyShClassInfo& info, PyShBuiltin which) {
    return reinterpret_cast<Function>(info.host().entry(static_cast<std::size_t>(info.builtins[which])));
}

// Returns 0, the converters' failure value, so that they can return this call directly.
int cannot_build(const char* class_name, PyObject* object) {
    PyErr_Format(PyExc_TypeError, "can't build %s value from '%s'", class_name, Py_TYPE(object)->tp_name);
    return 0;
}

int cannot_build(const PyShClassInfo& info, PyObject* object) { return cannot_build(info.class_name, object); }

// The managed side's answer whether the object is assignable; an error it raised stays pending.
bool assignable_by_handle(const PyShClassInfo& info, void* handle) {
    return builtin<Btp_IsAssignableHandle>(info, kBtpIsAssignable)(handle);
}

bool assignable_by_variant(const PyShClassInfo& info, VariantArg* object) {
    return builtin<Btp_IsAssignableVariant>(info, kBtpIsAssignable)(object);
}

}  // namespace

// Tries the cheapest answer first: None becomes a null handle, an instance of the class or a
// subclass gives its own handle, and only another managed object is put to the managed side. The
// output is written only when the result is 1.
int wrp_conv_class(const PyShClassInfo& info, PyObject* object, void** handle) {
    if (object == Py_None) {
        *handle = nullptr;
        return 1;
    }
    if (PyObject_TypeCheck(object, info.type)) {
        *handle = clr_handle(object);
        return 1;
    }
    void* other = nullptr;
    if (fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &other)) {
        // The validity check comes just before the managed call, since the entry may not have been
        // bound. The first two cases make no such call and work without it.
        if (raise_if_invalid(info.state())) return 0;
        const bool assignable = assignable_by_handle(info, other);
        // A false answer with an error pending means that the question failed, so that error is
        // kept and not replaced by the "can't build" text.
        if (PyErr_Occurred()) return 0;
        if (assignable) {
            *handle = other;
            return 1;
        }
    }
    return cannot_build(info, object);
}

namespace {

// The wrapper path shared by the struct and interface converters.
int conv_assignable_variant(const PyShClassInfo& info, PyObject* object, VariantArg* target) {
    // Converts into a local candidate, so the caller's target stays unchanged when the object is
    // rejected or the managed call fails.
    VariantArg candidate{0, nullptr};
    if (fn_conv_py_obj_to_clr_gen_not_null_handle(object, &candidate)) {
        if (raise_if_invalid(info.state())) return 0;
        const bool assignable = assignable_by_variant(info, &candidate);
        if (PyErr_Occurred()) return 0;
        if (assignable) {
            *target = candidate;
            return 1;
        }
    }
    return cannot_build(info, object);
}

}  // namespace

int wrp_conv_struct(const PyShClassInfo& info, PyObject* object, VariantArg* target) {
    // Only the exact type takes the short path, and it is passed as kind 1. None has no shortcut
    // here, unlike in the class and interface converters.
    if (Py_TYPE(object) == info.type) {
        target->kind = 1;
        target->value = clr_handle(object);
        return 1;
    }
    return conv_assignable_variant(info, object, target);
}

int wrp_conv_interface(const PyShClassInfo& info, PyObject* object, VariantArg* target) {
    // None and an exact instance are both passed as kind 0, with a null handle and the object's
    // own handle respectively.
    if (object == Py_None) {
        target->kind = 0;
        target->value = nullptr;
        return 1;
    }
    if (Py_TYPE(object) == info.type) {
        target->kind = 0;
        target->value = clr_handle(object);
        return 1;
    }
    int kind = 0;
    // An instance marked with this interface is accepted without asking the managed side. Its kind
    // is the one that the first call reported, so that call has to come first.
    if (fn_is_this_module_clr_instance(object, &kind) &&
        fn_contains_additional_ifc_markattr(object, info.type)) {
        target->kind = kind;
        target->value = clr_handle(object);
        return 1;
    }
    return conv_assignable_variant(info, object, target);
}

PyObject* wrp_richcompare(const PyShClassInfo& info, PyObject* self, PyObject* other, int op) {
    // Requires the exact type, so a subclass instance on the right is declined too. NotImplemented
    // lets Python try the other operand's comparison before it settles the result.
    if (Py_TYPE(other) != info.type) Py_RETURN_NOTIMPLEMENTED;
    return info.kind == PyShTypeKind::structure
               ? wrapClrStruct_tp_richcompare(clr_handle(self), clr_handle(other), op)
               : wrapClrObject_tp_richcompare(clr_handle(self), clr_handle(other), op);
}

// ---- Cast built-ins ---------------------------------------------------------------------------

bool wrp_translate_reinterpret_argument(PyObject* object, void** handle) {
    if (wrpPyl_trancaps_py_to_clr_359C4ED8_Object != nullptr &&
        wrpPyl_trancaps_py_to_clr_359C4ED8_Object(object, handle)) {
        return true;
    }
    // Whatever the translator raised is discarded, so a missing translator and a rejected object
    // give the same TypeError.
    PyErr_Clear();
    PyErr_Format(PyExc_TypeError,
                 "_reinterpret_obj() expects a .Net Object argument, got a %.100s object",
                 Py_TYPE(object)->tp_name);
    return false;
}

// A failed cast is an ordinary result object with status 0 and no item, not an exception, so
// callers can test it without a try block.
PyObject* wrp_failed_cast() { return g_cast_result_api.create(0, nullptr); }

PyObject* wrp_wrap_type_handle(void* type_handle) {
    // This function is responsible for the handle from the start: without a converter it is freed
    // here, otherwise it is passed on.
    if (wrpPyl_convcaps_clr_to_py_C08ECFAB_Type == nullptr) {
        if (type_handle != nullptr) fn_free_clr_handle(type_handle);
        PyErr_SetString(PyExc_TypeError, "the managed Type wrapper is not available");
        return nullptr;
    }
    return wrpPyl_convcaps_clr_to_py_C08ECFAB_Type(type_handle);
}

namespace {

PyObject* failed_cast() { return wrp_failed_cast(); }
PyObject* wrap_type_handle(void* type_handle) { return wrp_wrap_type_handle(type_handle); }

// A cast status: 0 no cast, negative a failure (its error pending), anything else success with the
// out handle wrapped by `wrap`.
PyObject* cast_result(int32_t status, void* out, PyTypeObject* type,
                      PyObject* (*wrap)(void*) = nullptr) {
    // Status 0 with no error gives the failed-cast result. Status 0 with an error pending drops to
    // the next test and returns NULL, so a managed exception is not mistaken for a refused cast.
    if (status == 0 && !PyErr_Occurred()) {
        if (out != nullptr) fn_free_clr_handle(out);
        return failed_cast();
    }
    if (status < 0 || PyErr_Occurred()) {
        if (out != nullptr) fn_free_clr_handle(out);
        // A negative status must not return NULL without an error, so one is made: -2 gives "cast
        // failed with status -2 and no error".
        if (!PyErr_Occurred()) {
            PyErr_Format(PyExc_SystemError, "cast failed with status %d and no error", status);
        }
        return nullptr;
    }
    PyObject* item = wrap != nullptr ? wrap(out) : fn_conv_clr_clsobj_to_py_clsobj(out, type);
    if (item == nullptr) return nullptr;
    PyObject* result = g_cast_result_api.create(1, item);
    Py_DECREF(item);
    return result;
}

// Decides both how the Python object is converted and which signature its entry is called with;
// mixing the two would pass a handle where a VariantArg pointer is expected.
bool uses_handle_forms(const PyShClassInfo& info) { return !info.variant_casts; }

}  // namespace

// There is no test of the class kind here, so a static class has a type object too, although the
// casts refuse it.
PyObject* wrp_builtin_type_of(const PyShClassInfo& info) {
    if (raise_if_invalid(info.state())) return nullptr;
    void* type_handle = nullptr;
    const int32_t status = builtin<Btp_TypeOf>(info, kBtpTypeOf)(&type_handle);
    if (status == 0 && PyErr_Occurred()) return nullptr;
    if (PyErr_Occurred()) {
        if (type_handle != nullptr) fn_free_clr_handle(type_handle);
        return nullptr;
    }
    return wrap_type_handle(type_handle);
}

PyObject* wrp_builtin_cast_to(const PyShClassInfo& info, PyObject* object) {
    // Tested before validity, so casting to a static class gives the failed result even when the
    // class could not be bound.
    if (info.kind == PyShTypeKind::static_class) return failed_cast();
    if (raise_if_invalid(info.state())) return nullptr;
    VariantArg source{0, nullptr};
    // An object that cannot be converted is a failed cast and not an exception; only an invalid
    // class or an error during the cast itself raises.
    if (!fn_conv_py_obj_to_clr_gen_handle(object, &source)) return failed_cast();
    void* out = nullptr;
    const int32_t status = builtin<Btp_CastTo>(info, kBtpCastTo)(&source, &out);
    return cast_result(status, out, info.type);
}

// Here self is the value being cast and object names the target type. A slot below 0 means that
// the entry is not bound, and it has to be tested before builtin() uses it as an index.
PyObject* wrp_builtin_cast_from(const PyShClassInfo& info, PyObject* self, PyObject* object) {
    // Only a struct that binds btp_CastFrom converts from a type; everything else fails the cast.
    if (info.kind != PyShTypeKind::structure || info.builtins[kBtpCastFrom] < 0) return failed_cast();
    void* type_handle = nullptr;
    if (wrpPyl_trancaps_py_to_clr_C08ECFAB_Type == nullptr ||
        !wrpPyl_trancaps_py_to_clr_C08ECFAB_Type(object, &type_handle)) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "_cast_from() expects a .Net Type argument, got a %.100s object",
                     Py_TYPE(object)->tp_name);
        return nullptr;
    }
    void* out = nullptr;
    const int32_t status =
        builtin<Btp_CastFrom>(info, kBtpCastFrom)(clr_handle(self), type_handle, &out);
    return cast_result(status, out, nullptr, wrpPyl_convcaps_clr_to_py_359C4ED8_Object);
}

PyObject* wrp_builtin_reinterpret_obj(const PyShClassInfo& info, PyObject* object) {
    // There is no failed-cast result to return from this function, so the kinds it refuses raise a
    // TypeError where the other casts would return status 0.
    if (info.kind == PyShTypeKind::interface || info.kind == PyShTypeKind::static_class) {
        PyErr_Format(PyExc_TypeError, "cannot convert from  '%.100s' to '%.100s'",
                     Py_TYPE(object)->tp_name, info.type->tp_name);
        return nullptr;
    }
    if (raise_if_invalid(info.state())) return nullptr;
    void* handle = nullptr;
    if (!wrp_translate_reinterpret_argument(object, &handle)) return nullptr;
    void* out = nullptr;
    // The call's return value is not used; a pending error is the only sign of failure.
    builtin<Btp_ReInterpretObj>(info, kBtpReInterpretObj)(handle, &out);
    // Not a cast result: the reinterpreted object itself (None for a null handle).
    if (PyErr_Occurred()) {
        if (out != nullptr) fn_free_clr_handle(out);
        return nullptr;
    }
    return fn_conv_clr_clsobj_to_py_clsobj(out, info.type);
}

PyObject* wrp_builtin_cast_as(const PyShClassInfo& info, PyObject* object) {
    if (info.kind == PyShTypeKind::static_class) return failed_cast();
    if (raise_if_invalid(info.state())) return nullptr;
    void* out = nullptr;
    int32_t status;
    // Both branches treat an object that does not convert as a failed cast and differ only in what
    // they pass: the bare handle, or the address of a VariantArg.
    if (uses_handle_forms(info)) {
        void* handle = nullptr;
        if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) return failed_cast();
        status = builtin<Btp_CastAsHandle>(info, kBtpCastAs)(handle, &out);
    } else {
        VariantArg source{0, nullptr};
        if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &source)) return failed_cast();
        status = builtin<Btp_CastAsVariant>(info, kBtpCastAs)(&source, &out);
    }
    return cast_result(status, out, info.type);
}

PyObject* wrp_builtin_is_assignable(const PyShClassInfo& info, PyObject* object) {
    // A static class and an object that does not convert both answer False. An invalid class
    // raises, since no answer can be given for it.
    if (info.kind == PyShTypeKind::static_class) Py_RETURN_FALSE;
    if (raise_if_invalid(info.state())) return nullptr;
    bool assignable;
    if (uses_handle_forms(info)) {
        void* handle = nullptr;
        if (!fn_conv_py_obj_to_clr_refobj_not_null_handle(object, &handle)) Py_RETURN_FALSE;
        assignable = assignable_by_handle(info, handle);
    } else {
        VariantArg source{0, nullptr};
        if (!fn_conv_py_obj_to_clr_gen_not_null_handle(object, &source)) Py_RETURN_FALSE;
        assignable = assignable_by_variant(info, &source);
    }
    // The boolean means nothing if the managed side raised, so the error is checked before the
    // value is used.
    if (PyErr_Occurred()) return nullptr;
    return PyBool_FromLong(assignable);
}

int wrp_conv_pending_class(const char* class_name, PyObject* object, void** handle) {
    // With no class information to check against, None is the one value accepted and becomes a
    // null handle; everything else gets the usual "can't build" TypeError, with the name passed
    // in.
    if (object != Py_None) return cannot_build(class_name, object);
    *handle = nullptr;
    return 1;
}
