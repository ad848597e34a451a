"""Where the benchmark finds the built modules and the stand-in, for this process and for the fresh
interpreters it starts. The stand-in's journal and test controls stay off: they are read once when
the runtime starts, so they are removed before anything imports a module."""
import os
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
STANDIN_CONTROLS = (
    "BREVON_STANDIN_UNBOUND",
    "BREVON_STANDIN_INIT_STATUS",
    "BREVON_STANDIN_LOAD_FAIL",
    "BREVON_STANDIN_DOMAIN",
    "BREVON_STANDIN_THROW",
    "BREVON_STANDIN_JOURNAL",
    "COREHOST_TRACE",
)


def default_build():
    return Path(os.environ.get("BREVON_BUILD", ROOT / "build")).resolve()


def child_environment(build):
    """The environment of a fresh interpreter that uses the build: controls off, paths set."""
    env = {k: v for k, v in os.environ.items() if k not in STANDIN_CONTROLS}
    env["PYTHONPATH"] = os.pathsep.join([str(build), str(build / "bench")])
    env["NETCORE_WRAPPER_NETCORE_DIR_brevon"] = str(build / "standin" / "runtime")
    env["NETCORE_WRAPPER_ASSEMBLY_DIR_brevon"] = str(build / "standin" / "assemblies")
    return env


def use_build(build):
    """Points this process at the build (before any module is imported); answers the controls that
    were set and are now removed."""
    removed = [name for name in STANDIN_CONTROLS if os.environ.pop(name, None) is not None]
    os.environ.update({k: v for k, v in child_environment(build).items()
                       if k.startswith("NETCORE_WRAPPER_")})
    for path in (str(build / "bench"), str(build)):
        if path not in sys.path:
            sys.path.insert(0, path)
    return removed
