/*
 * Implements the type checks and casts that array and List adapters share, plus helpers that raise
 * index errors and identify types. Each built-in first lets call_fails end the call, then turns
 * the bare handle into an object and asks find_sequence whether it is a sequence of the wanted
 * item kind, shape and element. Answers go back as integers, and a cast object goes back through
 * the out slot as a new handle.
 */
#include "generic_arrays.hpp"
#include "generic_lists.hpp"

namespace si::generic_adapters {

void raise_index_out_of_range() {
    interop::raise("System.IndexOutOfRangeException", "Index was outside the bounds of the array.");
}

void raise_list_index_out_of_range() { interop::raise_argument_out_of_range({}); }

int64_t type_key_of(const Object& object) {
    // Derived from the type name alone, so objects with equal type names share a key; std::hash
    // values should not be stored or compared across builds.
    return static_cast<int64_t>(std::hash<std::string>{}(object.type_name()));
}

int32_t same_type(void* type_handle, const char* type) {
    const Ref<> object = interop::resolve(type_handle);
    if (!object) return -1;
    const auto* described = facet_cast<TypeObject>(object.get());
    if (described == nullptr) {
        interop::raise("System.ArgumentException", "Object must be of type System.Type.");
        return -1;
    }
    return described->described_name() == type ? 1 : 0;
}

namespace class_builtins {

int32_t type_of(const AdapterContext& c, void** out) {
    if (interop::call_fails(c.adapter, "btp_TypeOf") || !interop::out_slot(out)) return 0;
    return generic::type_of(c.type, out);
}

int32_t cast(const AdapterContext& c, const char* kind, Sequence shape, const char* method,
             void* handle, void** out) {
    if (interop::call_fails(c.adapter, method) || !interop::out_slot(out)) return -1;
    *out = nullptr;
    if (handle == nullptr) return 1;  // a null reference casts to any array or List
    const Ref<> object = interop::resolve(handle);
    // A handle that does not resolve is a failure (-1), kept apart from the plain mismatch below
    // (0).
    if (!object) return -1;
    if (find_sequence(object.get(), kind, shape, c.element) == nullptr) return 0;
    *out = interop::new_handle(object);
    return 1;
}

// Unlike cast, a mismatch raises: for an object of another type, cast returns 0 and raises nothing
// itself, while this raises an invalid cast before its 0.
int32_t reinterpret(const AdapterContext& c, const char* kind, Sequence shape, void* handle,
                    void** out) {
    if (interop::call_fails(c.adapter, "btp_ReInterpretObj") || !interop::out_slot(out)) return 0;
    *out = nullptr;
    if (handle == nullptr) return 1;
    const Ref<> object = interop::resolve(handle);
    if (!object) return 0;
    if (find_sequence(object.get(), kind, shape, c.element) == nullptr) {
        raise_invalid_cast(*object, c.type);
        return 0;
    }
    *out = interop::new_handle(object);
    return 1;
}

int32_t is_assignable(const AdapterContext& c, const char* kind, Sequence shape, void* handle) {
    // Null answers 0 here, although cast and reinterpret accept it with 1.
    if (interop::call_fails(c.adapter, "btp_IsAssignable") || handle == nullptr) return 0;
    const Ref<> object = interop::resolve(handle);
    return interop::assignable_answer(find_sequence(object.get(), kind, shape, c.element) != nullptr);
}

int32_t are_same_proto_type(const AdapterContext& c, void* type_handle) {
    if (interop::call_fails(c.adapter, "btp_AreSameProtoType")) return -1;
    return same_type(type_handle, c.type);
}

}  // namespace class_builtins

}  // namespace si::generic_adapters
