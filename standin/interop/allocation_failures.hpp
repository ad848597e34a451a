// A test control that fails the n-th allocation an assembly makes from now on, so that tests can
// check that a call which runs out of memory part-way changes nothing. An assembly opts in with
// standin_add_assembly(<Name> ALLOCATION_FAILURES ...) and lists the class among its classes:
//
//     FailAllocation(int64 n) -> int64
//         n > 0: the n-th allocation by operator new made by this assembly's own code from now on
//         throws std::bad_alloc (the entry's guard turns it into OutOfMemoryException); n <= 0: no
//         allocation fails. Answers the allocations that the arming it replaces still had to go
//         (0 when it fired or none was armed).
//
// It lives in the class "Brevon.Tamblo.Generic.StandinControls", beside the assembly's other test
// controls; no module binds it.
#pragma once

#include "assembly.hpp"

namespace si::interop {

extern const Class allocation_failures_class;

}  // namespace si::interop
