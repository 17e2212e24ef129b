#!/usr/bin/env bash
# outside_paths.sh on one line at a time: the places it must name and the texts it must let be.
# Argument: the check.
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# named TEXT PLACE: the check fails on TEXT and names PLACE.
named() {
  printf 'intro\n%s\n' "$1" >"$work/text.md"
  if bash "$check" "$work/text.md" >"$work/out" 2>&1 ||
    ! grep -qxF "$work/text.md:2: $2 lies outside the project" "$work/out"; then
    echo "FAILED: '$1' should name $2; got:" >&2
    sed 's/^/  /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}
# let_be TEXT: the check passes TEXT.
let_be() {
  printf '%s\n' "$1" >"$work/text.md"
  if ! bash "$check" "$work/text.md" >"$work/out" 2>&1; then
    echo "FAILED: '$1' names no place outside the project; got:" >&2
    sed 's/^/  /' "$work/out" >&2
    failures=$((failures + 1))
  fi
}

named 'to `(done)`. `../shared/tools/rtt/` measures it' '../shared/tools/rtt/'
named 'run tools/../../rtt there' 'tools/../../rtt'
named 'the recordings in /work/shared/fixtures/ are' '/work/shared/fixtures/'
named 'see (/home/me/notes.txt)' '/home/me/notes.txt'
named '    cmake -DCMAKE_PREFIX_PATH=/opt/zanto' '/opt/zanto'
named 'build with `~/src/rtt/build.sh`' '~/src/rtt/build.sh'
named 'as ~alice/tools has it' '~alice/tools'
named 'the manual at https://example.org/coach.' 'https://example.org/coach.'

let_be '    cmake --install build --prefix "$HOME/zanto"'
let_be '  `PKG_CONFIG_PATH=$HOME/zanto/lib/pkgconfig`. It requires zlib'
let_be 'build/bin/tarvo_coach --team_graphic_file team/logo.xpm -o build/demo/replay.html'
let_be '    some_program 2>/dev/null; ls /usr/include/boost /tmp/x'
let_be 'within 10% in 93.2% of 131648 player-steps, 1/2 of the time, and/or (see_global ...)'

[ "$failures" -eq 0 ] || exit 1
echo "outside_paths: all cases passed"
