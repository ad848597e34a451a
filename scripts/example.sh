#!/usr/bin/env bash
# Installs what is missing, builds the modules and runs the example.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
brevon_install_packages
BREVON_BUILD_TARGET=brevon_modules brevon_build
eval "$(brevon_environment)"
exec "$BREVON_PYTHON" "$BREVON_ROOT/examples/hello_brevon.py"
