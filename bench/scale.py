"""The scale benchmark: what a module of a given size costs to generate, build and import. It writes a
synthetic description (scale_description.py), runs the generator over it, builds the module and its
stand-in assembly in a fresh build folder with every compile and link step timed, and imports the
module in fresh interpreters. It prints tables and asserts nothing.

    python3 bench/scale.py [--scale small|3d] [--naming ids|local] [--jobs N] [--measure-two-cores]
                           [--import-runs N] [--keep DIR] [--define NAME=VALUE]

CPU time (user + sys) of the compile steps is the robust number on a shared machine; wall times
depend on what else runs. The wall time on 2 cores is simulated from the steps' CPU times (make's
order, two workers, links after their target's compiles) unless --measure-two-cores builds again
with -j2."""
import argparse
import heapq
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree

import scale_description  # noqa: E402
from table import format_size, render  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
LAUNCHER = ROOT / "bench" / "scale" / "time_step.sh"
TARGETS = ["_brevon_scale", "standin_assembly_WrpInterop.Brevon.Scale"]
# What the module needs built beforehand (not timed): the core, the stand-in platform without its
# assemblies, and the collector module it imports.
PREREQUISITES = ["brevon_core", "standin_interop", "standin_clrgate", "standin_runtime", "vacuon",
                 "standin_assembly_Brevon.Vacuon"]


def run(command, **kwargs):
    completed = subprocess.run(command, capture_output=True, text=True, **kwargs)
    if completed.returncode != 0:
        raise RuntimeError(f"{' '.join(map(str, command))} failed:\n{completed.stdout[-3000:]}"
                           f"{completed.stderr[-3000:]}")
    return completed


# ---- the generator ---------------------------------------------------------------------------

def measure_generator(description, folder, runs=3):
    """(best seconds of a full run into an empty folder, {side: (file count, bytes, largest)})."""
    best = float("inf")
    for _ in range(runs):
        shutil.rmtree(folder, ignore_errors=True)
        start = time.perf_counter()
        run([sys.executable, "-m", "brevon_codegen", str(description), "--module-dir", str(folder / "module"),
             "--standin-dir", str(folder / "standin")], cwd=ROOT / "codegen")
        best = min(best, time.perf_counter() - start)
    sides = {}
    for side in ("module", "standin"):
        files = [p for p in (folder / side).iterdir() if p.is_file()]
        sizes = [p.stat().st_size for p in files]
        sides[side] = (len(files), sum(sizes), max(sizes, default=0))
    return best, sides


# ---- the build -------------------------------------------------------------------------------

def configure(build, description, log, defines=()):
    run(["cmake", "-S", str(ROOT), "-B", str(build), f"-DPython3_EXECUTABLE={sys.executable}",
         "-DBREVON_BUILD_TESTS=OFF", f"-DBREVON_SCALE_DESCRIPTION={description}",
         f"-DBREVON_SCALE_LAUNCHER={LAUNCHER}", *[f"-D{d}" for d in defines]])
    run(["cmake", "--build", str(build), "--parallel", str(os.cpu_count() or 1), "--target", *PREREQUISITES],
        env={**os.environ, "BREVON_SCALE_LOG": str(log)})


def build_targets(build, jobs, log):
    """Wall seconds of a clean build of the module and its assembly (the generated sources kept);
    the steps land in the log."""
    clean_targets(build)
    log.write_text("")
    env = {**os.environ, "BREVON_SCALE_LOG": str(log)}
    start = time.perf_counter()
    run(["cmake", "--build", str(build), "--parallel", str(jobs), "--target", *TARGETS], env=env)
    return time.perf_counter() - start


def clean_targets(build):
    """Removes the two targets' objects and binaries, so that the next build compiles all again."""
    for target in TARGETS:
        for objects in build.rglob(f"{target}.dir"):
            for path in objects.rglob("*.o"):
                path.unlink()
    for path in list((build / "bench").glob("_brevon_scale*.so")) + list(
            (build / "standin" / "assemblies").rglob("WrpInterop.Brevon.Scale.so")):
        path.unlink()


def read_steps(log):
    """[(output file, wall s, cpu s, peak MiB)] in the order the steps finished."""
    steps = []
    for line in log.read_text().splitlines():
        out, wall, user, system, peak = line.split("\t")
        steps.append((out, float(wall), float(user) + float(system), int(peak) / 1024))
    return steps


def is_link(out):
    return out.endswith(".so")


def simulated_wall(steps, workers):
    """The makespan of the steps on `workers` cores in their order, each link after the compiles of
    its own target (the object files of a target sit in its folder)."""
    free = [0.0] * workers
    heapq.heapify(free)
    done = {}
    links = []
    for out, _, cpu, _ in steps:
        if is_link(out):
            links.append((out, cpu))
            continue
        start = heapq.heappop(free)
        heapq.heappush(free, start + cpu)
        target = next((t for t in TARGETS if f"/{t}.dir/" in out), "")
        done[target] = max(done.get(target, 0.0), start + cpu)
    end = max(free)
    for out, cpu in links:
        target = TARGETS[0] if "_brevon_scale" in Path(out).name else TARGETS[1]
        start = max(heapq.heappop(free), done.get(target, 0.0))
        heapq.heappush(free, start + cpu)
        end = max(end, start + cpu)
    return end


def binaries(build):
    module = next((build / "bench").glob("_brevon_scale*.so"), None)
    assembly = next((build / "standin" / "assemblies").rglob("WrpInterop.Brevon.Scale.so"), None)
    return module, assembly


# ---- the import ------------------------------------------------------------------------------

# Run in a fresh interpreter: the dependencies first, then the module, then the first use of a
# class (its first construction binds its host) and of a method, each against its second time.
CHILD = r"""
import json, os, sys, time
def rss():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
cls_name, method = sys.argv[1], sys.argv[2]
start, start_cpu = time.perf_counter(), time.process_time()
import brevon.vacuon
deps, deps_cpu = time.perf_counter(), time.process_time()
before = rss()
import _brevon_scale
loaded, loaded_cpu = time.perf_counter(), time.process_time()
after = rss()
cls = getattr(_brevon_scale, cls_name)
t0 = time.perf_counter(); obj = cls(); t1 = time.perf_counter(); cls(); t2 = time.perf_counter()
call = getattr(obj, method)
t3 = time.perf_counter(); call(); t4 = time.perf_counter(); call(); t5 = time.perf_counter()
print(json.dumps({"with_deps": loaded - start, "alone": loaded - deps, "memory": after - before,
                  "with_deps_cpu": loaded_cpu - start_cpu, "alone_cpu": loaded_cpu - deps_cpu,
                  "first_ctor": t1 - t0, "second_ctor": t2 - t1, "first_call": t4 - t3,
                  "second_call": t5 - t4}))
"""


def probe_member(description):
    """A constructible class of the deepest chain and one of its methods without parameters."""
    sys.path.insert(0, str(ROOT / "codegen"))
    from brevon_codegen.names import member_name
    from brevon_codegen.parse import parse
    module = parse(description.read_text())

    def depth(t):
        return 1 + (depth(module.find(t.base)) if t.base else 0)

    found = []
    for t in module.types:
        if t.kind != "class" or not any(m.kind == "ctor" and not m.params for m in t.members):
            continue
        methods = [m for m in t.members if m.kind == "method" and not m.params and
                   sum(1 for o in t.members if o.managed == m.managed) == 1]
        if methods:
            found.append((depth(t), t.name, member_name(methods[0].managed)))
    return max(found)[1:]


def measure_import(build, description, runs):
    env = {**os.environ, "PYTHONPATH": os.pathsep.join([str(build), str(build / "bench")]),
           "NETCORE_WRAPPER_NETCORE_DIR_brevon": str(build / "standin" / "runtime"),
           "NETCORE_WRAPPER_ASSEMBLY_DIR_brevon": str(build / "standin" / "assemblies")}
    cls, method = probe_member(description)
    results = []
    for _ in range(runs):
        completed = run([sys.executable, "-c", CHILD, cls, method], env=env, timeout=120)
        results.append(json.loads(completed.stdout))
    return {key: min(r[key] for r in results) for key in results[0]}, f"{cls}().{method}()"


# ---- the tables ------------------------------------------------------------------------------

def seconds(value):
    return f"{value:.1f} s" if value >= 10 else f"{value:.2f} s"


def milliseconds(value):
    return f"{value * 1000:.2f} ms"


def mib(value):
    return f"{value / 1024 / 1024:.1f} MiB"


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--scale", choices=sorted(scale_description.SCALES), default="small")
    parser.add_argument("--naming", choices=("ids", "local"), default=None,
                        help="the naming flavour of the description (default: the 3D module's, ids)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="parallel build steps")
    parser.add_argument("--measure-two-cores", action="store_true",
                        help="build again with -j2 instead of simulating it")
    parser.add_argument("--import-runs", type=int, default=7)
    parser.add_argument("--keep", type=Path, help="work in this folder and keep it")
    parser.add_argument("--define", action="append", default=[], metavar="NAME=VALUE",
                        help="a CMake option of the build, e.g. BREVON_PRECOMPILED_HEADERS=OFF")
    parser.add_argument("--json", type=Path, help="also write the measurements to this file")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(argv)
    work = args.keep.resolve() if args.keep else Path(tempfile.mkdtemp(prefix="brevon-scale-"))
    work.mkdir(parents=True, exist_ok=True)
    try:
        return report(args, work)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def report(args, work):
    description = work / f"{args.scale}.api"
    description.write_text(scale_description.describe(args.scale, naming=args.naming))
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"Scale benchmark '{args.scale}': {description}; load average {load} on {os.cpu_count()} CPUs\n")

    generator_time, sides = measure_generator(description, work / "generated")
    build, log = work / "build", work / "steps.log"
    configure(build, description, log, args.define)
    wall = build_targets(build, args.jobs, log)
    steps = read_steps(log)
    compiles = [s for s in steps if not is_link(s[0])]
    links = [s for s in steps if is_link(s[0])]
    cpu = sum(s[2] for s in steps)
    slowest = max(compiles, key=lambda s: s[2])
    biggest = max(compiles, key=lambda s: s[3])
    two_cores = simulated_wall(steps, 2)
    two_label = "wall, 2 cores (simulated)"
    if args.measure_two_cores:
        two_cores = build_targets(build, 2, log)
        two_label = "wall, 2 cores (-j2)"
    module, assembly = binaries(build)
    imported, probe = measure_import(build, description, args.import_runs)

    rows = [
        ["generator (full run)", seconds(generator_time)],
        ["generated files, module side", f"{sides['module'][0]} files, {format_size(sides['module'][1])} "
                                         f"(largest {format_size(sides['module'][2])})"],
        ["generated files, stand-in side", f"{sides['standin'][0]} files, {format_size(sides['standin'][1])} "
                                           f"(largest {format_size(sides['standin'][2])})"],
        ["compile steps (module + assembly)", f"{len(compiles)} + {len(links)} links"],
        ["CPU time, user + sys (robust)", f"{cpu / 60:.1f} min ({seconds(cpu)})"],
        ["  of which links", seconds(sum(s[2] for s in links))],
        [f"wall, -j{args.jobs}", seconds(wall)],
        [two_label, seconds(two_cores)],
        ["slowest file (CPU)", f"{seconds(slowest[2])}  {Path(slowest[0]).name}"],
        ["peak compiler memory", f"{biggest[3]:.0f} MiB  {Path(biggest[0]).name}"],
        ["binary: module", format_size(module.stat().st_size if module else None)],
        ["binary: stand-in assembly", format_size(assembly.stat().st_size if assembly else None)],
        ["import with dependencies (wall / CPU)",
         f"{milliseconds(imported['with_deps'])} / {milliseconds(imported['with_deps_cpu'])}"],
        ["import alone, dependencies loaded (wall / CPU)",
         f"{milliseconds(imported['alone'])} / {milliseconds(imported['alone_cpu'])}"],
        ["memory the import holds (RSS)", mib(imported["memory"])],
        [f"first use of a class: {probe.split('.')[0]}", milliseconds(imported["first_ctor"])
         + f" (then {milliseconds(imported['second_ctor'])})"],
        [f"first call: .{probe.split('.')[1]}", milliseconds(imported["first_call"])
         + f" (then {milliseconds(imported['second_call'])})"],
    ]
    print(render(f"Scale '{args.scale}' (import: minimum of {args.import_runs} fresh interpreters)",
                 ["measure", "value"], rows,
                 "CPU time is the number to compare: the machine may be shared, so wall times vary with "
                 "its load."))
    heaviest = sorted(compiles, key=lambda s: -s[2])[:8]
    print()
    print(render("The slowest files (CPU time, peak memory)", ["file", "CPU", "peak"],
                 [[Path(s[0]).name, seconds(s[2]), f"{s[3]:.0f} MiB"] for s in heaviest]))
    if args.json:
        args.json.write_text(json.dumps({
            "scale": args.scale, "generator": generator_time, "sides": sides, "steps": steps,
            "cpu": cpu, "wall": wall, "jobs": args.jobs, "two_cores": two_cores,
            "module_size": module.stat().st_size if module else None,
            "assembly_size": assembly.stat().st_size if assembly else None, "import": imported}, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
