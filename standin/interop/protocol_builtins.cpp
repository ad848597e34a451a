/*
 * Each function first gives call_fails the adapter and entry name and returns its failure value if
 * that reports a failure. Objects are then resolved from their handles and tested through
 * implements, while type identity goes by name.
 */
#include "protocol_builtins.hpp"

namespace si::interop::protocol_builtins {

int32_t is_assignable(const Protocol& protocol, VariantArg* object) {
    if (call_fails(protocol.adapter, "btp_IsAssignable")) return 0;
    if (object == nullptr || (object->kind != 0 && object->kind != 1) || object->value == nullptr) {
        return 0;
    }
    const Ref<> instance = resolve(object->value);
    // Failures answer 0 too, so 0 alone does not mean that the object was examined.
    return instance && implements(protocol, *instance) ? 1 : 0;
}

int32_t type_of(const Protocol& protocol, void** out) {
    if (call_fails(protocol.adapter, "btp_TypeOf") || !out_slot(out)) return 0;
    return generic::type_of(protocol.type, out);
}

int32_t cast(const Protocol& protocol, const char* method, const VariantArg* source, void** out) {
    if (call_fails(protocol.adapter, method) || !out_slot(out) || !out_slot(source)) return -1;
    *out = nullptr;
    if (source->kind != 0 && source->kind != 1) return 0;
    // Answers 1 with *out still null, so callers must tell a null cast from a refused one (0) by
    // the return value.
    if (source->value == nullptr) return 1;
    const Ref<> instance = resolve(source->value);
    if (!instance) return -1;
    if (!implements(protocol, *instance)) return 0;
    *out = new_handle(instance);
    return 1;
}

int32_t are_same_proto_type(const Protocol& protocol, void* type_handle) {
    if (call_fails(protocol.adapter, "btp_AreSameProtoType")) return -1;
    const Ref<> type = resolve(type_handle);
    if (!type) return -1;
    const auto* described = facet_cast<TypeObject>(type.get());
    if (described == nullptr) {
        raise("System.ArgumentException", "Object must be of type System.Type.");
        return -1;
    }
    // Exact name match: a type that merely implements the interface answers 0.
    return described->described_name() == protocol.type ? 1 : 0;
}

}  // namespace si::interop::protocol_builtins
