/*
 * Copies a drawing object by constructing a fresh one of the same type name and assigning it the
 * original's property store, so state held outside that store does not come along.
 */
#include "object_clones.hpp"

#include "generic.hpp"
#include "handles.hpp"
#include "managed_exception.hpp"
#include "managed_values.hpp"

brevon_abi::PyObj* limnar_standin::clone_to_python(void* handle) {
    const si::Ref<> original = si::interop::resolve(handle);
    if (!original) return nullptr;
    const auto* from = si::facet_cast<si::generic::GenericObject>(original.get());
    if (from == nullptr) {
        si::interop::raise("System.ArgumentException", "the object cannot be cloned");
        return nullptr;
    }
    void* copy_handle = si::generic::construct(original->type_name().c_str());
    const si::Ref<> copy = si::interop::resolve(copy_handle);
    // The Ref resolved just above keeps the copy alive, so its construction handle can go.
    si::interop::free_handle(copy_handle);
    if (!copy) return nullptr;
    si::facet_cast<si::generic::GenericObject>(copy.get())->store = from->store;
    return si::interop::new_py_value(si::ManagedValue(copy));
}
