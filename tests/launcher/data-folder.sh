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
# The project context composes the save settings (their asset named in its description), so the quit at the end
# of the run writes the save there.
save_settings="45b8800e-7972-41a7-bbd6-c51fda96aba3"
grep -q "$save_settings" "$content/resources/ProjectContext.asset.json" ||
  fail "$content/resources/ProjectContext.asset.json does not name the save settings $save_settings"
grep -q '"Player"' "$nested/save.kd" 2>/dev/null || fail "no save written to $nested/save.kd at quit"
echo "the save was written at quit"

# The default folder follows XDG_DATA_HOME.
XDG_DATA_HOME="$work/xdg" "$game" --content "$content" --frames 1 >/dev/null 2>&1 || fail "a run under XDG_DATA_HOME"
[ -d "$work/xdg/robot-game" ] || fail "XDG_DATA_HOME/robot-game was not made"

# A path under a regular file, and a regular file in the folder's place.
: > "$work/plain-file"
sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/plain-file/robot-game: " \
  "$game" --content "$content" --data-dir "$work/plain-file/robot-game" --frames 1 || fail "a path under a file"
sh "$here/expect-exit.sh" 2 "cannot use the data folder $work/plain-file: it exists and is not a folder" \
  "$game" --content "$content" --data-dir "$work/plain-file" --frames 1 || fail "a file in the folder's place"

# A folder without write permission. Root may write everywhere, so as root the game runs as the unprivileged
# user nobody, from copies of the game and the content in a folder that user can read.
shared=$(mktemp -d "${TMPDIR:-/tmp}/data-folder.XXXXXX") || fail "cannot make a temporary folder"
trap 'chmod -R u+w "$shared" 2>/dev/null; rm -rf "$shared"' EXIT
as_user=""
locked_game="$game" locked_content="$content" expect="$here/expect-exit.sh"
if [ "$(id -u)" = 0 ]; then
  command -v setpriv >/dev/null || fail "running as root and setpriv (util-linux) is missing to drop to nobody"
  as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
  cp "$game" "$shared/robot-game" && cp -R "$content" "$shared/content" && cp "$expect" "$shared/expect-exit.sh" ||
    fail "cannot copy the game to $shared"
  chmod -R a+rX "$shared" || fail "cannot open $shared to nobody"
  locked_game="$shared/robot-game" locked_content="$shared/content" expect="$shared/expect-exit.sh"
  $as_user test -w "$shared" && fail "nobody can write to $shared, so the refusal cannot be shown"
fi
locked="$shared/locked"
mkdir "$locked" && chmod 555 "$locked" || fail "cannot make $locked"
$as_user sh "$expect" 2 "cannot use the data folder $locked/robot-game: Permission denied" \
  "$locked_game" --content "$locked_content" --data-dir "$locked/robot-game" --frames 1 ||
  fail "a folder without permission"
$as_user sh "$expect" 2 "cannot use the data folder $locked: Permission denied" \
  "$locked_game" --content "$locked_content" --data-dir "$locked" --frames 1 || fail "an unwritable data folder"
echo "data folder checks passed"
