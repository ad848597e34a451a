// Errors between Python and managed code, and the start-up error helpers of every module.
#pragma once

#include "brevon_abi.hpp"
#include "python.hpp"

// Start-up error codes: the step of a module's start-up that failed.
enum PyShInitCode : int {
    kInitVersion = -1001,
    kInitAddSubmodule = -1002,
    kInitCreateSubmodule = -1003,
    kInitVersionType = -1004,
    kInitTambloSubmodules = -1005,
    kInitRootNamespace = -1006,
    kInitHostStart = -1007,
    kInitCollectorModule = -1008,
    kInitDependencyModule = -1009,
    kInitModuleCreation = -1010,
    kInitMaintenanceHost = -1011,
    kInitAddCapsule = -1012,
    kInitCreateEnum = -1013,
    kInitAddType = -1014,
    kInitReadyType = -1015,
    kInitHostMarker = -1016,
    kInitAdditionalInterfacesMarker = -1017,
    kInitImplicitInterfacesMarker = -1018,
    kInitBackwardCompatibilityThreshold = -1019,
    kInitEnumBuiltin = -1020,
    kInitCastableMarker = -1021,
};

// Raises a new error (formatted like PyErr_Format) whose cause and context are the pending one.
// Must be called with an error pending.
void PyShlErr_ChainFormat(PyObject* exception_type, const char* format, ...);
// PyShlErr_ChainFormat when an error is pending, else a plain error with the message.
void PyShlErr_ChainOrFormat(PyObject* exception_type, const char* message);

void PyShlErr_ModuleInitializationInternalError(int code);
void PyShlErr_ModuleInitializationInternalError(int code, const char* name);
void PyShlErr_ModuleInitializationInternalError(int code, const char* name, const char* name2);
// The single failure exit of every module initialiser.
void PyShlErr_ModulePyInitError(const char* module_name, int code);
void PyShlErr_DependencyImportError(const char* module_name);
void PyShlErr_UnableToImportModule(const char* module_name);
void PyShlErr_CapsuleImportError(const char* capsule_name);
void PyShlErr_TypeInitializationInternalError(int code, const char* type_name);
void PyShlErr_TypeInitializationInternalError(int code, const char* module_name,
                                              const char* type_name);
void PyShlErr_UnableToImportType(PyObject* attribute_name, const char* module_name);
void PyShlErr_EnumTypeInitialization(const char* message, const char* enum_name);

extern "C" {
// Registered with the exchange host: a managed exception becomes a pending RuntimeError.
void on_clr_exception(PyObject* type_name, PyObject* message);
// Registered with the exchange host: the pending Python error as text, then cleared.
int fn_catch_and_clear_py_error(PyObject** text_owner, PyStringArg* text);
}
