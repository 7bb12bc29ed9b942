#!/usr/bin/env bash
# Soak run: builds robot-game with the address and undefined-behaviour sanitizers (the `asan` preset) and lets
# the automated player play many attempts in one process, on a fresh profile in a temporary data folder.
# Not run by CI. Reports:
#   - attempts won and lost (from the one line the automated player prints per attempt)
#   - sanitizer reports (AddressSanitizer, UndefinedBehaviourSanitizer) and leaks (LeakSanitizer at exit)
#   - resident memory (VmRSS) when attempts 1, 10, 100 and 1000 (or the last asked for) have ended
#   - the slowest frame (robot-game's closing line) and the error lines the game logged
# The logs stay in the output folder (build/soak/<time> by default; nothing there goes into git).
#
#   bench/soak/soak.sh [--attempts N] [--out DIR] [--skip-build] [--nice] [--jobs J] [-- robot-game flags]
set -euo pipefail

usage() {
    sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
}

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
attempts=1000
out=""
build=1
nicely=()
jobs=6
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --attempts)
            [ $# -ge 2 ] || { echo "soak: --attempts needs a number" >&2; exit 2; }
            attempts="$2"; shift 2 ;;
        --out)
            [ $# -ge 2 ] || { echo "soak: --out needs a folder" >&2; exit 2; }
            out="$2"; shift 2 ;;
        --jobs)
            [ $# -ge 2 ] || { echo "soak: --jobs needs a number" >&2; exit 2; }
            jobs="$2"; shift 2 ;;
        --skip-build) build=0; shift ;;
        --nice) nicely=(nice -n 10); shift ;;
        -h|--help) usage; exit 0 ;;
        --) shift; extra=("$@"); break ;;
        *) echo "soak: unknown flag $1" >&2; usage >&2; exit 2 ;;
    esac
done
case "$attempts" in
    ''|*[!0-9]*|0) echo "soak: --attempts expects a whole number above 0, got '$attempts'" >&2; exit 2 ;;
esac
case "$jobs" in
    ''|*[!0-9]*|0) echo "soak: --jobs expects a whole number above 0, got '$jobs'" >&2; exit 2 ;;
esac

ulimit -c 0
cd "$root"
if [ "$build" = 1 ]; then
    "${nicely[@]}" cmake --preset asan >/dev/null
    "${nicely[@]}" cmake --build --preset asan -j "$jobs" --target robot-game
fi
game="$root/build/asan/launcher/robot-game"
[ -x "$game" ] || { echo "soak: no $game (build the asan preset, or drop --skip-build)" >&2; exit 2; }

[ -n "$out" ] || out="$root/build/soak/$(date -u +%Y%m%dT%H%M%SZ)"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
data="$(mktemp -d "${TMPDIR:-/tmp}/robot-game-soak.XXXXXX")"
trap 'rm -rf "$data"' EXIT
stdout="$out/robot-game.out"
stderr="$out/robot-game.err"
rss="$out/rss.txt"
: >"$rss"

# Sanitizers: every report is kept (log to stderr), leaks are checked at exit. UndefinedBehaviourSanitizer
# stops at its first report (the preset builds it without recovery); AddressSanitizer always stops.
# verify_asan_link_order=0 lets stdbuf's preload sit before the sanitizer runtime: the attempt lines are written
# a line at a time, so memory is sampled when each attempt ends and not when a buffer fills.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:print_summary=1:detect_stack_use_after_return=1:verify_asan_link_order=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:print_summary=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}"

# Frames are capped far beyond what the attempts need, so a player that stops playing still ends the run.
frames=$((attempts * 40000))
started=$(date +%s)
echo "soak: $attempts attempts, logs in $out"
"${nicely[@]}" stdbuf -oL "$game" --autoplay --levels "$attempts" --frames "$frames" --data-dir "$data" "${extra[@]}" \
    >"$stdout" 2>"$stderr" &
pid=$!

attempt_pattern='attempt [0-9]+: level [0-9]+, [A-Za-z]+, (won|lost),'
milestones=(1 10 100 1000)
[ "$attempts" -lt 1000 ] && milestones+=("$attempts")
sampled=" "
while kill -0 "$pid" 2>/dev/null; do
    done_count=$(grep -cE "$attempt_pattern" "$stdout" 2>/dev/null || true)
    for m in "${milestones[@]}"; do
        if [ "$m" -le "$attempts" ] && [ "$done_count" -ge "$m" ] && [[ "$sampled" != *" $m "* ]]; then
            vm=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
            [ -n "$vm" ] && echo "$m $vm" >>"$rss"
            sampled="$sampled$m "
        fi
    done
    sleep 0.2
done
status=0
wait "$pid" || status=$?
elapsed=$(( $(date +%s) - started ))

count() { grep -cE "$1" "$2" 2>/dev/null || true; }
won=$(count "attempt [0-9]+: level [0-9]+, [A-Za-z]+, won," "$stdout")
lost=$(count "attempt [0-9]+: level [0-9]+, [A-Za-z]+, lost," "$stdout")
asan=$(count "ERROR: AddressSanitizer" "$stderr")
ubsan=$(count "runtime error:" "$stderr")
leaks=$(count "ERROR: LeakSanitizer" "$stderr")
leak_summary=$(grep -E "SUMMARY: AddressSanitizer: [0-9]+ byte" "$stderr" | tail -1 || true)
errors=$(count "^error: " "$stderr")
slowest=$(grep -oE "slowest frame [0-9]+: [0-9.]+ ms" "$stdout" | tail -1 || true)
last=$(grep -E "$attempt_pattern" "$stdout" | tail -1 || true)

{
    echo "soak report ($(date -u +%Y-%m-%dT%H:%MZ), asan preset, $elapsed s)"
    echo "  robot-game exit status: $status"
    if [ "$status" != 0 ]; then
        why=$(grep -m1 "^robot-game: " "$stderr" || true)
        [ -n "$why" ] && echo "    ($why)"
    fi
    echo "  attempts: $((won + lost)) of $attempts ended: $won won, $lost lost"
    [ -n "$last" ] && echo "  last attempt: ${last#*attempt }"
    echo "  sanitizer reports: $asan from AddressSanitizer, $ubsan from UndefinedBehaviourSanitizer"
    echo "  leaks: $leaks LeakSanitizer report(s)${leak_summary:+ ($leak_summary)}"
    echo "  error lines logged by the game: $errors"
    echo "  resident memory (VmRSS) after attempt:"
    if [ -s "$rss" ]; then
        while read -r m vm; do
            echo "    $m: $vm kB"
        done <"$rss"
    else
        echo "    (no attempt ended while the process ran)"
    fi
    echo "  ${slowest:-slowest frame: not printed (the run did not reach its closing line)}"
    echo "  logs: $stdout, $stderr"
} | tee "$out/soak-report.txt"

[ "$status" = 0 ] && [ "$asan" = 0 ] && [ "$ubsan" = 0 ] && [ "$leaks" = 0 ]
