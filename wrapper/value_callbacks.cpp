#include "value_callbacks.hpp"

#include "bytes.hpp"
#include "convert_datetime.hpp"
#include "convert_decimal.hpp"
#include "convert_guid.hpp"
#include "convert_numbers.hpp"
#include "strings.hpp"
#include "type_registry.hpp"

const PyReadCallbacks m_py_read_callbacks = {
    fn_read_py_string,        fn_read_py_bool,       fn_read_py_vers_long,
    fn_read_py_double,        fn_read_py_decimal,    fn_read_py_decimal_tuple,
    fn_read_py_vers_datetime, fn_read_py_vers_date,  fn_read_py_vers_time,
    fn_read_py_datetimedelta, fn_read_py_guid,       nullptr,
};

const PyWriteCallbacks m_py_write_callbacks = {
    fn_write_py_tpo,           fn_write_py_bool,         fn_write_py_long,
    fn_write_py_ulong,         fn_write_py_longlong,     fn_write_py_ulonglong,
    fn_write_py_double,        fn_write_py_decimal,      fn_write_py_date_time,
    fn_write_py_date_time_offset, fn_write_py_datetimedelta, fn_write_py_guid,
    fn_write_py_char,          nullptr,
};

// The managed side sees a buffer view as opaque storage of the size the first entry gives.
const PyBufferCallbacks m_py_buffer_callbacks = {
    fn_get_sizeof_py_byffer,
    [](void* view) { fn_create_py_byffer(static_cast<Py_buffer*>(view)); },
    [](PyObject* object, void* view, PyBytesArg* info) {
        return fn_read_py_buffer_view(object, static_cast<Py_buffer*>(view), info);
    },
    [](void* view) { fn_release_py_buffer(static_cast<Py_buffer*>(view)); },
};

const PyTpoCallbacks m_py_tpo_api_callbacks = {fn_try_write_py_tpo};
