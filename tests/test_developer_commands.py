"""The commands a newcomer runs first: the environment printer works in a checkout whose path holds
spaces and shell characters, and a generator run that succeeds prints nothing unless its naming
notes are asked for; and no module description has a mark that still waits."""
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


def test_a_build_with_nothing_to_do_prints_nothing():
    # The suite runs on a finished build, so building the modules again has nothing to do: the
    # example's command then prints only the example's own output.
    run = subprocess.run(["bash", "-c", 'source scripts/common.sh && BREVON_BUILD_TARGET=brevon_modules brevon_build'],
                         cwd=ROOT, capture_output=True, text=True)
    assert (run.returncode, run.stdout, run.stderr) == (0, "", "")
