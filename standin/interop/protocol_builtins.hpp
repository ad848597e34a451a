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

// The built-ins' work for one protocol, compiled once.
namespace protocol_builtins {
int32_t is_assignable(const Protocol& protocol, VariantArg* object);
int32_t type_of(const Protocol& protocol, void** out);
// A class or struct handle that implements the protocol gives a new handle to its object; a
// null one casts to null; anything else does not cast.
int32_t cast(const Protocol& protocol, const char* method, const VariantArg* source, void** out);
int32_t are_same_proto_type(const Protocol& protocol, void* type_handle);
}  // namespace protocol_builtins

// The built-ins as entry functions of one protocol.
template <const Protocol& P>
struct ProtocolBuiltins {
    static int32_t is_assignable(VariantArg* object) { return protocol_builtins::is_assignable(P, object); }
    static int32_t type_of(void** out) { return protocol_builtins::type_of(P, out); }
    static int32_t cast_to(const VariantArg* source, void** out) {
        return protocol_builtins::cast(P, "btp_CastTo", source, out);
    }
    static int32_t cast_as(const VariantArg* source, void** out) {
        return protocol_builtins::cast(P, "btp_CastAs", source, out);
    }
    static int32_t are_same_proto_type(void* type_handle) {
        return protocol_builtins::are_same_proto_type(P, type_handle);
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
