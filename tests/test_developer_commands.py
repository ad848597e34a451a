"""The commands a newcomer runs first: the environment printer works in a checkout whose path holds
spaces and shell characters, and a generator run that succeeds prints nothing unless its naming
notes are asked for; and no module description has a mark that still waits."""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parent.parent


def test_the_printed_environment_survives_eval_in_an_awkward_path(tmp_path):
    checkout = tmp_path / "my checkout $HOME 'q' (1)"
    shutil.copytree(ROOT / "scripts", checkout / "scripts")
    shown = subprocess.run(
        ["bash", "-c", 'eval "$("$1/scripts/env.sh")" && printf "%s\\n" "$PYTHONPATH" '
         '"$NETCORE_WRAPPER_NETCORE_DIR_brevon" "$NETCORE_WRAPPER_ASSEMBLY_DIR_brevon"', "-", str(checkout)],
        capture_output=True, text=True, env={"PATH": "/usr/bin:/bin"}, check=True)
    build = checkout / "build"
    assert shown.stdout.splitlines() == [str(build), str(build / "standin/runtime"),
                                         str(build / "standin/assemblies")]


@pytest.mark.parametrize("asked, shown", [([], False), (["--notes"], True), (["BREVON_CODEGEN_NOTES=1"], True)])
def test_generator_notes_print_only_when_asked(tmp_path, asked, shown):
    options = [a for a in asked if a.startswith("--")]
    env = {"PATH": "/usr/bin:/bin", **dict(a.split("=") for a in asked if "=" in a)}
    run = subprocess.run(
        [sys.executable, "-m", "brevon_codegen", str(ROOT / "modules/quorvel/quorvel.api"),
         "--module-dir", str(tmp_path / "module"), "--standin-dir", str(tmp_path / "standin"), *options],
        cwd=ROOT / "codegen", capture_output=True, text=True, env=env)
    assert run.returncode == 0, run.stderr
    assert run.stdout == ""
    assert ("note:" in run.stderr) is shown and (run.stderr == "") is not shown


@pytest.mark.parametrize("description", sorted(p.relative_to(ROOT) for p in ROOT.glob("modules/*/*.api")))
def test_nothing_waits_in_the_module_descriptions(description):
    run = subprocess.run([sys.executable, "-m", "brevon_codegen", str(ROOT / description), "--list-waiting"],
                         cwd=ROOT / "codegen", capture_output=True, text=True)
    assert (run.returncode, run.stdout, run.stderr) == (0, "", "")


def build(folder, python, *options):
    """The build command on a folder of the test's own (never the suite's build, which other tests
    use meanwhile), for the interpreter `python`, of the quorvel generator run alone."""
    env = {**os.environ, "BREVON_BUILD": str(folder), "BREVON_PYTHON": str(python),
           "BREVON_BUILD_TARGET": "quorvel_glue"}
    return subprocess.run(["bash", "-c", 'source scripts/common.sh && brevon_build "$@"', "-",
                           "-DBREVON_BUILD_TESTS=OFF", *options],
                          cwd=ROOT, env=env, capture_output=True, text=True)


def configured_interpreter(folder):
    cache = (folder / "CMakeCache.txt").read_text()
    return re.search(r"^Python3_EXECUTABLE:\w+=(.*)$", cache, re.M).group(1)


@pytest.fixture(scope="module")
def own_build(tmp_path_factory):
    """A build folder made for another name of this interpreter, as a virtual environment's python
    is: (folder, interpreter)."""
    base = tmp_path_factory.mktemp("own-build")
    python = base / "python3"
    python.symlink_to(sys.executable)
    first = build(base / "build", python)
    assert first.returncode == 0, first.stderr
    return base / "build", python


def test_the_build_is_for_the_interpreter_chosen(own_build):
    folder, python = own_build
    assert configured_interpreter(folder) == str(python)


def test_a_build_with_nothing_to_do_prints_nothing(own_build):
    # A finished build has nothing to do: the example's command then prints only the example's
    # own output.
    run = build(*own_build)
    assert (run.returncode, run.stdout, run.stderr) == (0, "", "")


def test_a_folder_built_for_one_interpreter_is_not_reconfigured_for_another(own_build):
    folder, python = own_build
    run = build(folder, "/usr/bin/python3")
    assert run.returncode != 0
    assert run.stderr == (f"{folder} was configured for {python}, not /usr/bin/python3: give "
                          "BREVON_BUILD another folder\n")
    assert configured_interpreter(folder) == str(python)
