// What every generated class, struct and interface wrapper shares: its host table base, its
// validity state, object creation, the overload loop (overloads.hpp), the converters' wrapper path
// and the cast built-ins. Generated code is small named functions over these.
#pragma once

#include <cstddef>
#include <string>

#include "brevon_abi.hpp"
#include "cast_result_api.hpp"
#include "clr_object.hpp"
#include "overloads.hpp"
#include "python.hpp"

// ---- Host tables ------------------------------------------------------------------------------

// The fields every generated host table starts with; the derived table adds its entry pointers.
// Binding happens once, in the derived constructor, in the order of the entry names, and stops at the
// first entry that is missing (the later entries stay null).
class GeneratedHostTable {
public:
    GeneratedHostTable(const GeneratedHostTable&) = delete;
    GeneratedHostTable& operator=(const GeneratedHostTable&) = delete;

    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return error_; }
    void* entry(std::size_t index) const { return entries_[index]; }

protected:
    GeneratedHostTable() = default;
    void bind(const char* wrapper_class, const char* const* entry_names, void** entries,
              std::size_t count);

private:
    const char* assembly_ = nullptr;
    bool not_valid_ = false;
    std::string error_;
    void* const* entries_ = nullptr;
};

template <std::size_t N>
class GeneratedHostTableOf : public GeneratedHostTable {
protected:
    GeneratedHostTableOf(const char* wrapper_class, const char* const* entry_names) {
        bind(wrapper_class, entry_names, entries_, N);
    }
    template <typename Function>
    Function at(std::size_t index) const {
        return reinterpret_cast<Function>(entries_[index]);
    }

private:
    void* entries_[N] = {};
};

// ---- Validity ---------------------------------------------------------------------------------

// The once-built validity of a wrapped type: invalid, whether the failure lies in a type it builds
// on, and the binding message.
struct PyHostState {
    bool invalid = false;
    bool inherited = false;
    std::string message;
};

// Answers whether a type is not valid, copying its message out.
using PyShIsNotValidFn = bool (*)(std::string* message);

// The state of a type from its own table and, in order, the types it builds on.
PyHostState build_host_state(const GeneratedHostTable& own, const PyShIsNotValidFn* builds_on,
                             std::size_t count);
// Raises the state's TypeError (chained with the referenced-type text when inherited) and answers
// true when the state is invalid.
bool raise_if_invalid(const PyHostState& state);
bool copy_if_invalid(const PyHostState& state, std::string* message);

// tp_new of every generated type: the validity check, then an object with a null handle.
PyObject* wrp_tp_new(PyTypeObject* type, const PyHostState& state);

// tp_vectorcall of a generated type `own` with constructors: what calling it through tp_new and
// tp_init does (the validity check, the object, the constructor forms and the handle they store),
// without the argument tuple unless a form needs the keyword-aware parser. Another type (a
// subclass, should one ever reach this) is called the ordinary way.
PyObject* wrp_tp_vectorcall(PyTypeObject* own, const PyHostState& state,
                            const PyShOverloadForm* forms, std::size_t count, PyObject* callable,
                            PyObject* const* args, size_t nargsf, PyObject* kwnames);

// ---- Results ----------------------------------------------------------------------------------

// The result of a call that produced a handle: NULL (and the handle released) when an error is
// pending, else the converter's wrapper.
PyObject* wrp_handle_result(void* handle, PyObject* (*convert)(void*));

// ---- Classes as seen by the shared built-ins ----------------------------------------------------

enum class PyShTypeKind { klass, structure, interface, static_class };

// The built-in entries a type may have, by position in PyShClassInfo::builtins.
enum PyShBuiltin { kBtpTypeOf, kBtpCastTo, kBtpCastFrom, kBtpReInterpretObj, kBtpCastAs,
                   kBtpIsAssignable, kBtpCount };

// Everything the shared converters and built-ins need of one generated type.
struct PyShClassInfo {
    PyTypeObject* type;
    const char* class_name;  // the managed simple name, for the "can't build ... value" texts
    PyShTypeKind kind;
    const PyHostState& (*state)();
    const GeneratedHostTable& (*host)();
    short builtins[kBtpCount];  // entry index of each built-in, -1 where the kind has none
    bool variant_casts;         // btp_CastAs and btp_IsAssignable take a VariantArg
};

// The Python-to-managed converters of classes (handle target) and of structs and interfaces
// (VariantArg target).
int wrp_conv_class(const PyShClassInfo& info, PyObject* object, void** handle);
int wrp_conv_struct(const PyShClassInfo& info, PyObject* object, VariantArg* target);
// A parameter of a class not built yet that may be None: None gives a null handle, anything else
// TypeError "can't build <class> value from '<type>'", as that class's converter will say.
int wrp_conv_pending_class(const char* class_name, PyObject* object, void** handle);
int wrp_conv_interface(const PyShClassInfo& info, PyObject* object, VariantArg* target);
PyObject* wrp_richcompare(const PyShClassInfo& info, PyObject* self, PyObject* other, int op);

// The cast built-ins; each starts with the validity check where its kind has one.
PyObject* wrp_builtin_type_of(const PyShClassInfo& info);
PyObject* wrp_builtin_cast_to(const PyShClassInfo& info, PyObject* object);
PyObject* wrp_builtin_cast_from(const PyShClassInfo& info, PyObject* self, PyObject* object);
PyObject* wrp_builtin_reinterpret_obj(const PyShClassInfo& info, PyObject* object);
PyObject* wrp_builtin_cast_as(const PyShClassInfo& info, PyObject* object);
PyObject* wrp_builtin_is_assignable(const PyShClassInfo& info, PyObject* object);

// The reflection converters every module reaches through the capsules of brevon.speculo (the
// reflection module sets them to its own functions); and the collector module's cast-result API.
using PyShTranslateFn = int (*)(PyObject* object, void** handle);
using PyShClrToPyFn = PyObject* (*)(void* handle);
extern PyShTranslateFn wrpPyl_trancaps_py_to_clr_C08ECFAB_Type;
extern PyShTranslateFn wrpPyl_trancaps_py_to_clr_359C4ED8_Object;
extern PyShClrToPyFn wrpPyl_convcaps_clr_to_py_359C4ED8_Object;
extern PyShCastOpResultApi g_cast_result_api;

// The cast result (False, None).
PyObject* wrp_failed_cast();
// A managed Type handle (taken over) as a brevon.speculo.Type, None for null.
PyObject* wrp_wrap_type_handle(void* type_handle);

// The argument of _reinterpret_obj through the strict Object translation; false with TypeError
// "_reinterpret_obj() expects a .Net Object argument, got a ... object".
bool wrp_translate_reinterpret_argument(PyObject* object, void** handle);

// Copies the collector module's cast-result entries; 0, or -1 with ImportError.
int import_cast_result_api();
