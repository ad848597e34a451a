#include "builders.hpp"
#include "common_hosts.hpp"
#include "handles.hpp"
#include "host_entries.hpp"
#include "managed_exception.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace si::interop {
namespace {

constexpr const char* kType = "Brevon.Tamblo.Interop.ObjectHost";

// Entries answer as the managed object host does: the int32 answers whose every value is
// meaningful (hash, equality, type test) fail with -1, the ones that answer "done" with 1 fail
// with 0; either way a Python error is then pending.

// Clears an out slot before anything else can fail; false (after raising) for a null slot.
template <class T>
bool clear_out(T** out) {
    if (out == nullptr) {
        raise("System.ArgumentNullException", "Value cannot be null.");
        return false;
    }
    *out = nullptr;
    return true;
}

int32_t put_str(std::u16string_view text, brevon_abi::PyObj** out) {
    *out = new_py_str(text);
    return *out != nullptr ? 1 : 0;
}

// The handle a VariantArg carries when it holds a managed object: kind 0 (a class handle) or
// kind 1 (a struct handle).
bool holds_managed(const VariantArg* object) {
    return object != nullptr && (object->kind == 0 || object->kind == 1);
}

int32_t to_string_of(const char* method, void* handle, brevon_abi::PyObj** out) {
    if (call_fails(kType, method) || !clear_out(out)) return 0;
    const Ref<> object = resolve(handle);
    return object ? put_str(object->to_string(), out) : 0;
}

int32_t to_string_of_obj(void* handle, brevon_abi::PyObj** out) {
    return to_string_of("ToStringOfObj", handle, out);
}

int32_t to_string_of_stc(void* handle, brevon_abi::PyObj** out) {
    return to_string_of("ToStringOfStc", handle, out);
}

int32_t get_hash_of(const char* method, void* handle) {
    if (call_fails(kType, method)) return -1;
    const Ref<> object = resolve(handle);
    return object ? object->hash() : -1;
}

int32_t get_hash_of_obj(void* handle) { return get_hash_of("GetHashOfObj", handle); }

int32_t get_hash_of_stc(void* handle) { return get_hash_of("GetHashOfStc", handle); }

// a.Equals(b): a must be an object, b may be null (not equal).
int32_t is_equals_of(const char* method, void* a, void* b) {
    if (call_fails(kType, method)) return -1;
    const Ref<> left = resolve(a);
    if (!left) return -1;
    if (b == nullptr) return 0;
    const Ref<> right = resolve(b);
    if (!right) return -1;
    return left.get() == right.get() || left->equals(*right) ? 1 : 0;
}

int32_t is_equals_of_obj(void* a, void* b) { return is_equals_of("IsEqualsOfObj", a, b); }

int32_t is_equals_of_stc(void* a, void* b) { return is_equals_of("IsEqualsOfStc", a, b); }

// Whether the object's type is exactly the given type: -2 when the handle is not a System.Type;
// null and non-managed objects are of no type.
int32_t is_type_of(void* type_handle, VariantArg* object) {
    if (call_fails(kType, "IsTypeOf")) return -1;
    const Ref<> type = resolve(type_handle);
    if (!type) return -1;
    const auto* described = facet_cast<TypeObject>(type.get());
    if (described == nullptr) return -2;
    if (!holds_managed(object) || object->value == nullptr) return 0;
    const Ref<> instance = resolve(object->value);
    if (!instance) return -1;
    return described->describes_type_of(*instance) ? 1 : 0;
}

int32_t get_type_name(VariantArg* object, brevon_abi::PyObj** out) {
    if (call_fails(kType, "GetTypeName") || !clear_out(out) || !holds_managed(object)) return 0;
    const Ref<> instance = resolve(object->value);
    return instance ? put_str(utf16_from_utf8(instance->type_name()), out) : 0;
}

int32_t get_type_of(const char* method, void* handle, void** type_handle) {
    if (call_fails(kType, method) || !clear_out(type_handle)) return 0;
    const Ref<> object = resolve(handle);
    if (!object) return 0;
    *type_handle = new_handle(make_object<TypeObject>(object->type_name()));
    return 1;
}

int32_t get_obj_type(void* handle, void** type_handle) {
    return get_type_of("GetObjType", handle, type_handle);
}

int32_t get_stc_type(void* handle, void** type_handle) {
    return get_type_of("GetStcType", handle, type_handle);
}

void dispose(void* handle) {
    if (call_fails(kType, "Dispose")) return;
    if (const Ref<> object = resolve(handle)) object->dispose();
}

const Entry kEntries[] = {
    entry<ObjHost_ToStringOf, to_string_of_obj>("ToStringOfObj"),
    entry<ObjHost_ToStringOf, to_string_of_stc>("ToStringOfStc"),
    entry<ObjHost_GetHashOf, get_hash_of_obj>("GetHashOfObj"),
    entry<ObjHost_GetHashOf, get_hash_of_stc>("GetHashOfStc"),
    entry<ObjHost_IsEqualsOf, is_equals_of_obj>("IsEqualsOfObj"),
    entry<ObjHost_IsEqualsOf, is_equals_of_stc>("IsEqualsOfStc"),
    entry<ObjHost_IsTypeOf, is_type_of>("IsTypeOf"),
    entry<ObjHost_GetTypeName, get_type_name>("GetTypeName"),
    entry<ObjHost_GetTypeOf, get_obj_type>("GetObjType"),
    entry<ObjHost_GetTypeOf, get_stc_type>("GetStcType"),
    entry<ObjHost_Dispose, dispose>("Dispose"),
};

}  // namespace

extern const Class object_host_class = {kType, kEntries};

}  // namespace si::interop
