"""The end-of-module check of the live handles (tests/reliability_plugin.py) sees a module that
leaks a managed handle, and only such a module: not one whose last test holds wrappers in its
fixtures or in the traceback of an expected failure, and not one that never loads the stand-in
runtime."""
import subprocess
import sys
import textwrap

import brevon.speculo  # noqa: F401  (the runtime is loaded in this process)

from conftest import BUILD, ROOT, base_environment, standin_runtime
from reliability_plugin import loaded_runtime

MODULES = {
    "test_leaks": """
        import brevon.speculo as speculo
        KEPT = []

        def test_keeps_a_wrapper_beyond_the_module():
            KEPT.append(speculo.Object())
    """,
    "test_fixture_of_the_last_test": """
        import pytest
        import brevon.speculo as speculo

        @pytest.fixture
        def wrapper():
            return speculo.Object()

        def test_first(wrapper):
            pass

        def test_last(wrapper):
            pass
    """,
    "test_expected_failure_last": """
        import pytest
        import brevon.speculo as speculo

        @pytest.mark.xfail(strict=True)
        def test_fails_holding_a_wrapper():
            held = speculo.Object()
            raise ValueError(held)
    """,
    "test_without_the_runtime": """
        def test_plain():
            assert True
    """,
}


def test_the_check_finds_the_runtime_this_process_loaded():
    runtime = loaded_runtime()
    assert runtime is not None
    assert runtime.standin_live_handles() == standin_runtime().standin_live_handles()


def run_session(folder, names):
    """pytest in a child process on the named modules, with the plugin; its output."""
    for name in names:
        (folder / f"{name}.py").write_text(textwrap.dedent(MODULES[name]))
    paths = [str(BUILD), str(BUILD / "tests"), str(ROOT / "tests")]
    completed = subprocess.run(
        [sys.executable, "-m", "pytest", "-q", "-rE", "-p", "no:cacheprovider", "-p",
         "reliability_plugin", *(f"{name}.py" for name in names)],
        cwd=folder, env=base_environment(PYTHONPATH=":".join(paths)), capture_output=True,
        text=True, timeout=300)
    return completed.stdout + completed.stderr


def test_only_the_module_that_leaks_fails_at_its_end(tmp_path):
    output = run_session(tmp_path, ["test_leaks", "test_fixture_of_the_last_test",
                                    "test_expected_failure_last"])
    assert "3 passed, 1 xfailed, 1 error" in output, output
    errors = [line for line in output.splitlines() if line.startswith("ERROR ")]
    assert len(errors) == 1 and "test_leaks.py::test_keeps_a_wrapper_beyond_the_module" in errors[0]
    assert "test_leaks: +1 live managed handles at the end of the module's tests" in output


def test_a_session_that_never_loads_the_runtime_is_not_checked(tmp_path):
    output = run_session(tmp_path, ["test_without_the_runtime"])
    assert "1 passed" in output and "error" not in output, output
