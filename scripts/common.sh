# Shared by the README's commands: install what is missing, configure and build into build/.
# Sourced, not run.
set -euo pipefail

BREVON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BREVON_BUILD="${BREVON_BUILD:-$BREVON_ROOT/build}"
# The CPython 3.11 to build and test for (a debug interpreter, a virtual environment's python); a
# build folder serves one interpreter, so give another one a BREVON_BUILD of its own.
BREVON_PYTHON="${BREVON_PYTHON:-/usr/bin/python3}"
# The build whose stand-in tree the modules run on; the stand-in never includes the interpreter's
# headers, so a build for another interpreter may run on the ordinary build's (as
# brevon_debug_python_tests does).
BREVON_STANDIN_BUILD="${BREVON_STANDIN_BUILD:-$BREVON_BUILD}"
BREVON_PACKAGES=(cmake make g++ python3 python3-dev python3-pytest python3-pytest-xdist python3-hypothesis libgtest-dev)
# The debug interpreter of the test command's second leg, with its headers.
BREVON_DEBUG_PYTHON=/usr/bin/python3.11d
BREVON_DEBUG_PYTHON_PACKAGES=(python3.11-dbg)

# Installs the packages named (default: BREVON_PACKAGES) that are missing.
brevon_install_packages() {
    local missing=() wanted=("$@")
    [ ${#wanted[@]} -gt 0 ] || wanted=("${BREVON_PACKAGES[@]}")
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Configures and builds. Options are passed to CMake's configure step; BREVON_BUILD_TARGET, when
# set, builds that target only (default: everything). The build tool's lines for targets that are
# already up to date are left out, so a build with nothing to do prints nothing.
brevon_build() {
    brevon_check_build_interpreter
    cmake -S "$BREVON_ROOT" -B "$BREVON_BUILD" -DPython3_EXECUTABLE="$BREVON_PYTHON" "$@" >/dev/null
    cmake --build "$BREVON_BUILD" --parallel "$(nproc)" ${BREVON_BUILD_TARGET:+--target "$BREVON_BUILD_TARGET"} |
        { grep --line-buffered -v '^\(\[ *[0-9]*%\] \)\?Built target ' || true; }
}

# A build folder configured for one interpreter is never reconfigured for another: its modules
# would be built for the new one beside those of the old.
brevon_check_build_interpreter() {
    local cache="$BREVON_BUILD/CMakeCache.txt" configured
    [ -f "$cache" ] || return 0
    configured="$(sed -n 's/^Python3_EXECUTABLE:[A-Z]*=//p' "$cache")"
    [ -z "$configured" ] || [ "$configured" = "$BREVON_PYTHON" ] && return 0
    echo "$BREVON_BUILD was configured for $configured, not $BREVON_PYTHON: give BREVON_BUILD another folder" >&2
    return 1
}

# The tests of the binding's own code (conversions, callbacks, protocols, the wrapper base, the
# generic kinds, start-up, the generated scheme) are the debug interpreter's selection.
BREVON_DEBUG_PYTHON_TESTS=(tests/convert tests/protocols tests/wrapper tests/generic tests/startup
    tests/descriptors tests/vacuon tests/fluxet tests/kernix tests/scheme tests/spaces tests/codegen
    tests/reliability tests/test_exports.py)

# The debug interpreter's leg: the modules alone built for python3.11d into build-debug-python/
# (Debug at -O1, so that the assertions of the interpreter's headers are on), run on the stand-in
# of the build in BREVON_BUILD (built already). pytest's arguments follow its selection, or replace
# it after --instead. Fails when the interpreter reported a fault anywhere in the run's output
# (tests/interpreter_faults_plugin.py also fails each test whose children reported one).
brevon_debug_python_tests() {
    local selection=("${BREVON_DEBUG_PYTHON_TESTS[@]}")
    if [ "${1:-}" = --instead ]; then
        shift
        [ $# -eq 0 ] || selection=()
    fi
    (
        BREVON_STANDIN_BUILD="$BREVON_BUILD"
        BREVON_BUILD="$BREVON_ROOT/build-debug-python"
        BREVON_PYTHON="$BREVON_DEBUG_PYTHON"
        BREVON_BUILD_TARGET=brevon_python_modules brevon_build -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O1
        eval "$(brevon_environment)"
        export BREVON_BUILD BREVON_STANDIN_BUILD
        local log="$BREVON_BUILD/pytest.log" status=0
        "$BREVON_PYTHON" -m pytest -q -n auto -p no:cacheprovider "${selection[@]}" "$@" 2>&1 |
            tee "$log" || status=$?
        "$BREVON_PYTHON" "$BREVON_ROOT/tests/interpreter_faults_plugin.py" "$log" || status=1
        return "$status"
    )
}

# The interpreter is not built with the sanitizers, so their runtimes are preloaded; leak reports
# are off because the interpreter keeps its own allocations to the end.
brevon_sanitizer_environment() {
    echo "export LD_PRELOAD='$(gcc -print-file-name=libasan.so) $(gcc -print-file-name=libubsan.so)'"
    echo "export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"
    echo "export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
}

# The environment under which Python finds the built modules and the stand-in platform.
# The values are quoted for the shell, so eval keeps a path with spaces or other special characters.
brevon_environment() {
    printf 'export PYTHONPATH=%q\n' "$BREVON_BUILD${PYTHONPATH:+:$PYTHONPATH}"
    printf 'export NETCORE_WRAPPER_NETCORE_DIR_brevon=%q\n' "$BREVON_STANDIN_BUILD/standin/runtime"
    printf 'export NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=%q\n' "$BREVON_STANDIN_BUILD/standin/assemblies"
}
