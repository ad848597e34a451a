#include "convert_guid.hpp"

#include <cstring>

#include "identifiers.hpp"
#include "standard_types.hpp"

namespace {

// The UUID's bytes_le into the target: 1, or 0 with an exception set (the target zeroed). Anything
// but 16 bytes would leave the record partly unwritten or overrun it, so it is refused.
int copy_bytes_le(PyObject* uuid, Guid* target) {
    PyObject* bytes = PyObject_GetAttr(uuid, PyWrpIdUuid_BytesLe);
    if (bytes != nullptr && PyBytes_Check(bytes) && PyBytes_GET_SIZE(bytes) == sizeof(Guid)) {
        std::memcpy(target->bytes, PyBytes_AS_STRING(bytes), sizeof(Guid));
        Py_DECREF(bytes);
        return 1;
    }
    *target = Guid{};
    if (bytes == nullptr) return 0;
    Py_DECREF(bytes);
    PyErr_Format(PyExc_TypeError, "can't build Guid from '%s'", Py_TYPE(uuid)->tp_name);
    return 0;
}

// The keyword names of the UUID call, made once and kept.
PyObject* bytes_le_keyword() {
    static PyObject* names = nullptr;
    if (names == nullptr) names = PyTuple_Pack(1, PyWrpIdUuid_BytesLe);
    return names;
}

}  // namespace

int fn_conv_py_uuid_to_clr_guid(PyObject* object, Guid* target) {
    const int is_uuid = PyShStdType_IsInstance(object, PyShStdType_Uuid);
    if (is_uuid < 0) return 0;
    if (is_uuid == 0) {
        PyErr_Format(PyExc_TypeError, "can't build Guid from '%s'", Py_TYPE(object)->tp_name);
        return 0;
    }
    return copy_bytes_le(object, target);
}

void fn_conv_py_uuid_to_clr_guid_value(PyObject* uuid, Guid* target) {
    copy_bytes_le(uuid, target);
}

PyObject* fn_conv_clr_guid_to_py_uuid(const Guid* guid) {
    PyObject* uuid_type = PyShStdType_Uuid();
    if (uuid_type == nullptr) return nullptr;
    PyObject* keywords = bytes_le_keyword();
    if (keywords == nullptr) return nullptr;
    PyObject* bytes = PyBytes_FromStringAndSize(reinterpret_cast<const char*>(guid->bytes),
                                                sizeof(Guid));
    if (bytes == nullptr) return nullptr;
    PyObject* result = PyObject_Vectorcall(uuid_type, &bytes, 0, keywords);
    Py_DECREF(bytes);
    return result;
}

extern "C" {

void fn_read_py_guid(PyObject* uuid, Guid* target) {
    fn_conv_py_uuid_to_clr_guid_value(uuid, target);
}

PyObject* fn_write_py_guid(const Guid* guid) { return fn_conv_clr_guid_to_py_uuid(guid); }

}  // extern "C"
