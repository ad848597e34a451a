// _ShlBufferView: native memory lent to Python through the buffer protocol, without a copy, for
// the length of one callback (a raw stream's write or readinto).
//
// The memory belongs to the lender and is valid only until the lending ends, yet Python code may
// keep the view. So the lender ends the lending before it returns (fn_end_shlbuffer_lending, or a
// PyShBufferLoan on the stack): the view then forgets the pointer and the length, and every later
// buffer request fails with BufferError instead of reaching memory that is gone. A buffer taken
// from the view during the lending and still held when it ends (a memoryview kept by Python code)
// makes the end fail with BufferError, so that the lender reports the transfer as failed.
#pragma once

#include <cstdint>

#include "python.hpp"

struct PyShlBufferView {
    PyObject_HEAD
    void* buf;
    Py_ssize_t len;
    int32_t readonly;    // 1 read-only, 0 writable
    int32_t lending;     // 1 while `buf` is valid
    Py_ssize_t exports;  // buffers taken from the view and not yet released
};

// A new view lending `len` bytes at `buf` (read-only when `readonly` is 1); NULL with the
// interpreter's memory error, or SystemError for a negative length or a null `buf` with bytes.
PyObject* fn_create_shlbuffer_view(void* buf, Py_ssize_t len, int32_t readonly);

// Ends the lending of a view made by fn_create_shlbuffer_view: from now on the view reaches no
// memory. 0; or -1 when a buffer taken from the view is still held, with BufferError raised unless
// an error is already pending (that error is kept).
int fn_end_shlbuffer_lending(PyObject* view);

// Ends the lending without raising: answers whether a buffer taken from the view is still held.
bool fn_revoke_shlbuffer_view(PyObject* view);

// Lends memory for one scope: makes the view; end() ends the lending and reports a buffer still
// held; a loan not ended by then ends quietly when the scope ends, so the memory is never reachable
// through the view after the lender returned.
class PyShBufferLoan {
public:
    PyShBufferLoan(void* buf, Py_ssize_t len, int32_t readonly)
        : view_(fn_create_shlbuffer_view(buf, len, readonly)) {}
    ~PyShBufferLoan() {
        if (view_ != nullptr) fn_revoke_shlbuffer_view(view_);
        Py_XDECREF(view_);
    }
    PyShBufferLoan(const PyShBufferLoan&) = delete;
    PyShBufferLoan& operator=(const PyShBufferLoan&) = delete;

    // The view (borrowed), or NULL when it could not be made (its error pending).
    PyObject* view() const { return view_; }

    // Ends the lending now and releases the view: fn_end_shlbuffer_lending's answer (0 once ended).
    int end() {
        if (view_ == nullptr) return 0;
        const int status = fn_end_shlbuffer_lending(view_);
        Py_CLEAR(view_);
        return status;
    }

private:
    PyObject* view_;
};
