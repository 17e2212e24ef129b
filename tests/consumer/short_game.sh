# shellcheck shell=bash
# Sourced by the consumer tests that play one coach through a short synchronous game against
# the practice server. The sourcing script defines fail(), which reports and exits.

server_pid=""
stop_server() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
}
trap stop_server EXIT

# Starts the server in the background for 2 x 30 cycles after 10 steps before kick-off, with
# its output in WORK/server.out and its transcript in WORK/transcript, and sets server_pid and
# the port it listens on.
# Arguments: the practice server, the scratch folder.
start_short_game() {
  local server="$1" work="$2"
  # The output file exists before the wait below first reads it: the background job opens it
  # only when it gets to run.
  : >"$work/server.out"
  "$server" --port 0 --synch --param half_time=3 --param kick_off_wait=10 --connect_wait 30 \
    --transcript "$work/transcript" >"$work/server.out" 2>&1 &
  server_pid=$!
  port=""
  for _ in $(seq 100); do
    port="$(sed -n 's/.*listening on port \([0-9]*\).*/\1/p' "$work/server.out")"
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || fail "the practice server did not start"
}

# Waits for the server to end the game on its own.
await_server_end() {
  local status=0
  wait "$server_pid" || status=$?
  server_pid=""
  [ "$status" -eq 0 ] || fail "the server ended with status $status"
}
