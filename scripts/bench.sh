#!/usr/bin/env bash
# Installs what is missing (pybind11-dev besides the usual), builds the project with the benchmark
# (BREVON_BUILD_BENCH=ON, tests off) into its own folder and runs bench/run.py, which prints the
# tables. Arguments go to run.py, e.g. --skip-build-time. BREVON_BUILD chooses the folder.
#
#   scripts/bench.sh --scale small|3d [...]   the scale benchmark instead (bench/scale.py: a
#                                             synthetic module of that size, built in a folder of
#                                             its own; arguments go to scale.py)
BREVON_BUILD="${BREVON_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/benchmark}"
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
if [ "${1:-}" = "--scale" ]; then
    brevon_install_packages
    exec "$BREVON_PYTHON" "$BREVON_ROOT/bench/scale.py" "$@"
fi
BREVON_PACKAGES+=(pybind11-dev)
brevon_install_packages
brevon_build -DBREVON_BUILD_BENCH=ON -DBREVON_BUILD_TESTS=OFF
eval "$(brevon_environment)"
exec "$BREVON_PYTHON" "$BREVON_ROOT/bench/run.py" --build "$BREVON_BUILD" "$@"
