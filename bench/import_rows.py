"""Import time of each module in a fresh interpreter (python -X importtime; the minimum over several
runs of the module's own time and of its time with the modules it imports), and its binary size;
then, for the modules that import others of the project, a row of the module complete with its
dependencies: the same import, and the size of all their binaries and of its interop assembly."""
import subprocess
import sys

from environment import child_environment
from table import format_size

HEADERS = ["module", "import (self)", "import (with deps)", "binary"]

# The modules of the project that a module imports at start-up, and its interop assembly.
DEPENDENCIES = {
    "brevon.limnar": (("brevon.speculo", "brevon.vacuon"), "WrpInterop.Brevon.Limnar"),
}


def built_modules(build):
    """(import name, path) of every extension module of the build: brevon.* and the bench's."""
    found = [(f"brevon.{path.name.split('.')[0]}", path) for path in sorted((build / "brevon").glob("*.so"))]
    found += [(path.name.split(".")[0], path) for path in sorted((build / "bench").glob("*.so"))]
    return found


def _import_times(name, env):
    """(self µs, cumulative µs) of one import in a fresh interpreter, or the failure text."""
    completed = subprocess.run([sys.executable, "-X", "importtime", "-c", f"import {name}"],
                               env=env, capture_output=True, text=True, timeout=120)
    if completed.returncode != 0:
        return completed.stderr.strip().splitlines()[-1] if completed.stderr.strip() else "failed"
    for line in completed.stderr.splitlines():
        # "import time:  self [us] | cumulative | imported package"
        parts = [part.strip() for part in line.removeprefix("import time:").split("|")]
        if len(parts) == 3 and parts[2] == name:
            return int(parts[0]), int(parts[1])
    return "no import line"


def _row(label, name, size, env, runs):
    results = [_import_times(name, env) for _ in range(runs)]
    times = [r for r in results if isinstance(r, tuple)]
    if not times:
        return [label, f"import failed: {results[0]}", "—", format_size(size)]
    return [label, f"{min(t[0] for t in times) / 1000:.2f} ms",
            f"{min(t[1] for t in times) / 1000:.2f} ms", format_size(size)]


def measure(build, runs):
    env = child_environment(build)
    modules = dict(built_modules(build))
    rows = [_row(name, name, path.stat().st_size, env, runs) for name, path in modules.items()]
    for name, (imports, assembly) in DEPENDENCIES.items():
        parts = [modules.get(module) for module in (name, *imports)]
        parts.append(build / "standin" / "assemblies" / assembly / f"{assembly}.so")
        if name in modules and all(part is not None and part.exists() for part in parts):
            rows.append(_row(f"{name} complete, with {', '.join(imports)} and its assembly", name,
                             sum(part.stat().st_size for part in parts), env, runs))
    return rows
