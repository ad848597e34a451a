/*
 * Finds protocol tables in the null-terminated list that the module registers and turns a pending
 * Python error into a managed exception. The accessors share table_at, which walks the list anew
 * on each call. raise_python_failure first takes the error's text through take_python_error, then
 * hands it to the exception callback or raises a plain message instead.
 */
#include "protocol_tables.hpp"

#include <string>

#include "assembly.hpp"
#include "builders.hpp"
#include "callbacks.hpp"
#include "managed_exception.hpp"
#include "standin/text.hpp"

namespace probe {
namespace {

using si::interop::callbacks;

// The table at a position of the module's null-terminated list, or null after raising.
template <class Table>
const Table* table_at(int position) {
    const void* const* list = callbacks().static_tables;
    if (list == nullptr) {
        si::interop::raise("System.InvalidOperationException",
                           "no static callback list registered");
        return nullptr;
    }
    // The list carries no length, so each slot up to the wanted one is tested; reading
    // list[position] directly could step past the terminator. For position 2, slots 0, 1 and 2
    // must all be non-null.
    for (int i = 0; i <= position; ++i) {
        if (list[i] == nullptr) {
            si::interop::raise(
                "System.InvalidOperationException",
                "the static callback list ends before table " + std::to_string(position));
            return nullptr;
        }
    }
    return static_cast<const Table*>(list[position]);
}

}  // namespace

const PyIterCallbacks* iter_callbacks() { return table_at<PyIterCallbacks>(kStaticIter); }
const PyUcolCallbacks* ucol_callbacks() { return table_at<PyUcolCallbacks>(kStaticCollection); }
const PyOlistCallbacks* olist_callbacks() { return table_at<PyOlistCallbacks>(kStaticList); }
const PyOseqCallbacks* oseq_callbacks() { return table_at<PyOseqCallbacks>(kStaticSequence); }
const PyRawIoCallbacks* rawio_callbacks() { return table_at<PyRawIoCallbacks>(kStaticRawIo); }

brevon_abi::PyObj* take_python_error() {
    const CatchAndClearErrorCallback catch_error = callbacks().catch_and_clear_error;
    if (catch_error == nullptr) return nullptr;
    brevon_abi::PyObj* owner = nullptr;
    PyStringArg text{};
    return catch_error(&owner, &text) == 0 ? owner : nullptr;
}

void raise_python_failure(const char* exception_type, const char* what) {
    brevon_abi::PyObj* text = take_python_error();
    const ClrExceptionCallback raise_exception = callbacks().exception;
    // The error was already taken above, so it is cleared on both paths. On this one the text is
    // still owned here and has to be released; release ignores null.
    if (text == nullptr || raise_exception == nullptr ||
        si::interop::services().domain_alive() == 0) {
        release(text);
        si::interop::raise(exception_type, std::string(what) + " failed with no Python error");
        return;
    }
    // The exception callback takes both strs over; the message is the Python text itself.
    raise_exception(si::interop::new_py_str(si::utf16_from_utf8(exception_type)), text);
}

void release(brevon_abi::PyObj* object) {
    const PyObjApiCallbacks api = si::interop::object_api();
    if (object != nullptr && api.xdec_ref != nullptr) api.xdec_ref(object);
}

}  // namespace probe
