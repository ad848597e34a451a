// The built-in entries that every interface protocol adapter binds (btp_IsAssignable, btp_TypeOf,
// btp_CastTo, btp_CastAs, btp_AreSameProtoType), for one protocol: whether an object implements
// it, the protocol's managed type, casts to it and the test for the same protocol type.
#pragma once

#include <array>
#include <string>

#include "assembly.hpp"
#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "protocol_entries.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"

namespace si::interop {

struct Protocol {
    const char* adapter;  // the adapter class, for the journal and the THROW control
    const char* type;     // the protocol's managed interface type
    // Whether a stand-in object implements the protocol natively; types that the assemblies
    // register with the interface implement it too.
    bool (*implements)(const Object& object);
};

inline bool implements(const Protocol& protocol, const Object& object) {
    return protocol.implements(object) ||
           services().is_assignable(object.type_name().c_str(), protocol.type) != 0;
}

// The answer of a class kind's btp_IsAssignable (arrays, array lists, collection bases, streams,
// generic arrays): a 32-bit integer, where any non-zero value means assignable. True is answered
// with the low byte clear, so that a caller reading fewer than 32 bits would see false.
inline constexpr int32_t kAssignableAnswer = 0x100;

inline int32_t assignable_answer(bool assignable) { return assignable ? kAssignableAnswer : 0; }

// False, after raising ArgumentNullException, for a null out slot.
template <class T>
bool out_slot(T* slot) {
    if (slot != nullptr) return true;
    raise("System.ArgumentNullException", "Value cannot be null.");
    return false;
}

template <const Protocol& P>
struct ProtocolBuiltins {
    static int32_t is_assignable(VariantArg* object) {
        if (call_fails(P.adapter, "btp_IsAssignable")) return 0;
        if (object == nullptr || (object->kind != 0 && object->kind != 1) || object->value == nullptr) {
            return 0;
        }
        const Ref<> instance = resolve(object->value);
        return instance && implements(P, *instance) ? 1 : 0;
    }

    static int32_t type_of(void** out) {
        if (call_fails(P.adapter, "btp_TypeOf") || !out_slot(out)) return 0;
        return generic::type_of(P.type, out);
    }

    static int32_t cast_to(const VariantArg* source, void** out) {
        return cast("btp_CastTo", source, out);
    }
    static int32_t cast_as(const VariantArg* source, void** out) {
        return cast("btp_CastAs", source, out);
    }

    static int32_t are_same_proto_type(void* type_handle) {
        if (call_fails(P.adapter, "btp_AreSameProtoType")) return -1;
        const Ref<> type = resolve(type_handle);
        if (!type) return -1;
        const auto* described = facet_cast<TypeObject>(type.get());
        if (described == nullptr) {
            raise("System.ArgumentException", "Object must be of type System.Type.");
            return -1;
        }
        return described->described_name() == P.type ? 1 : 0;
    }

    // The five in binding order, after the adapter's own entries.
    static std::array<Entry, 5> entries() {
        return {{
            entry<ProtoBtp_IsAssignable, is_assignable>("btp_IsAssignable"),
            entry<ProtoBtp_TypeOf, type_of>("btp_TypeOf"),
            entry<ProtoBtp_Cast, cast_to>("btp_CastTo"),
            entry<ProtoBtp_Cast, cast_as>("btp_CastAs"),
            entry<Btp_AreSameProtoType, are_same_proto_type>("btp_AreSameProtoType"),
        }};
    }

private:
    // A class or struct handle that implements the protocol gives a new handle to its object; a
    // null one casts to null; anything else does not cast.
    static int32_t cast(const char* method, const VariantArg* source, void** out) {
        if (call_fails(P.adapter, method) || !out_slot(out) || !out_slot(source)) return -1;
        *out = nullptr;
        if (source->kind != 0 && source->kind != 1) return 0;
        if (source->value == nullptr) return 1;
        const Ref<> instance = resolve(source->value);
        if (!instance) return -1;
        if (!implements(P, *instance)) return 0;
        *out = new_handle(instance);
        return 1;
    }
};

// An adapter's entry table: its own entries, then the built-ins.
template <const Protocol& P, std::size_t Own>
std::array<Entry, Own + 5> adapter_entries(const std::array<Entry, Own>& own) {
    std::array<Entry, Own + 5> table{};
    for (std::size_t i = 0; i < Own; ++i) table[i] = own[i];
    const std::array<Entry, 5> builtins = ProtocolBuiltins<P>::entries();
    for (std::size_t i = 0; i < 5; ++i) table[Own + i] = builtins[i];
    return table;
}

}  // namespace si::interop
