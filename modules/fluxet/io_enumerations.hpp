// The enumerations of the I/O module, FileAccess, FileMode and SeekOrigin, as IntEnum classes
// with the managed values.
#pragma once

#include "python.hpp"

struct IoEnumeration {
    const char* name;       // class name, the module's attribute
    const char* full_name;  // for the start-up errors
    struct Member {
        const char* name;
        int value;
    };
    const Member* members;
    int member_count;
};

extern const IoEnumeration kIoEnumerations[3];

// Calls IntEnum with the class name and the tuple of (member name, value) pairs in table order. The
// class records module_name as its module, so that members pickle by name. A new class, or NULL
// with the error of the step that failed.
PyObject* build_io_enumeration(const IoEnumeration& enumeration, const char* module_name);
