#!/bin/sh
# expect-exit.sh CODE PATTERN PROGRAM ARGS...: passes when PROGRAM exits with CODE and prints PATTERN.
code="$1"; pattern="$2"; shift 2
out=$("$@" 2>&1); rc=$?
printf '%s\n' "$out"
[ "$rc" -eq "$code" ] || { echo "expected exit $code, got $rc"; exit 1; }
printf '%s\n' "$out" | grep -q -e "$pattern" || { echo "expected output matching: $pattern"; exit 1; }
