#!/bin/sh
# fresh-run.sh DATADIR PATTERN... -- PROGRAM ARGS...: runs PROGRAM on an empty persistent-data folder and
# passes when it exits 0 and prints every PATTERN.
data="$1"; shift
patterns=""
while [ "$1" != "--" ]; do patterns="$patterns
$1"; shift; done
shift
rm -rf "$data"
out=$("$@" --data-dir "$data" 2>&1); rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || { echo "expected exit 0, got $rc"; exit 1; }
printf '%s\n' "$patterns" | while IFS= read -r pattern; do
  [ -z "$pattern" ] && continue
  printf '%s\n' "$out" | grep -q -F -e "$pattern" || { echo "expected output containing: $pattern"; exit 1; }
done
