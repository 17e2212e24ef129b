#!/usr/bin/env bash
# The match runner's overhead: whole-length practice games (substitute_tired off against on,
# tiring players) played through `zanto_ab --jobs 2` against the same games started directly
# two at a time (bench/runner_direct_games.py), timed in turn by farm-bench. The ratio A/B of
# wall times is the inverse of the ratio of games per hour; the runner's fixed cost (starting
# Python, the statistics and the report's plots) is timed on its own at the end.
# Usage: bench/runner_overhead.sh [BIN_DIR (default build/bin)] [BLOCKS (default 10)] [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "${1:-$root/build/bin}" && pwd)"
blocks="${2:-10}"
runs="${3:-3}"
work="$(mktemp -d /tmp/zanto_ab_bench.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cat >"$work/plan.toml" <<PLAN
games = $blocks
[server]
kind = "practice"
options = "--players_tire on"
[variants.off]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired off"
[variants.on]
coach = "tarvo_coach --host {host} --port {coach_port} --team_name {team} --substitute_tired on"
PLAN
echo "== $((blocks * 4)) games: A = zanto_ab --jobs 2, B = the same games started directly"
farm-bench -n "$runs" --warmup 0 --timeout 3600 \
  --vs "sh -c 'rm -rf $work/direct && exec /usr/bin/python3 $root/bench/runner_direct_games.py $bin $blocks $work/direct'" \
  -- sh -c "rm -rf $work/out && exec $bin/zanto_ab $work/plan.toml --jobs 2 --quiet --out $work/out >/dev/null"
echo "== the runner's fixed cost: the same plan again, every game already played"
farm-bench -n 3 --warmup 1 -- sh -c "exec $bin/zanto_ab $work/plan.toml --quiet --out $work/out >/dev/null"
