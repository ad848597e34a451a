// What one adapter class of a generic instantiation hands to the operations it shares with every
// other instantiation of the same element form: the operations are compiled once per form base (or
// item type) and take this small constant context; each adapter class keeps only its entry table of
// forwarding functions, one per entry:
//
//     static constexpr AdapterContext kContext = {kElementOf<Form>, "...SiApiArray_A4A29720",
//                                                 "System.Int32[]"};
//     static constexpr auto sq_length = with_context<&ArrayOperations<Base>::sq_length, kContext>;
//     ... interop::entry<Sig::SqLength, sq_length>("SqLength") ...
//
// binds "SqLength" to a function of the entry's exact signature that calls
// ArrayOperations<Base>::sq_length(kContext, handle); bound_entry does both at once.
#pragma once

#include "assembly.hpp"
#include "generic_typed_array.hpp"
#include "standin/object.hpp"

namespace si::generic_adapters {

struct AdapterContext {
    Element element;
    const char* adapter;  // the adapter class, for the journal and the THROW control
    const char* type;     // the managed type the adapter stands for, e.g. "System.Int32[]"
    // Other managed objects that an argument-only array takes in place of an array (Object[]), or
    // null for none.
    bool (*accepts)(const Object& object) = nullptr;
};

// The entry function of one adapter class: the shared operation called with the class's context.
template <auto Operation, const AdapterContext& C>
struct WithContext;

template <class R, class... Args, R (*Operation)(const AdapterContext&, Args...), const AdapterContext& C>
struct WithContext<Operation, C> {
    static R call(Args... args) { return Operation(C, args...); }
};

// That function, e.g. as a named member of an adapter class.
template <auto Operation, const AdapterContext& C>
inline constexpr auto with_context = &WithContext<Operation, C>::call;

// An entry of exactly the signature `Fn` (the context aside) that runs Operation with C.
template <class Fn, auto Operation, const AdapterContext& C>
interop::Entry bound_entry(const char* method) {
    return interop::entry<Fn, WithContext<Operation, C>::call>(method);
}

// The form base whose operations serve a form: the form of generic_forms.hpp that it derives from.
// A module's form only names its element, so the operations of its base are its own.
template <class Form>
using BaseOf = typename Form::Base;

}  // namespace si::generic_adapters
