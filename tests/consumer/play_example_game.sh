#!/usr/bin/env bash
# The example coach plays a short synchronous game against the practice server: it must
# register, print a line each cycle, have its freeform message accepted, leave with (bye) when
# time is over and end with status 0.
# Arguments: the practice server, the example coach, a scratch folder.
set -euo pipefail
server="$1"
coach="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work"
# shellcheck source-path=SCRIPTDIR source=short_game.sh
source "$(dirname "$0")/short_game.sh"
fail() {
  echo "example game: $*" >&2
  for f in coach.out coach.err server.out; do
    echo "== $f" >&2
    tail -n 20 "$work/$f" >&2 || true
  done
  exit 1
}

start_short_game "$server" "$work"

"$coach" --help >"$work/help.out" || true
[ "$(head -n 1 "$work/help.out")" = "Usage: example_coach [options]" ] ||
  fail "the help does not start with the usage line"

status=0
timeout 60 "$coach" --port "$port" -t Example >"$work/coach.out" 2>"$work/coach.err" || status=$?
[ "$status" -eq 0 ] || fail "the coach ended with status $status"
await_server_end

grep -q '^Example example: \[0, 1\] before_kick_off ' "$work/coach.out" ||
  fail "no line for the first view before kick-off"
grep -q '^Example example: \[[0-9]*, 0\] play_on ' "$work/coach.out" || fail "no line during play"
grep -q 'told the players (score 0 0)' "$work/coach.out" || fail "the score was never told"
grep -q ' recv l (say (freeform "(score 0 0)"))$' "$work/transcript" ||
  fail "the server never received the freeform message"
grep -q ' send l (ok say)$' "$work/transcript" || fail "the freeform message was not accepted"
[ "$(grep ' recv l ' "$work/transcript" | tail -n 1 | sed 's/.* recv l //')" = "(bye)" ] ||
  fail "the coach did not leave with (bye)"
grep -q 'Example coach: finished.' "$work/coach.out" || fail "no finish line"
echo "example game: passed"
