#!/usr/bin/env bash
# The README's player that decodes a compact message, taken from the README as printed and
# built against the installed header alone (no other include folder, nothing linked): it must
# print what the README says it prints. The installed Python decoder must read the same message.
# Arguments: the README, the installation prefix, a scratch folder, then the C++ compilers.
set -euo pipefail
readme="$1"
prefix="$2"
work="$3"
shift 3
rm -rf "$work"
mkdir -p "$work"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=readme_block.sh
source "$here/readme_block.sh"
fail() {
  echo "readme tell: $*" >&2
  exit 1
}

message="<1T290130iD10BP"
expected="opponent 9 is of type 0
opponent 3 is of type 17
their line stands at x = -23"
grep -qF "    $message" "$readme" || fail "the README's example message is not $message"
readme_block "$readme" "#include <zanto/tell/tell_decoder.h>" >"$work/player.cpp"
grep -q '^void hear(' "$work/player.cpp" || fail "the README holds no decoding player"
printf 'int main() {\n  hear("%s");\n  hear("(player_types (1 0))");\n}\n' "$message" >>"$work/player.cpp"
for cxx in "$@"; do
  "$cxx" -std=c++17 -Wall -Wextra -Werror -I"$prefix/include" "$work/player.cpp" -o "$work/player" ||
    fail "$cxx cannot build the README's player against the installed header"
  out="$("$work/player" 2>"$work/player.err")"
  [ "$out" = "$expected" ] || fail "$cxx: the player printed [$out]"
  grep -q "^not for us: " "$work/player.err" || fail "$cxx: another coach's text was not refused"
done

python_out="$(python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import tell_decoder
message = tell_decoder.decode(sys.argv[2])
print([(e.unum, e.type) for e in message.items[0].entries], message.items[1].x)
' "$prefix/share/zanto" "$message")" || fail "the installed Python decoder cannot read $message"
[ "$python_out" = "[(9, 0), (3, 17)] -23" ] || fail "the Python decoder read [$python_out]"
echo "readme tell: the README's player and the Python decoder read $message"
