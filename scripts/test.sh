#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: once on the ordinary
# build; then the binding's own tests with the modules built for the debug interpreter
# (python3.11d); then again everything on a build with AddressSanitizer and UndefinedBehaviorSanitizer
# (the last build takes most of the time and memory).
#
#   scripts/test.sh [--ordinary | --debug-python] [pytest arguments...]
#
# --ordinary runs the first half only (the ordinary build); --debug-python the debug interpreter's
# leg only (on the ordinary build's stand-in, which it builds first), with the given pytest
# arguments instead of its selection (`scripts/test.sh --debug-python tests` runs the whole suite
# under the debug interpreter). CI runs all three. Other arguments go to pytest, e.g.
# `scripts/test.sh --ordinary tests/quorvel -k mesh`.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
legs=all
case "${1:-}" in
    --ordinary) legs=ordinary; shift ;;
    --debug-python) legs=debug-python; shift ;;
esac
brevon_install_packages
[ "$legs" = ordinary ] || brevon_install_packages "${BREVON_DEBUG_PYTHON_PACKAGES[@]}"
cd "$BREVON_ROOT"

if [ "$legs" = debug-python ]; then
    brevon_build
    brevon_debug_python_tests --instead "$@"
    exit 0
fi

brevon_build
ctest --test-dir "$BREVON_BUILD" --output-on-failure
(eval "$(brevon_environment)"; "$BREVON_PYTHON" -m pytest -q -n auto tests "$@")
[ "$legs" = ordinary ] && exit 0

brevon_debug_python_tests "$@"

BREVON_BUILD="$BREVON_ROOT/build-sanitize"
BREVON_STANDIN_BUILD="$BREVON_BUILD"
brevon_build -DBREVON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$BREVON_BUILD" --output-on-failure
(eval "$(brevon_environment)"; eval "$(brevon_sanitizer_environment)"; export BREVON_BUILD
 "$BREVON_PYTHON" -m pytest -q -n auto -p no:cacheprovider tests "$@")
