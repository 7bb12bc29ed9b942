#!/bin/sh
# check-layers-cases.sh CHECK: the layer check over small made-up trees, one case per finding it must make,
# and a clean tree it must pass.
check="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# tree NAME CMAKE_LINES: a repository root with game/CMakeLists.txt holding CMAKE_LINES and the folders
# game/low, game/high.
tree() {
  mkdir -p "$work/$1/game/low" "$work/$1/game/high"
  printf '%s\n' "$2" >"$work/$1/game/CMakeLists.txt"
  printf '#pragma once\n' >"$work/$1/game/low/Low.h"
  printf '#pragma once\n#include "game/low/Low.h"\n#include "engine/core/Log.h"\n' >"$work/$1/game/high/High.h"
}

# expect NAME RC TEXT: the check over tree NAME exits RC and, unless TEXT is empty, prints TEXT.
expect() {
  out=$(bash "$check" "$work/$1" 2>&1); rc=$?
  if [ "$rc" -ne "$2" ]; then
    echo "$1: expected exit $2, got $rc: $out"; failures=$((failures + 1)); return
  fi
  if [ -n "$3" ] && ! printf '%s\n' "$out" | grep -qF "$3"; then
    echo "$1: expected \"$3\" in: $out"; failures=$((failures + 1))
  fi
}

tree clean 'robot_game_subsystem(low DEPENDS Engine::core)
robot_game_subsystem(high
  DEPENDS Game::low Engine::core)  # a comment with robot_game_subsystem(x DEPENDS Game::high)'
expect clean 0 ""

tree upward 'robot_game_subsystem(low DEPENDS Engine::core)
robot_game_subsystem(high DEPENDS Game::low Engine::core)'
printf '#include "game/high/High.h"\n' >"$work/upward/game/low/Low.cpp"
expect upward 1 "game/low/Low.cpp:1: includes game/high/High.h, but the low subsystem does not list Game::high"

tree unlisted_engine 'robot_game_subsystem(low DEPENDS Engine::core)
robot_game_subsystem(high DEPENDS Game::low)'
expect unlisted_engine 1 "game/high/High.h:3: includes engine/core/Log.h, but the high subsystem does not list Engine::core"

tree private_counts 'robot_game_subsystem(low DEPENDS Engine::core)
robot_game_subsystem(high PRIVATE_DEPENDS Game::low Engine::core)'
expect private_counts 0 ""

tree whole_game 'robot_game_subsystem(low DEPENDS Engine::core)
robot_game_subsystem(high DEPENDS Game::low Engine::core)'
printf '#include "game/GameTypes.h"\n' >"$work/whole_game/game/low/Low.cpp"
expect whole_game 1 "game/low/Low.cpp:1: includes game/GameTypes.h, a header of the whole game"

tree cycle 'robot_game_subsystem(low DEPENDS Game::high Engine::core)
robot_game_subsystem(high DEPENDS Game::low Engine::core)'
expect cycle 1 "game subsystems form a cycle"

[ "$failures" -eq 0 ]
