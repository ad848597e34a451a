// _ShlBufferView: bytes lent to Python through the buffer protocol for the length of one callback
// (a raw stream's write or readinto).
//
// Python code may keep what it was lent: the view itself, a memoryview of it (and its slices and
// casts), or an object that holds a buffer of it (a brevon.fluxet.BufferStream made over it). A
// buffer, once exported, keeps its pointer for as long as it is held, so no export may point at
// the lender's memory, which is gone (or changed by the managed side) after the call. The view
// therefore owns the bytes it exports: it is made with a copy of the lender's bytes, stored in the
// view object itself (read-only for a write, writable for a readinto), and every export keeps the
// view object, and with it that storage, alive. For a writable view the lender copies back the
// bytes the borrower reported (PyShBufferLoan::deliver) once the lending has ended cleanly. Nothing
// of the lender's memory is reachable from Python at any time.
//
// The lender ends the lending before it returns (fn_end_shlbuffer_lending, or a PyShBufferLoan on
// the stack): every later buffer request on the view then fails with BufferError. A buffer taken
// from the view during the lending and still held when it ends (a memoryview kept by Python code)
// makes the end fail with BufferError, so that the lender reports the transfer as failed; the kept
// buffer goes on reading and writing the view's own storage, never the lender's memory.
#pragma once

#include <cstdint>

#include "python.hpp"

struct PyShlBufferView {
    PyObject_VAR_HEAD     // ob_size: the bytes of owned storage that follow the record
    char* buf;            // the owned storage (just after the record), or NULL for none
    Py_ssize_t len;       // the bytes lent (0 once the lending has ended)
    int32_t readonly;     // 1 read-only, 0 writable
    int32_t lending;      // 1 while the view exports its storage
    Py_ssize_t exports;   // buffers taken from the view and not yet released
};

// A new view lending its own copy of the `len` bytes at `buf` (read-only when `readonly` is 1; the
// lender of a writable view copies the borrower's bytes back with fn_copy_shlbuffer_out). NULL with
// the interpreter's memory error, or SystemError for a negative length or a null `buf` with bytes.
PyObject* fn_create_shlbuffer_view(void* buf, Py_ssize_t len, int32_t readonly);

// Ends the lending of a view made by fn_create_shlbuffer_view: from now on the view exports
// nothing. 0; or -1 when a buffer taken from the view is still held, with BufferError raised unless
// an error is already pending (that error is kept).
int fn_end_shlbuffer_lending(PyObject* view);

// Ends the lending without raising: answers whether a buffer taken from the view is still held.
bool fn_revoke_shlbuffer_view(PyObject* view);

// Copies the first `count` bytes of the view's storage to `target` (count is clamped to the
// storage's size; nothing for a negative count).
void fn_copy_shlbuffer_out(PyObject* view, void* target, Py_ssize_t count);

// Lends bytes for one scope: makes the view (with its copy of the bytes); end() ends the
// lending and reports a buffer still held; deliver() copies what the borrower wrote into the
// lender's memory; a loan not ended by then ends quietly when the scope ends.
class PyShBufferLoan {
public:
    PyShBufferLoan(void* buf, Py_ssize_t len, int32_t readonly)
        : view_(fn_create_shlbuffer_view(buf, len, readonly)), target_(buf) {}
    ~PyShBufferLoan() {
        if (view_ == nullptr || !PyShLockHeld()) return;
        if (!ended_) fn_revoke_shlbuffer_view(view_);
        Py_DECREF(view_);
    }
    PyShBufferLoan(const PyShBufferLoan&) = delete;
    PyShBufferLoan& operator=(const PyShBufferLoan&) = delete;

    // The view (borrowed), or NULL when it could not be made (its error pending).
    PyObject* view() const { return view_; }

    // Ends the lending now: fn_end_shlbuffer_lending's answer (0 once ended). The view object stays
    // referenced by the loan until deliver() or the end of the scope.
    int end() {
        if (view_ == nullptr || ended_) return 0;
        ended_ = true;
        return fn_end_shlbuffer_lending(view_);
    }

    // After a clean end() of a writable loan: copies the first `count` bytes the borrower wrote to
    // the lender's memory.
    void deliver(Py_ssize_t count) {
        if (view_ != nullptr && ended_) fn_copy_shlbuffer_out(view_, target_, count);
    }

private:
    PyObject* view_;
    void* target_;
    bool ended_ = false;
};
