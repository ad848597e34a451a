// The built-in entries of every value class, written once over the record: its managed type, casts
// from and reinterpretations of boxed values, boxing (btp_AsUniObj) and the value's own type.
// Each function is named like its entry, so a class's entry table comes from the shared entry
// list (LIMNAR_STANDIN_ENTRY below).
#pragma once

#include <string>

#include "assembly.hpp"
#include "drawing_value_entries.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "standin/type_object.hpp"
#include "trace.hpp"
#include "value_math.hpp"
#include "value_objects.hpp"

namespace limnar_standin {

// Whether the entry must fail at once (the journal and the THROW control).
template <class Record>
bool entry_fails(const char* method) {
    return si::interop::call_fails(ManagedValue<Record>::kWrapperClass, method);
}

// The conversion of btp_CastFrom: a new handle to the value as the described type, 1; 0 when the
// value does not convert to it. Only Point, Size and SizeF have the entry.
int32_t convert_value(const ShlPointObject& value, const std::string& type, void** out);
int32_t convert_value(const ShlSizeObject& value, const std::string& type, void** out);
int32_t convert_value(const ShlSizeFObject& value, const std::string& type, void** out);

template <class Record>
struct ValueBuiltinEntries {
    using M = ManagedValue<Record>;

    static int32_t btp_TypeOf(void** type) {
        if (entry_fails<Record>(__func__) || !present(type)) return 0;
        *type = new_type(M::kFullName);
        return 1;
    }

    // A boxed value of the type casts; null and everything else do not.
    static int32_t btp_CastTo(const VariantArg* object, Record* out) {
        if (entry_fails<Record>(__func__) || !present(object) || !present(out)) return -1;
        if ((object->kind != 0 && object->kind != 1) || object->value == nullptr) return 0;
        return unbox_handle(object->value, out);
    }

    static int32_t btp_CastFrom(const Record* value, void* type, void** out) {
        if (entry_fails<Record>(__func__) || !present(value) || !present(out)) return -1;
        *out = nullptr;
        const si::Ref<> described = si::interop::resolve(type);
        if (!described) return -1;
        const auto* type_object = si::facet_cast<si::TypeObject>(described.get());
        if (type_object == nullptr) {
            si::interop::raise("System.ArgumentException", "Object must be of type System.Type.");
            return -1;
        }
        return convert_value(*value, type_object->described_name(), out);
    }

    static int32_t btp_ReInterpretObj(void* handle, Record* out) {
        if (entry_fails<Record>(__func__) || !present(out)) return 0;
        const si::Ref<> object = si::interop::resolve(handle);
        if (!object) return 0;
        if (!unbox(object.get(), out)) {
            si::interop::raise("System.InvalidCastException", "Specified cast is not valid.");
            return 0;
        }
        return 1;
    }

    static int32_t btp_AsUniObj(const Record* value, void** out) {
        if (entry_fails<Record>(__func__) || !present(value) || !present(out)) return 0;
        *out = box(*value);
        return 1;
    }

    static int32_t btp_CastAs(void* handle, Record* out) {
        if (entry_fails<Record>(__func__) || !present(out)) return -1;
        if (handle == nullptr) return 0;
        return unbox_handle(handle, out);
    }

    static int32_t btp_IsAssignable(void* handle) {
        if (entry_fails<Record>(__func__) || handle == nullptr) return 0;
        const si::Ref<> object = si::interop::resolve(handle);
        Record ignored{};
        return object && unbox(object.get(), &ignored) ? 1 : 0;
    }

    static int32_t btp_GetType(const Record* value, void** type) {
        if (entry_fails<Record>(__func__) || !present(value) || !present(type)) return 0;
        *type = new_type(M::kFullName);
        return 1;
    }

private:
    static void* new_type(const char* full_name) {
        return si::interop::new_handle(si::make_object<si::TypeObject>(full_name));
    }
    static int32_t unbox_handle(void* handle, Record* out) {
        const si::Ref<> object = si::interop::resolve(handle);
        if (!object) return -1;
        return unbox(object.get(), out) ? 1 : 0;
    }
};

}  // namespace limnar_standin

// One entry of a class's table, inside a struct that inherits its signatures
// (brevon_value_entries::<class>) and implements every entry under the entry's own name.
#define LIMNAR_STANDIN_ENTRY(name, signature) ::si::interop::entry<signature, name>(#name),
