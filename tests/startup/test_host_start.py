"""Starting and joining the managed runtime, each scenario in a fresh interpreter over folder trees
that the test lays out."""
import os
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

from conftest import (ASSEMBLY_BASE, BUILD, CLRGATE, CORECLR, IMPORT_REPORT, RUNTIME_DIR, STANDIN_BUILD,
                      base_environment)

EXE_FOLDER = str(Path(os.path.realpath(sys.executable)).parent)
FAILED_HOST_START = "ImportError: One or more errors occurred while loading the module 'brevon.vacuon' (-1007)"
IMPORT_VACUON = IMPORT_REPORT + "report('brevon.vacuon')\n"


def runtime_tree(base, versions):
    """base/<version>/ for each version; those marked True hold the stand-in's libraries."""
    base.mkdir(parents=True, exist_ok=True)
    for version, holds_library in versions.items():
        folder = base / version
        folder.mkdir()
        if holds_library:
            (folder / CLRGATE.name).symlink_to(CLRGATE)
            (folder / CORECLR.name).symlink_to(CORECLR)
    return base


def trace_value(run, label):
    return trace_value_of(run.stdout, label)


def trace_value_of(stdout, label):
    for line in stdout.replace("\r\n", "\n").split("\n"):
        if line.startswith(label + ": '"):
            return line[len(label) + 3:-1]
    raise AssertionError(f"no trace line {label!r} in {stdout!r}")


def property_value(run, key):
    for line in run.journal_lines("property "):
        name, _, value = line[len("property "):].partition("=")
        if name == key:
            return value
    raise AssertionError(f"no property {key}")


class TestFolderDiscovery:
    @pytest.mark.parametrize("versions, chosen", [
        ({"netcore3.1": True, "netcore6.0": True}, "netcore6.0"),
        ({"netcore3.1": True, "netcore6.0": False}, "netcore3.1"),
        ({"netcore9.9": True, "netcore10.0": True}, "netcore10.0"),
        ({"netcore3.1": True, "netcore3.x": True, "NetCore9.0": True, "other": True}, "netcore3.1"),
    ])
    def test_highest_version_holding_the_library(self, run_python, tmp_path, versions, chosen):
        base = runtime_tree(tmp_path / "runtime", versions)
        run = run_python(IMPORT_VACUON, COREHOST_TRACE=1, NETCORE_WRAPPER_NETCORE_DIR_brevon=base)
        assert "imported brevon.vacuon" in run.stdout, run.stdout + run.stderr
        assert trace_value(run, "NETCORE_DIR") == f"{base}/{chosen}"

    def test_trailing_slash_gives_single_separators(self, run_python, tmp_path):
        base = runtime_tree(tmp_path / "runtime", {"netcore3.1": True})
        run = run_python(IMPORT_VACUON, COREHOST_TRACE=1,
                         NETCORE_WRAPPER_NETCORE_DIR_brevon=f"{base}/",
                         NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=f"{ASSEMBLY_BASE}/")
        assert trace_value(run, "NETCORE_DIR") == f"{base}/netcore3.1"
        folders = property_value(run, "APP_PATHS").split(":")
        assert "//" not in ":".join(folders)
        assert folders[-1] == f"{base}/netcore3.1"

    def test_domain_properties_hold_assembly_folders_then_runtime_folder(self, run_python):
        run = run_python(IMPORT_VACUON)
        assert run.journal_lines("clrgate_initialize ") == ["clrgate_initialize BrevonCLRHostDomain 5"]
        folders = property_value(run, "APP_PATHS").split(":")
        assert sorted(folders[:-1]) == sorted(str(p) for p in ASSEMBLY_BASE.iterdir() if p.is_dir())
        assert folders[-1] == str(RUNTIME_DIR)
        for key in ("APP_NI_PATHS", "NATIVE_DLL_SEARCH_DIRECTORIES"):
            assert property_value(run, key) == property_value(run, "APP_PATHS")
        assert property_value(run, "TRUSTED_PLATFORM_ASSEMBLIES") == ""
        assert property_value(run, "AppDomainCompatSwitch") == "UseLatestBehaviorWhenTFMNotSpecified"

    def test_runtime_folder_already_among_assembly_folders_is_not_added_again(self, run_python, tmp_path):
        base = runtime_tree(tmp_path / "runtime", {"netcore3.1": True})
        (base / "netcore3.1" / "Brevon.Vacuon.so").symlink_to(
            ASSEMBLY_BASE / "Brevon.Vacuon" / "Brevon.Vacuon.so")
        run = run_python(IMPORT_VACUON, NETCORE_WRAPPER_NETCORE_DIR_brevon=base,
                         NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=base)
        assert "imported brevon.vacuon" in run.stdout, run.stdout + run.stderr
        assert property_value(run, "APP_PATHS") == f"{base}/netcore3.1"

    @pytest.mark.parametrize("value", [None, ""])
    def test_unset_or_empty_variables_mean_the_executable_folder(self, run_python, value):
        run = run_python(IMPORT_VACUON, COREHOST_TRACE=1,
                         NETCORE_WRAPPER_NETCORE_DIR_brevon=value,
                         NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=value)
        assert trace_value(run, "NETCORE_DIR") == EXE_FOLDER
        assert trace_value(run, "PRODUCT_ASSEMBLY_DIR") == EXE_FOLDER
        assert FAILED_HOST_START in run.stdout
        assert "cause: TypeError DynamicLibrary::load" in run.stdout


    @pytest.mark.parametrize("variables", ["unset", "empty"])
    def test_without_the_variables_everything_lies_flat_beside_the_executable(self, tmp_path, variables):
        # The interpreter is copied, not linked: the executable's folder is that of the resolved path.
        folder = tmp_path / "flat"
        folder.mkdir()
        shutil.copy2(os.path.realpath(sys.executable), folder / "python")
        for library in [CLRGATE, CORECLR, *ASSEMBLY_BASE.glob("*/*.so")]:
            (folder / library.name).symlink_to(library)
        value = None if variables == "unset" else ""
        env = base_environment(NETCORE_WRAPPER_NETCORE_DIR_brevon=value,
                               NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=value, COREHOST_TRACE=1)
        code = "import brevon.quorvel as q; print('root', type(q.Scene().root_node).__name__)"
        run = subprocess.run([str(folder / "python"), "-c", code], env=env, capture_output=True,
                             text=True, timeout=60)
        assert run.returncode == 0, run.stdout + run.stderr
        assert f"NETCORE_DIR: '{folder}'" in run.stdout
        assert f"PRODUCT_ASSEMBLY_DIR: '{folder}'" in run.stdout
        assert "\nroot Node\n" in run.stdout

    def test_a_virtual_environment_uses_the_folder_of_the_interpreter_it_was_made_from(self, tmp_path):
        environment = tmp_path / "venv"
        (environment / "bin").mkdir(parents=True)
        (environment / "pyvenv.cfg").write_text(f"home = {EXE_FOLDER}\n")
        (environment / "bin" / "python").symlink_to(sys.executable)
        env = base_environment(NETCORE_WRAPPER_NETCORE_DIR_brevon=None,
                               NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=None, COREHOST_TRACE=1)
        code = "import sys; print('prefix', sys.prefix)\n" + IMPORT_VACUON
        run = subprocess.run([str(environment / "bin" / "python"), "-c", code], env=env,
                             capture_output=True, text=True, timeout=60)
        assert f"prefix {environment}" in run.stdout, run.stdout + run.stderr
        assert trace_value_of(run.stdout, "NETCORE_DIR") == EXE_FOLDER
        assert trace_value_of(run.stdout, "PRODUCT_ASSEMBLY_DIR") == EXE_FOLDER


class TestStartFailures:
    def run_failing(self, run_python, **env):
        run = run_python(IMPORT_VACUON + "report('brevon.vacuon')\n", **env)
        assert run.returncode == 0, run.stderr
        lines = run.stdout.splitlines()
        assert len(lines) == 6, run.stdout
        assert lines[:3] == lines[3:], "a retried import must fail the same way"
        return run, lines[:3]

    def test_missing_wrapper_library(self, run_python, tmp_path):
        base = runtime_tree(tmp_path / "runtime", {"netcore3.1": False})
        run, report = self.run_failing(run_python, NETCORE_WRAPPER_NETCORE_DIR_brevon=base)
        assert report == [FAILED_HOST_START, "cause: TypeError DynamicLibrary::load",
                          "context-is-cause: True"]

    def test_missing_export(self, run_python, tmp_path):
        base = runtime_tree(tmp_path / "runtime", {"netcore3.1": False})
        (base / "netcore3.1" / CLRGATE.name).symlink_to(
            STANDIN_BUILD / "tests" / "fakes" / "libclrgate_without_shutdown.so")
        run, report = self.run_failing(run_python, NETCORE_WRAPPER_NETCORE_DIR_brevon=base)
        assert report[1] == "cause: TypeError No such symbol: clrgate_shutdown"

    def test_failing_load(self, run_python):
        run, report = self.run_failing(run_python, BREVON_STANDIN_LOAD_FAIL=1)
        assert report[1] == "cause: TypeError init coreclr wap"
        assert run.journal_lines("clrgate_initialize") == []

    @pytest.mark.parametrize("status, text", [(-1, "0xffffffff"), (255, "0xff"), (0x80131506, "0x80131506")])
    def test_failing_initialize_reports_the_status_in_hex(self, run_python, status, text):
        if status > 0x7FFFFFFF:
            status -= 1 << 32
        run, report = self.run_failing(run_python, BREVON_STANDIN_INIT_STATUS=status)
        assert report[1] == f"cause: TypeError coreclr_initialize failed - status:{text}"
        assert len(run.journal_lines("clrgate_initialize")) == 1
        assert run.journal_lines("bind ") == []

    def test_missing_exchange_entry_stops_before_any_registration(self, run_python):
        run, report = self.run_failing(
            run_python, BREVON_STANDIN_UNBOUND="Brevon.Tamblo.Interop.ExchangeHost::BoxStcTarget=-7")
        assert report[1] == (
            "cause: TypeError While initializing the host for the 'Brevon.Tamblo.Interop.ExchangeHost "
            "(Assembly=Brevon.Vacuon)' type, an error occurred - Method 'BoxStcTarget' not found (error=-7)")
        assert run.journal_lines("call ") == []

    def test_missing_free_instance_leaves_later_slots_unbound(self, run_python):
        run, report = self.run_failing(
            run_python, BREVON_STANDIN_UNBOUND="Brevon.Tamblo.Interop.ExchangeHost::FreeInstance")
        assert "Method 'FreeInstance' not found" in report[1]
        methods = [line.split()[2].split("::")[1] for line in run.journal_lines("bind ")]
        assert methods == ["GetTypeName", "SetExceptionCallback", "SetCatchAndClearErrorCallback",
                           "SetU16StrBuilderCallback", "SetPyUnraisableStrBuilderCallback",
                           "SetPyStrBuilderCallback", "SetPyBytesBuilderCallback",
                           "SetPyObjApiCallbacks", "SetPyStaticCallbacks", "SetPyGenericCallbacks",
                           "FreePendingArgs", "FreeInstance"]

    @pytest.mark.parametrize("entry", ["Brevon.Vacuon.GcHost::Join", "Brevon.Vacuon.PyGilHost::SetPyGilCallbacks"])
    def test_missing_maintenance_entry(self, run_python, entry):
        type_name, method = entry.split("::")
        run = run_python(IMPORT_VACUON, BREVON_STANDIN_UNBOUND=entry)
        assert "(-1011)" in run.stdout
        assert f"'{type_name} (Assembly=Brevon.Vacuon)' type" in run.stdout
        assert f"Method '{method}' not found" in run.stdout
        assert run.journal_lines("call Brevon.Vacuon Brevon.Vacuon.GcHost::Initialize") == []


class TestRunningHost:
    def test_trace_lines_in_order(self, run_python):
        run = run_python(IMPORT_VACUON, COREHOST_TRACE=2)
        lines = run.stdout.split("\r\n")
        assert lines[0] == "CLR host tracing enabled"
        assert lines[1] == "Initializing .NET Core host..."
        expected_in_order = ["NETCORE_DIR: ", "PRODUCT_ASSEMBLY_DIR: ", "Loading: ", "Try get module...",
                             "No existed module...", "wrap dll loaded", "Loading2: ",
                             ".NET Core host ready.", "Creating default AppDomain...", "APP_PATH: ",
                             "Default AppDomain ready."]
        positions = [next(i for i, line in enumerate(lines) if line.startswith(p)) for p in expected_in_order]
        assert positions == sorted(positions)
        assert "\nShutdowning .NET Core host...\r\n" in run.stdout
        assert ".NET Core host is down: 0" in run.stdout

    @pytest.mark.parametrize("value", ["0", ""])
    def test_no_trace_unless_asked(self, run_python, value):
        run = run_python(IMPORT_VACUON, COREHOST_TRACE=value)
        assert run.stdout == "imported brevon.vacuon\n"

    def test_second_hosting_module_joins(self, run_python):
        run = run_python(IMPORT_REPORT + "report('_brevon_probe')\n")
        assert "imported _brevon_probe" in run.stdout, run.stdout + run.stderr
        assert len(run.journal_lines("clrgate_load ")) == 1
        assert len(run.journal_lines("clrgate_initialize ")) == 1
        assert run.journal_lines("clrgate_is_domain_initialized") == ["clrgate_is_domain_initialized 1"]
        assert run.journal_lines("clrgate_shutdown") == ["clrgate_shutdown"]
        probe_calls = [line.split()[2] for line in run.journal_lines("call WrpInterop.Brevon.Probe ")]
        assert probe_calls[:10] == [
            "Brevon.Tamblo.Interop.ExchangeHost::" + m for m in (
                "SetExceptionCallback", "SetCatchAndClearErrorCallback", "SetU16StrBuilderCallback",
                "SetPyStrBuilderCallback", "SetPyUnraisableStrBuilderCallback",
                "SetPyObjApiCallbacks", "SetPyStaticCallbacks", "SetPyGenericCallbacks",
                "SetPyBytesBuilderCallback", "InitServices")]
        assert any(line.startswith("bind WrpInterop.Brevon.Probe Brevon.Tamblo.Interop.ObjectHost::Dispose 0")
                   for line in run.journal)

    def test_joining_module_reports_a_missing_object_host_entry(self, run_python):
        run = run_python(IMPORT_REPORT + "report('_brevon_probe')\n",
                         BREVON_STANDIN_UNBOUND="WrpInterop.Brevon.Probe|Brevon.Tamblo.Interop.ObjectHost::GetTypeName")
        assert "One or more errors occurred while loading the module '_brevon_probe' (-1007)" in run.stdout
        assert "Method 'GetTypeName' not found" in run.stdout

    def test_exit_joins_the_maintenance_thread_before_shutdown(self, run_python):
        code = IMPORT_VACUON + """
import time
from conftest import standin_runtime
runtime = standin_runtime()
deadline = time.time() + 10
while runtime.standin_gc_ticks() < 3 and time.time() < deadline:
    time.sleep(0.01)
print("ticks", runtime.standin_gc_ticks() >= 3)
"""
        run = run_python(code, timeout=30, PYTHONPATH=os.pathsep.join(
            [str(BUILD), str(Path(__file__).resolve().parent.parent)]))
        assert run.returncode == 0, run.stderr
        assert "ticks True" in run.stdout
        calls = [line for line in run.journal if line.startswith(("call Brevon.Vacuon Brevon.Vacuon.GcHost", "clrgate_shutdown"))]
        assert calls == ["call Brevon.Vacuon Brevon.Vacuon.GcHost::Initialize",
                         "call Brevon.Vacuon Brevon.Vacuon.GcHost::Join", "clrgate_shutdown"]
