/*
 * Builds the table of classes this assembly adds, with its count derived from the array so that a
 * new entry cannot leave it stale, and makes Type[] handles from full names without looking the
 * names up.
 */
#include "generic_adapters.hpp"

#include "speculo_forms.hpp"
#include "standin/type_object.hpp"

const si::interop::Class* const kGenericAdapterClasses[] = {&standin_controls_class};
const std::size_t kGenericAdapterClassCount =
    sizeof(kGenericAdapterClasses) / sizeof(kGenericAdapterClasses[0]);

void* si_speculo_new_type_array(const std::vector<std::string>& names) {
    std::vector<speculo_forms::TypeElement::Item> items;
    for (const std::string& name : names) items.emplace_back(si::make_object<si::TypeObject>(name));
    return si::generic_adapters::new_array<speculo_forms::TypeElement>(std::move(items));
}
