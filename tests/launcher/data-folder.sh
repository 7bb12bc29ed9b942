#!/bin/sh
# data-folder.sh GAME CONTENT WORK: the launcher's persistent data folder on a fresh machine.
game="$1"; content="$2"; work="$3"
here=$(dirname "$0")
fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$work"; mkdir -p "$work" || fail "cannot make $work"

# A nested folder that does not exist yet is made (with its parents) and receives the records of the run.
nested="$work/fresh/home/.local/share/robot-game"
sh "$here/expect-exit.sh" 0 "ran 5 frames" "$game" --content "$content" --data-dir "$nested" --frames 5 ||
  fail "a run with a missing data folder"
[ -d "$nested" ] || fail "the data folder $nested was not made"
[ -e "$nested/publisher-kit.jsonl" ] || fail "no kit records in $nested"
# Once the project context composes the save settings (their asset named in its description), the quit at the
# end of the run writes the save there.
if grep -q "45b8800e-7972-41a7-bbd6-c51fda96aba3" "$content/resources/ProjectContext.asset.json"; then
  grep -q '"Player"' "$nested/save.kd" 2>/dev/null || fail "no save written to $nested/save.kd at quit"
  echo "the save was written at quit"
fi

# The default folder follows XDG_DATA_HOME.
XDG_DATA_HOME="$work/xdg" "$game" --content "$content" --frames 1 >/dev/null 2>&1 || fail "a run under XDG_DATA_HOME"
[ -d "$work/xdg/robot-game" ] || fail "XDG_DATA_HOME/robot-game was not made"

# A path under a regular file, and a regular file in the folder's place.
: > "$work/plain-file"
sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/plain-file/robot-game: " \
  "$game" --content "$content" --data-dir "$work/plain-file/robot-game" --frames 1 || fail "a path under a file"
sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/plain-file: it exists and is not a folder" \
  "$game" --content "$content" --data-dir "$work/plain-file" --frames 1 || fail "a file in the folder's place"

# A folder without write permission.
if [ "$(id -u)" = 0 ]; then
  echo "SKIP: running as root, every folder is writable, so the permission refusal cannot be shown"
else
  mkdir -p "$work/locked" && chmod 500 "$work/locked"
  sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/locked/robot-game: Permission denied" \
    "$game" --content "$content" --data-dir "$work/locked/robot-game" --frames 1 || fail "a folder without permission"
  sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/locked: Permission denied" \
    "$game" --content "$content" --data-dir "$work/locked" --frames 1 || fail "an unwritable data folder"
  chmod 700 "$work/locked"
fi
echo "data folder checks passed"
