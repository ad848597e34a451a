// The generic collection kinds Array, Iterable, Iter, ICol, IList and List, written once over an
// element form and instantiated per module and element id:
//
//     generic_kinds::GenericArray<Element>      _ArrayWrapper_<E>, base _interop._ArrayWrapper
//     generic_kinds::GenericIterable<Element>   no type: the iteration of the Array type, and the
//                                               converter of enumerable parameters
//     generic_kinds::GenericIter<Element>       _IterWrapper_<E>, a context manager
//
// with their hosts PyHost_gn_Array<Element> (bound against "Brevon.Tamblo.Generic.SiApiArray_<E>"),
// PyHost_gn_Iterable<Element> and PyHost_gn_Iter<Element>, each a process-long singleton bound on
// first use.
//
// Element: the element contract of the list-algorithm core (list_core/list_core.hpp: In, convert,
// Out, to_python, discard) and
//     static constexpr const char* kId;       the element id, eight upper-case hex digits
//     using Pass = ...;                       what a managed entry takes for one value
//     static Pass pass(In&);
// and, where the module takes enumerables of it, the flags of IterableUse (generic_hosts.hpp).
// The list algorithms are the core's, compiled once per kind over the element's tables
// (generic_cores.cpp, erased_elements.hpp); the validity, creation, comparison, cast built-ins and
// converter are the protocol machinery's (protocol_wrapper.hpp, class_collection_type.hpp), so
// nothing here repeats them.
//
// generic_hosts.hpp holds the hosts, generic_iteration.hpp the Iter and Iterable kinds,
// generic_array.hpp the Array kinds, generic_lists.hpp the ICol, IList and List kinds with their
// hosts.
#pragma once

#include "generic_array.hpp"
#include "generic_hosts.hpp"
#include "generic_iteration.hpp"
#include "generic_lists.hpp"
