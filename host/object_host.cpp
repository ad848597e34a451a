/*
 * Fills the process-wide table of managed object operations by binding its entries in one chain.
 */
#include "object_host.hpp"

#include "exchange_host.hpp"
#include "host_table.hpp"

ObjectHost* ObjectHost::get_instance() {
    static ObjectHost host;
    return &host;
}

// Fetching the name obtains the ExchangeHost instance before anything is bound here.
ObjectHost::ObjectHost() : assembly_name_(ExchangeHost::get_instance()->get_assembly_name()) {
    EntryBinder bind(assembly_name_, "Brevon.Tamblo.Interop.ObjectHost");
    bind("ToStringOfObj", to_string_of_obj_)
        ("ToStringOfStc", to_string_of_stc_)
        ("GetHashOfObj", get_hash_of_obj_)
        ("GetHashOfStc", get_hash_of_stc_)
        ("IsEqualsOfObj", is_equals_of_obj_)
        ("IsEqualsOfStc", is_equals_of_stc_)
        ("IsTypeOf", is_type_of_)
        ("GetTypeName", get_type_name_)
        ("GetObjType", get_obj_type_)
        ("GetStcType", get_stc_type_)
        ("Dispose", dispose_);
    // One missing entry marks the whole table invalid, although the slots bound before it stay
    // set.
    not_valid_ = bind.failed();
    error_ = bind.error();
}
