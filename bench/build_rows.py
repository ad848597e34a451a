"""Clean build cost: a fresh configure and build of the project (tests off, bench on) in a temporary
folder, timed step by step: the configure, the shared core and stand-in platform, then each module
on its own (its sources, generated glue and link), with the size of the module it produced."""
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from import_rows import built_modules
from table import format_size

HEADERS = ["step", "clean build", "binary"]


def _timed(command):
    start = time.perf_counter()
    completed = subprocess.run(command, capture_output=True, text=True)
    if completed.returncode != 0:
        raise RuntimeError(f"{' '.join(command)} failed:\n{completed.stdout[-2000:]}{completed.stderr[-2000:]}")
    return time.perf_counter() - start


def measure(root, build):
    """The rows of the build table; `build` names the modules to build (those of the benchmark's
    own build)."""
    jobs = str(os.cpu_count() or 1)
    folder = Path(tempfile.mkdtemp(prefix="brevon-bench-build-"))
    try:
        rows = []
        configure = _timed(["cmake", "-S", str(root), "-B", str(folder), f"-DPython3_EXECUTABLE={sys.executable}",
                            "-DBREVON_BUILD_TESTS=OFF", "-DBREVON_BUILD_BENCH=ON"])
        rows.append(["configure", f"{configure:.1f} s", "—"])
        shared = _timed(["cmake", "--build", str(folder), "--parallel", jobs, "--target", "brevon_core", "standin"])
        rows.append(["core + stand-in platform", f"{shared:.1f} s", "—"])
        total = configure + shared
        for name, path in built_modules(build):
            target = path.name.split(".")[0]
            seconds = _timed(["cmake", "--build", str(folder), "--parallel", jobs, "--target", target])
            total += seconds
            built = folder / path.relative_to(build)
            rows.append([name, f"{seconds:.1f} s", format_size(built.stat().st_size if built.exists() else None)])
        rows.append(["total", f"{total:.1f} s", "—"])
        return rows
    finally:
        shutil.rmtree(folder, ignore_errors=True)
