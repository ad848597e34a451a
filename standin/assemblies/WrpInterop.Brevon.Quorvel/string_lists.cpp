/*
 * Reads and writes string-list properties of generic objects for the entries that name them. Both
 * directions first pass the call_fails test and the instance check, then go through get_object or
 * set_object under the property name. A write takes one of three paths, chosen by the value:
 * clear, keep the given list, or build a new one from its items.
 */
#include "string_lists.hpp"

#include <functional>
#include <string>
#include <vector>

#include "generic.hpp"
#include "generic_items.hpp"
#include "generic_typed_array.hpp"
#include "handles.hpp"
#include "quorvel_generic_forms.hpp"
#include "trace.hpp"

namespace quorvel_standin {
namespace {

using Strings = brevon_forms::Form_CBE911FC;

}  // namespace

void get_string_list(void* self, const char* type, const char* entry, const char* property, PyCollectionArg* out) {
    *out = PyCollectionArg{};
    if (si::interop::call_fails(type, entry)) return;
    if (!si::generic::check_instance(self)) return;
    // The key before the handle, so that no handle is handed out by a call that then fails.
    static const auto kTypeKey = static_cast<int64_t>(std::hash<std::string>{}(
        "System.Collections.Generic.List`1[" + std::string(Strings::kElementType) + "]"));
    out->object.handle = si::generic::get_object(self, property);
    // With nothing kept, both the handle and the key stay as the reset above left them.
    if (out->object.handle != nullptr) out->object.type_key = kTypeKey;
}

void set_string_list(void* self, const char* type, const char* entry, const char* property, VariantArg* value) {
    if (si::interop::call_fails(type, entry)) return;
    if (!si::generic::check_instance(self)) return;
    // Tested before the kind, because the branch below returns without storing when it finds no
    // list.
    if (si::generic_adapters::is_null_collection(value)) {
        si::generic::set_object(self, property, nullptr);
        return;
    }
    if (value->kind == 0 || value->kind == 1) {
        // A managed list is taken itself, as a List<String> parameter is.
        si::Ref<> keep;
        using si::generic_adapters::Sequence;
        // A value of these kinds that is no string list leaves the property unchanged and is not
        // tried as a sequence.
        if (si::generic_adapters::array_of<Strings, Sequence::list>(value->value, &keep) != nullptr) {
            si::generic::set_object(self, property, value->value);
        }
        return;
    }
    std::vector<Strings::Item> items;
    // Every item is read before the store is touched, so a failed read keeps the previous list.
    if (!si::generic_adapters::read_items<Strings>(value, &items)) return;
    const si::interop::OwnedHandle list(si::generic_adapters::new_list<Strings>(std::move(items)));
    si::generic::set_object(self, property, list.get());
}

}  // namespace quorvel_standin
