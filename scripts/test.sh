#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite: once on the ordinary
# build, then again on a build with AddressSanitizer and UndefinedBehaviorSanitizer (the second build
# takes most of the time and memory).
#
#   scripts/test.sh [--ordinary] [pytest arguments...]
#
# --ordinary runs the first half only (the ordinary build); CI always runs both. Other arguments go
# to pytest, e.g. `scripts/test.sh --ordinary tests/quorvel -k mesh`.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ordinary_only=false
if [ "${1:-}" = --ordinary ]; then
    ordinary_only=true
    shift
fi
brevon_install_packages
cd "$BREVON_ROOT"

brevon_build
ctest --test-dir "$BREVON_BUILD" --output-on-failure
(eval "$(brevon_environment)"; "$BREVON_PYTHON" -m pytest -q -n auto tests "$@")
"$ordinary_only" && exit 0

BREVON_BUILD="$BREVON_ROOT/build-sanitize"
brevon_build -DBREVON_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir "$BREVON_BUILD" --output-on-failure
(eval "$(brevon_environment)"; eval "$(brevon_sanitizer_environment)"; export BREVON_BUILD
 "$BREVON_PYTHON" -m pytest -q -n auto -p no:cacheprovider tests "$@")
