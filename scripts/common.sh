# Shared by the README's commands: install what is missing, configure and build into build/.
# Sourced, not run.
set -euo pipefail

BREVON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BREVON_BUILD="${BREVON_BUILD:-$BREVON_ROOT/build}"
BREVON_PYTHON=/usr/bin/python3
BREVON_PACKAGES=(cmake make g++ python3 python3-dev python3-pytest python3-pytest-xdist python3-hypothesis libgtest-dev)

brevon_install_packages() {
    local missing=()
    for package in "${BREVON_PACKAGES[@]}"; do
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
    cmake -S "$BREVON_ROOT" -B "$BREVON_BUILD" -DPython3_EXECUTABLE="$BREVON_PYTHON" "$@" >/dev/null
    cmake --build "$BREVON_BUILD" --parallel "$(nproc)" ${BREVON_BUILD_TARGET:+--target "$BREVON_BUILD_TARGET"} |
        { grep --line-buffered -v '\] Built target ' || true; }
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
    printf 'export NETCORE_WRAPPER_NETCORE_DIR_brevon=%q\n' "$BREVON_BUILD/standin/runtime"
    printf 'export NETCORE_WRAPPER_ASSEMBLY_DIR_brevon=%q\n' "$BREVON_BUILD/standin/assemblies"
}
