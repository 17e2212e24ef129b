#!/usr/bin/env bash
# The README's own coach, taken from the README as printed: built with its CMakeLists.txt
# against the installed package and with pkg-config's flags, then played in a short
# synchronous game against the installed practice server. It must greet its players, leave
# with (bye) when time is over and end with status 0 (coach.exitStatus()).
# Arguments: the README, the installation prefix, its library folder, the practice server,
# the C++ compiler, cmake, a scratch folder.
set -euo pipefail
readme="$1"
prefix="$2"
libdir="$3"
server="$4"
cxx="$5"
cmake="$6"
work="$7"
rm -rf "$work"
mkdir -p "$work/src"
# shellcheck source-path=SCRIPTDIR source=short_game.sh
source "$(dirname "$0")/short_game.sh"
fail() {
  echo "readme coach: $*" >&2
  for f in configure.out build.out pkg-config.out coach.out coach.err server.out; do
    if [ -f "$work/$f" ]; then
      echo "== $f" >&2
      tail -n 20 "$work/$f" >&2
    fi
  done
  exit 1
}

# The indented code block that starts with the given line, without its indentation.
extract() {
  awk -v first="    $1" '
    !on && $0 == first { on = 1 }
    on && $0 != "" && substr($0, 1, 4) != "    " { exit }
    on { print substr($0, 5) }
  ' "$readme"
}
extract "// my_coach.cpp: a coach of one's own, complete." >"$work/src/my_coach.cpp"
extract "# CMakeLists.txt for my_coach" >"$work/src/CMakeLists.txt"
grep -q '^int main(' "$work/src/my_coach.cpp" || fail "the README holds no program"
grep -q '^add_executable(my_coach ' "$work/src/CMakeLists.txt" ||
  fail "the README holds no CMakeLists.txt"

"$cmake" -S "$work/src" -B "$work/build" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
  >"$work/configure.out" 2>&1 || fail "configuring the README's project failed"
"$cmake" --build "$work/build" >"$work/build.out" 2>&1 || fail "building with CMake failed"

# The pkg-config command of the README, with this build's compiler.
flags="$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs zanto)" ||
  fail "pkg-config does not know zanto"
# shellcheck disable=SC2086
"$cxx" -std=c++17 "$work/src/my_coach.cpp" $flags -o "$work/my_coach_pc" \
  >"$work/pkg-config.out" 2>&1 || fail "building with pkg-config's flags failed"

start_short_game "$server" "$work"

status=0
timeout 60 "$work/build/my_coach" --port "$port" --team_name Mine >"$work/coach.out" \
  2>"$work/coach.err" || status=$?
[ "$status" -eq 0 ] || fail "the coach ended with status $status"
await_server_end

grep -q '^\[[0-9]*, [0-9]*\] play_on$' "$work/coach.out" || fail "no line for play on"
grep -q ' recv l (say (freeform "(hello)"))$' "$work/transcript" ||
  fail "the server never received the greeting"
grep -q ' send l (ok say)$' "$work/transcript" || fail "the greeting was not accepted"
[ "$(grep ' recv l ' "$work/transcript" | tail -n 1 | sed 's/.* recv l //')" = "(bye)" ] ||
  fail "the coach did not leave with (bye)"
grep -q '^Mine coach: finished\.$' "$work/coach.out" || fail "no finish line"
echo "readme coach: passed"
