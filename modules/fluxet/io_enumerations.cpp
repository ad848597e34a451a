/*
 * Turns constant tables of names and integers into Python IntEnum classes. Each entry of the
 * exported table points at a static member array and gives its length; the builder makes a tuple
 * of pairs from that array and passes it to IntEnum's functional constructor. No class is cached
 * here, so each successful call makes a new one.
 */
#include "io_enumerations.hpp"

#include "identifiers.hpp"
#include "module_helpers.hpp"

namespace {

constexpr IoEnumeration::Member kFileAccessMembers[] = {
    {"READ", 1}, {"WRITE", 2}, {"READ_WRITE", 3},
};
constexpr IoEnumeration::Member kFileModeMembers[] = {
    {"CREATE_NEW", 1}, {"CREATE", 2}, {"OPEN", 3}, {"OPEN_OR_CREATE", 4}, {"TRUNCATE", 5},
    {"APPEND", 6},
};
constexpr IoEnumeration::Member kSeekOriginMembers[] = {
    {"BEGIN", 0}, {"CURRENT", 1}, {"END", 2},
};

// The (name, value) pairs; a new tuple or NULL.
PyObject* member_pairs(const IoEnumeration& enumeration) {
    PyObject* pairs = PyTuple_New(enumeration.member_count);
    if (pairs == nullptr) return nullptr;
    for (int i = 0; i < enumeration.member_count; ++i) {
        const IoEnumeration::Member& member = enumeration.members[i];
        PyObject* pair = Py_BuildValue("(si)", member.name, member.value);
        if (pair == nullptr) {
            // Slots not yet filled are NULL, which tuple deallocation accepts, so a half-built
            // tuple can be released.
            Py_DECREF(pairs);
            return nullptr;
        }
        // The slot takes over the pair's reference, so there is no release after it.
        PyTuple_SET_ITEM(pairs, i, pair);
    }
    return pairs;
}

}  // namespace

// The counts are written by hand and must equal the array lengths, because member_pairs reads
// exactly that many entries.
const IoEnumeration kIoEnumerations[3] = {
    {"FileAccess", "brevon.fluxet.FileAccess", kFileAccessMembers, 3},
    {"FileMode", "brevon.fluxet.FileMode", kFileModeMembers, 6},
    {"SeekOrigin", "brevon.fluxet.SeekOrigin", kSeekOriginMembers, 3},
};

PyObject* build_io_enumeration(const IoEnumeration& enumeration, const char* module_name) {
    PyObject* int_enum = PyShImport_ImportType("enum", PyWrpIdTypeName_IntEnum);
    if (int_enum == nullptr) return nullptr;
    PyObject* pairs = member_pairs(enumeration);
    // The N code gives the pairs reference away, so pairs has no release below. A NULL from one
    // step makes each later step NULL too, leaving a single cleanup path.
    PyObject* args = pairs != nullptr ? Py_BuildValue("(sN)", enumeration.name, pairs) : nullptr;
    PyObject* kwargs = args != nullptr ? Py_BuildValue("{ss}", "module", module_name) : nullptr;
    PyObject* result = kwargs != nullptr ? PyObject_Call(int_enum, args, kwargs) : nullptr;
    Py_XDECREF(kwargs);
    Py_XDECREF(args);
    Py_DECREF(int_enum);
    return result;
}
