// The module's table of "Brevon.Tamblo.Interop.ObjectHost": string form, hash, equality, type
// queries and disposal of any managed object.
#pragma once

#include <string>

#include "host_entries.hpp"

// A table of function pointers that the constructor fills and thin const wrappers then call. The
// wrappers do not test their slot for null, so callers have to check is_not_valid() before using
// them.
class ObjectHost {
public:
    // Binds on the first call, once for the life of the process.
    static ObjectHost* get_instance();

    // True as soon as one entry failed to bind; error_msg() then holds the text for that first
    // failure.
    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return error_; }

    // The entry's integer result is handed on uninterpreted, so judging it is left to the caller.
    int32_t to_string_of_obj(void* handle, struct _object** out) const {
        return to_string_of_obj_(handle, out);
    }
    int32_t to_string_of_stc(void* handle, struct _object** out) const {
        return to_string_of_stc_(handle, out);
    }
    int32_t get_hash_code_of_obj(void* handle) const { return get_hash_of_obj_(handle); }
    int32_t get_hash_code_of_stc(void* handle) const { return get_hash_of_stc_(handle); }
    // The managed entry answers with an integer, and every value other than 0 counts as equal.
    bool equals_of_obj(void* a, void* b) const { return is_equals_of_obj_(a, b) != 0; }
    bool equals_of_stc(void* a, void* b) const { return is_equals_of_stc_(a, b) != 0; }
    int32_t is_type_of(void* type_handle, VariantArg* object) const {
        return is_type_of_(type_handle, object);
    }
    int32_t get_type_name(VariantArg* object, struct _object** out) const {
        return get_type_name_(object, out);
    }
    int32_t get_obj_type(void* handle, void** type_handle) const {
        return get_obj_type_(handle, type_handle);
    }
    int32_t get_stc_type(void* handle, void** type_handle) const {
        return get_stc_type_(handle, type_handle);
    }
    void dispose(void* handle) const { dispose_(handle); }

private:
    ObjectHost();

    // The Obj and Stc slots of a pair share one type, so a swapped binding would still compile.
    // Null marks a slot that was not bound.
    ObjHost_ToStringOf to_string_of_obj_ = nullptr;
    ObjHost_ToStringOf to_string_of_stc_ = nullptr;
    ObjHost_GetHashOf get_hash_of_obj_ = nullptr;
    ObjHost_GetHashOf get_hash_of_stc_ = nullptr;
    ObjHost_IsEqualsOf is_equals_of_obj_ = nullptr;
    ObjHost_IsEqualsOf is_equals_of_stc_ = nullptr;
    ObjHost_IsTypeOf is_type_of_ = nullptr;
    ObjHost_GetTypeName get_type_name_ = nullptr;
    ObjHost_GetTypeOf get_obj_type_ = nullptr;
    ObjHost_GetTypeOf get_stc_type_ = nullptr;
    ObjHost_Dispose dispose_ = nullptr;
    // Borrowed from ExchangeHost and not freed here.
    const char* assembly_name_ = nullptr;
    bool not_valid_ = false;
    std::string error_;
};
