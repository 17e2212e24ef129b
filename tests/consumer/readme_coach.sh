#!/usr/bin/env bash
# The README's own coach, taken from the README as printed and built against the installation
# both ways the README gives, with its CMakeLists.txt (find_package) and with pkg-config's
# flags, by each compiler named: every build must link and run. The first one then plays a
# short synchronous game against the installed practice server: it must greet its players,
# leave with (bye) when time is over and end with status 0 (coach.exitStatus()).
# Arguments: the README, the installation prefix, its library folder, the practice server,
# cmake, a scratch folder, then the C++ compilers.
set -euo pipefail
readme="$1"
prefix="$2"
libdir="$3"
server="$4"
cmake="$5"
work="$6"
shift 6
compilers=("$@")
rm -rf "$work"
mkdir -p "$work/src"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=short_game.sh
source "$here/short_game.sh"
# shellcheck source-path=SCRIPTDIR source=readme_block.sh
source "$here/readme_block.sh"
fail() {
  echo "readme coach: $*" >&2
  for f in "${outputs[@]}" coach.out coach.err server.out; do
    if [ -f "$work/$f" ]; then
      echo "== $f" >&2
      tail -n 20 "$work/$f" >&2
    fi
  done
  exit 1
}
outputs=()

readme_block "$readme" "// my_coach.cpp: a coach of one's own, complete." >"$work/src/my_coach.cpp"
readme_block "$readme" "# CMakeLists.txt for my_coach" >"$work/src/CMakeLists.txt"
grep -q '^int main(' "$work/src/my_coach.cpp" || fail "the README holds no program"
grep -q '^add_executable(my_coach ' "$work/src/CMakeLists.txt" ||
  fail "the README holds no CMakeLists.txt"

built=()
for cxx in "${compilers[@]}"; do
  name="$(basename "$cxx")"
  outputs=("$name.configure.out" "$name.build.out" "$name.pkg-config.out")
  "$cmake" -S "$work/src" -B "$work/build-$name" -DCMAKE_CXX_COMPILER="$cxx" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON \
    >"$work/$name.configure.out" 2>&1 || fail "configuring the README's project with $name failed"
  "$cmake" --build "$work/build-$name" >"$work/$name.build.out" 2>&1 ||
    fail "building with CMake and $name failed"
  built+=("$work/build-$name/my_coach")

  # The pkg-config command of the README, with this compiler.
  flags="$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs zanto)" ||
    fail "pkg-config does not know zanto"
  # shellcheck disable=SC2086
  "$cxx" -std=c++17 "$work/src/my_coach.cpp" $flags -o "$work/my_coach_pc_$name" \
    >"$work/$name.pkg-config.out" 2>&1 || fail "building with pkg-config's flags and $name failed"
  built+=("$work/my_coach_pc_$name")
done
outputs=()
for program in "${built[@]}"; do
  "$program" --help >"$work/help.out" 2>&1 || true
  grep -q -- '--team_name' "$work/help.out" || fail "$program does not run: $(head -n 3 "$work/help.out")"
done

start_short_game "$server" "$work"

status=0
timeout 60 "${built[0]}" --port "$port" --team_name Mine >"$work/coach.out" \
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
