#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
brevon_install_packages
brevon_build
ctest --test-dir "$BREVON_BUILD" --output-on-failure
eval "$(brevon_environment)"
cd "$BREVON_ROOT"
"$BREVON_PYTHON" -m pytest -q tests "$@"
