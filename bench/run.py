"""The benchmark: call overhead, bulk operations, import time, binary size and clean build time of
the generated binding against its references, measured in one run and printed as tables.

    python3 bench/run.py [--build DIR] [--repeat N] [--min-time S] [--clock thread|wall]
                         [--import-runs N] [--skip-build-time]

scripts/bench.sh builds what it needs and runs this."""
import argparse
import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree

import environment  # noqa: E402


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", type=Path, default=environment.default_build(),
                        help="the build folder configured with -DBREVON_BUILD_BENCH=ON")
    parser.add_argument("--repeat", type=int, default=7, help="timed runs per candidate (best counts)")
    parser.add_argument("--min-time", type=float, default=0.2, help="seconds one timed run lasts at least")
    parser.add_argument("--clock", choices=("thread", "wall"), default="thread",
                        help="thread: the benchmark thread's CPU time (default); wall: elapsed time")
    parser.add_argument("--import-runs", type=int, default=7, help="fresh interpreters per module")
    parser.add_argument("--skip-build-time", action="store_true", help="skip the (slow) clean build")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(argv)
    build = args.build.resolve()
    if not list((build / "bench").glob("_brevon_bench.*.so")):
        print(f"{build} has no benchmark modules: configure it with -DBREVON_BUILD_BENCH=ON "
              "(scripts/bench.sh does)", file=sys.stderr)
        return 2
    removed = environment.use_build(build)
    if removed:
        print(f"note: unset for the benchmark: {', '.join(removed)}")

    import build_rows
    import bulk_rows
    import call_rows
    import import_rows
    import timing
    import vector_rows
    from table import format_time, render

    timing.use_clock(args.clock)
    load = ", ".join(f"{value:.1f}" for value in os.getloadavg())
    print(f"Python {sys.version.split()[0]}, build {build}; best of {args.repeat} runs of >= "
          f"{args.min_time} s ({args.clock} clock); load average {load} on {os.cpu_count()} CPUs\n")
    rows, overhead = call_rows.measure(args.repeat, args.min_time)
    print(render("Call overhead (time per operation as timeit sees it; ratio = brevon / reference)",
                 call_rows.HEADERS, rows,
                 "'entry from C': the stand-in entry alone, called in a C loop. 'added vs (a)': what brevon "
                 "adds on top of the entry\nand of timeit's loop "
                 f"({format_time(overhead)} per iteration) against what (a) adds; '—' where that is "
                 "below the noise."))
    print()
    print(render("A 3D struct value (time per operation; ratio = brevon / reference)", vector_rows.HEADERS,
                 vector_rows.measure(args.repeat, args.min_time)))
    print()
    print(render("Bulk operations (time per whole operation)", bulk_rows.HEADERS,
                 bulk_rows.measure(args.repeat, args.min_time)))
    print()
    print(render(f"Import in a fresh interpreter (minimum of {args.import_runs} runs) and binary size",
                 import_rows.HEADERS, import_rows.measure(build, args.import_runs)))
    print()
    if args.skip_build_time:
        print("Clean build: skipped (--skip-build-time)")
    else:
        print(render("Clean build (Release, tests off, in a temporary folder; each step alone, in order)",
                     build_rows.HEADERS, build_rows.measure(environment.ROOT, build)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
