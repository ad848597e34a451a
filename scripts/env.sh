#!/usr/bin/env bash
# Prints the environment under which Python uses the built modules: eval "$(scripts/env.sh)".
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
brevon_environment
