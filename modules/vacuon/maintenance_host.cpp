/*
 * Starts the managed maintenance host and makes sure it is joined when the interpreter exits. The
 * lock callbacks are registered first, then the host is started, and last a weakref.finalize
 * object is set up whose function performs the join. Both managed classes are bound once, on first
 * use, and a failed binding is remembered and reported as a TypeError. Each join releases the
 * interpreter lock while it waits, both at exit and when arming the exit hook fails.
 */
#include "maintenance_host.hpp"

#include <string>

#include "error_bridge.hpp"
#include "host_entries.hpp"
#include "host_table.hpp"
#include "identifiers.hpp"
#include "module_helpers.hpp"

namespace {

constexpr const char* kAssembly = "Brevon.Vacuon";

// "Brevon.Vacuon.GcHost": the managed maintenance host.
class VacuonHost {
public:
    // The binding happens in the constructor on the first call and is not retried. Callers check
    // is_not_valid() before using the entry points, which start out null.
    static const VacuonHost* get_instance() {
        static const VacuonHost host;
        return &host;
    }
    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return error_; }
    void Initialize() const { initialize_(); }
    void Join() const { join_(); }

private:
    VacuonHost() {
        EntryBinder bind(kAssembly, "Brevon.Vacuon.GcHost");
        bind("Initialize", initialize_)("Join", join_);
        not_valid_ = bind.failed();
        error_ = bind.error();
    }
    GcHost_Initialize initialize_ = nullptr;
    GcHost_Join join_ = nullptr;
    bool not_valid_ = false;
    std::string error_;
};

// "Brevon.Vacuon.PyGilHost": takes the interpreter-lock callbacks.
class PyGilHost {
public:
    static const PyGilHost* get_instance() {
        static const PyGilHost host;
        return &host;
    }
    bool is_not_valid() const { return not_valid_; }
    const std::string& error_msg() const { return error_; }
    // The table passed in has static storage, so the pointer stays good however long the managed
    // side holds on to it.
    void set_py_gil_callbacks(const PyGilCallbacks* table) const { set_py_gil_callbacks_(table); }

private:
    PyGilHost() {
        EntryBinder bind(kAssembly, "Brevon.Vacuon.PyGilHost");
        bind("SetPyGilCallbacks", set_py_gil_callbacks_);
        not_valid_ = bind.failed();
        error_ = bind.error();
    }
    PyGilHost_SetPyGilCallbacks set_py_gil_callbacks_ = nullptr;
    bool not_valid_ = false;
    std::string error_;
};

// Lets the managed side ask for the size of the state it must store between ensure and release.
int fn_get_py_gil_state_state_size() { return static_cast<int>(sizeof(PyGILState_STATE)); }

// The state written here must go back to fn_py_gil_state_release on the same thread, once per
// call. It records whether the thread already held the lock, so that nested calls unwind
// correctly.
int fn_py_gil_state_ensure(int* state) {
    *state = static_cast<int>(PyGILState_Ensure());
    return *state;
}

void fn_py_gil_state_release(int* state) {
    PyGILState_Release(static_cast<PyGILState_STATE>(*state));
}

const PyGilCallbacks m_py_gil_callbacks = {fn_get_py_gil_state_state_size, fn_py_gil_state_ensure,
                                           fn_py_gil_state_release};
static_assert(sizeof(PyGILState_STATE) == 4, "the managed side reserves four bytes");

// Joins the maintenance host with the interpreter lock released, so that managed threads waiting
// for the lock can take it and finish.
void join_without_lock() {
    // No Python object or API may be used between these two macros, because this thread does not
    // hold the lock there.
    Py_BEGIN_ALLOW_THREADS
    VacuonHost::get_instance()->Join();
    Py_END_ALLOW_THREADS
}

// weakref.finalize calls this with no extra arguments, so the argument tuple is ignored.
PyObject* shutdown_callback(PyObject*, PyObject*) {
    join_without_lock();
    Py_RETURN_NONE;
}

PyMethodDef ClrHostShutdownCallback[] = {
    {"_shutdown_", shutdown_callback, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr},
};

// Lives until interpreter exit; weakref.finalize on it runs the shutdown function then.
struct PyShFinalizeTrigger {
    PyObject_HEAD
    PyObject* weak_references;
};

void finalize_trigger_dealloc(PyObject* self) {
    if (reinterpret_cast<PyShFinalizeTrigger*>(self)->weak_references != nullptr) {
        PyObject_ClearWeakRefs(self);
    }
    Py_TYPE(self)->tp_free(self);
}

PyTypeObject g_finalize_trigger_type = {PyVarObject_HEAD_INIT(nullptr, 0)};

PyTypeObject* finalize_trigger_type() {
    if (g_finalize_trigger_type.tp_name == nullptr) {
        g_finalize_trigger_type.tp_name = "brevon.vacuon._PyFinalizeTriggerType";
        g_finalize_trigger_type.tp_basicsize = sizeof(PyShFinalizeTrigger);
        g_finalize_trigger_type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_DISALLOW_INSTANTIATION;
        // The offset is what makes instances weakly referenceable; without it weakref.finalize
        // would reject the trigger with a TypeError.
        g_finalize_trigger_type.tp_weaklistoffset = offsetof(PyShFinalizeTrigger, weak_references);
        g_finalize_trigger_type.tp_dealloc = finalize_trigger_dealloc;
    }
    return &g_finalize_trigger_type;
}

// Steps after the maintenance host started; every failure is followed by a join.
int arm_shutdown_at_exit(PyObject* module) {
    PyTypeObject* type = finalize_trigger_type();
    if (PyShModule_AddType(module, type, "_PyFinalizeTriggerType") < 0) return -1;
    PyObject* weakref = PyImport_ImportModule("weakref");
    if (weakref == nullptr) {
        PyShlErr_UnableToImportModule("weakref");
        return -1;
    }
    // The type forbids creation from Python, so the instance is allocated directly. The allocator
    // zeroes the memory, so weak_references starts out null, as the deallocator's test expects.
    PyObject* trigger = PyType_GenericAlloc(type, 0);
    if (trigger == nullptr) {
        PyShlErr_ChainOrFormat(PyExc_TypeError, "can't create signal object for clr host shutdown");
        Py_DECREF(weakref);
        return -1;
    }
    // The trigger becomes the function's self object, so the function holds a reference to it as
    // well.
    PyObject* function = PyCFunction_New(ClrHostShutdownCallback, trigger);
    if (function == nullptr) {
        PyShlErr_ChainOrFormat(PyExc_TypeError, "can't create shutdown func for clr host shutdown");
        Py_DECREF(weakref);
        Py_DECREF(trigger);
        return -1;
    }
    // The finalizer is left with its default of running at interpreter exit, which is what
    // triggers the join, as the trigger itself is not released before then.
    PyObject* finalizer = PyObject_CallMethodObjArgs(weakref, PyWrpIdWeakref_Finalize, trigger,
                                                     function, nullptr);
    Py_DECREF(weakref);
    Py_DECREF(function);
    if (finalizer == nullptr) {
        PyShlErr_ChainOrFormat(PyExc_TypeError,
                               "can't create weakref.finalizer for clr host shutdown");
        Py_DECREF(trigger);
        return -1;
    }
    // The weakref module keeps live finalizers in its own registry, so dropping this reference
    // does not cancel the exit call.
    Py_DECREF(finalizer);
    // The trigger's own reference is kept for good: it must outlive every other object.
    return 0;
}

}  // namespace

int initialize_maintenance_host(PyObject* module) {
    const PyGilHost* gil_host = PyGilHost::get_instance();
    if (gil_host->is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, gil_host->error_msg().c_str());
        return -1;
    }
    // The callbacks go in before Initialize, so managed threads can take the interpreter lock as
    // soon as the host runs.
    gil_host->set_py_gil_callbacks(&m_py_gil_callbacks);
    const VacuonHost* maintenance = VacuonHost::get_instance();
    if (maintenance->is_not_valid()) {
        PyErr_SetString(PyExc_TypeError, maintenance->error_msg().c_str());
        return -1;
    }
    maintenance->Initialize();
    if (arm_shutdown_at_exit(module) < 0) {
        // The host is already running but nothing would join it at exit, so it is joined here. The
        // Python error set by the failed step stays in place for the caller.
        join_without_lock();
        return -1;
    }
    return 0;
}
