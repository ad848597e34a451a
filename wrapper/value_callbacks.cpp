/*
 * Builds the constant tables through which managed code reads Python values, writes new ones, and
 * handles buffer views and typed objects. The conversions live in the included converters; here
 * PyShGuarded wraps them, paired with a failure policy that fits each signature. Initialisers are
 * positional, so an entry's place must match the field order of its table's struct.
 */
#include "value_callbacks.hpp"

#include "bytes.hpp"
#include "callback_guard.hpp"
#include "convert_datetime.hpp"
#include "convert_decimal.hpp"
#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "strings.hpp"
#include "type_registry.hpp"

// Every entry that may enter the interpreter is guarded (callback_guard.hpp).
const PyReadCallbacks m_py_read_callbacks = {
    PyShGuarded<fn_read_py_string, PyShFails<0>>,
    PyShGuarded<fn_read_py_bool, PyShFails<false>>,
    PyShGuarded<fn_read_py_vers_long, PyShFails<0>>,
    PyShGuarded<fn_read_py_double, PyShFails<0>>,
    PyShGuarded<fn_read_py_decimal, PyShFails<0>>,
    PyShGuarded<fn_read_py_decimal_tuple, PyShFails<0>>,
    PyShGuarded<fn_read_py_vers_datetime, PyShFails<0>>,
    PyShGuarded<fn_read_py_vers_date, PyShFails<0>>,
    PyShGuarded<fn_read_py_vers_time, PyShFails<0>>,
    PyShGuarded<fn_read_py_datetimedelta, PyShFails<0>>,
    PyShGuarded<fn_read_py_guid, PyShFailsQuietly>,
    nullptr,
};

// These writers report failure as a null result. The first entry has its own policy because
// fn_write_py_tpo takes over the handle in every outcome, so a call that fails in the guard still
// owes its release.
const PyWriteCallbacks m_py_write_callbacks = {
    PyShGuarded<fn_write_py_tpo, PyShFailsReleasingHandle<nullptr, 0>>,
    PyShGuarded<fn_write_py_bool, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_long, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_ulong, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_longlong, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_ulonglong, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_double, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_decimal, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_date_time, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_date_time_offset, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_datetimedelta, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_guid, PyShFails<nullptr>>,
    PyShGuarded<fn_write_py_char, PyShFails<nullptr>>,
    nullptr,
};

namespace {

// The table passes the view as void*, so these adapters restore the Py_buffer* that the buffer
// functions take.
void create_buffer(void* view) { fn_create_py_byffer(static_cast<Py_buffer*>(view)); }
int read_buffer_view(PyObject* object, void* view, PyBytesArg* info) {
    return fn_read_py_buffer_view(object, static_cast<Py_buffer*>(view), info);
}
void release_buffer(void* view) { fn_release_py_buffer(static_cast<Py_buffer*>(view)); }

}  // namespace

// The managed side sees a buffer view as opaque storage of the size the first entry gives. Only
// the reading enters the interpreter: a view is made and released whatever is pending.
const PyBufferCallbacks m_py_buffer_callbacks = {
    fn_get_sizeof_py_byffer,
    create_buffer,
    PyShGuarded<read_buffer_view, PyShFails<0>>,
    release_buffer,
};

// A result of 0 already means an unknown type, so a failed call gives -1, as fn_try_write_py_tpo
// does for an error.
const PyTpoCallbacks m_py_tpo_api_callbacks = {
    PyShGuarded<fn_try_write_py_tpo, PyShFailsReleasingHandle<-1, 0>>};
