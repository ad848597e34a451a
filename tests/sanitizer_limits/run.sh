#!/usr/bin/env bash
# Builds forced_unwind_stale_stack.cpp as the sanitizer build does (ASan and UBSan, -O0) against
# ends_thread.c built without the sanitizer, then runs each shape RUNS times (default 20) and
# counts the reports. Usage: tests/sanitizer_limits/run.sh [RUNS]
# Expected: "short" ends with the CHECK failure, "wide" with the stack-buffer-overflow in
# __interceptor_sigaltstack, every run; "guarded" ends cleanly every run.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
runs="${1:-20}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

gcc -O2 -fPIC -shared -o "$work/libends_thread.so" "$here/ends_thread.c"
g++ -std=c++20 -g -O0 -fsanitize=address,undefined -fno-omit-frame-pointer -pthread \
    -o "$work/forced_unwind_stale_stack" "$here/forced_unwind_stale_stack.cpp" \
    -L"$work" -lends_thread -Wl,-rpath,"$work"

for shape in short wide guarded; do
    overflow=0 check=0 clean=0 other=0
    for _ in $(seq "$runs"); do
        output="$("$work/forced_unwind_stale_stack" "$shape" 2>&1 || true)"
        if grep -q "stack-buffer-overflow" <<<"$output" && grep -q "in __interceptor_sigaltstack" <<<"$output"; then
            overflow=$((overflow + 1))
        elif grep -q "CHECK failed: asan_thread.cpp:[0-9]* \"((ptr\[0\] == kCurrentStackFrameMagic))" <<<"$output"; then
            check=$((check + 1))
        elif [ "$output" = "the thread ended cleanly" ]; then
            clean=$((clean + 1))
        else
            other=$((other + 1))
            last="$output"
        fi
    done
    echo "$shape: $runs runs: $overflow stack-buffer-overflow in __interceptor_sigaltstack," \
         "$check CHECK kCurrentStackFrameMagic, $clean clean, $other other"
done
[ -z "${last:-}" ] || printf 'last other output:\n%s\n' "$last"
