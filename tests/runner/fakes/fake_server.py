#!/usr/bin/python3
"""A stand-in for a real simulator server in the runner's tests: teams and a coach say who
they are over UDP, the first team takes the left side, and the game log it writes holds a
score made from the seed, plus the coached team's bonus. Options make it fail in the ways a
real server or team can."""

import argparse
import gzip
import json
import os
import socket
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("--port", type=int, required=True)
parser.add_argument("--log_dir", required=True)
parser.add_argument("--seed", type=int, default=1)
parser.add_argument("--format", choices=("text", "json", "gzip", "name"), default="text")
parser.add_argument("--hang", action="store_true", help="never end")
parser.add_argument("--exit", type=int, default=0, help="exit status after the game")
parser.add_argument("--fail_seed", type=int, help="end with status 1 for this seed")
parser.add_argument("--fail_once", help="folder of markers: fail the first try of each game "
                    "of --fail_once_seed")
parser.add_argument("--fail_once_seed", type=int)
parser.add_argument("--unfinished", action="store_true", help="stop before time_over")
args = parser.parse_args()

server = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
server.bind(("", args.port))
server.settimeout(0.1)
teams = []
bonus = {}
peers = []
began = time.monotonic()
# Everyone has said hello, or ten seconds passed: the game is played at once.
while time.monotonic() - began < 10.0 and not (len(teams) == 2 and bonus):
    try:
        data, peer = server.recvfrom(1024)
    except socket.timeout:
        continue
    words = data.decode().strip("()").split()
    peers.append(peer)
    if words[0] == "init" and words[1] not in teams:
        teams.append(words[1])
    elif words[0] == "coach":
        bonus[words[1]] = int(words[2])
if args.hang:
    time.sleep(3600)
names = (teams + ["null", "null"])[:2]
score = [args.seed % 3 + bonus.get(names[0], 0), (args.seed // 3) % 3 + bonus.get(names[1], 0)]
mode = "play_on" if args.unfinished else "time_over"
os.makedirs(args.log_dir, exist_ok=True)
name = os.path.join(args.log_dir, f"20261217120000-{names[0]}_{score[0]}-vs-{names[1]}_{score[1]}")
if args.format == "json":
    with open(name + ".rcg", "w") as log:
        json.dump([{"version": "19.0.0"}, {"playmode": {"time": 6000, "mode": mode}},
                   {"team": {"time": 6000, "l": {"name": names[0], "score": score[0]},
                             "r": {"name": names[1], "score": score[1]}}}], log)
elif args.format == "name":
    with open(name + ".rcg", "w") as log:
        log.write("ULG6\n")
else:
    text = (f"ULG6\n(team 1 {names[0]} {names[1]} 0 0)\n(playmode 6000 {mode})\n"
            f"(team 6000 {names[0]} {names[1]} {score[0]} {score[1]})\n")
    if args.format == "gzip":
        with gzip.open(name + ".rcg.gz", "wt") as log:
            log.write(text)
    else:
        with open(name + ".rcg", "w") as log:
            log.write(text)
for peer in set(peers):
    server.sendto(b"(bye)", peer)
if args.fail_seed == args.seed:
    print("fake_server: told to fail this seed")
    sys.exit(1)
if args.fail_once and args.fail_once_seed == args.seed:
    marker = os.path.join(args.fail_once, f"{args.seed}-{'-'.join(names)}-{sum(bonus.values())}")
    if not os.path.exists(marker):
        open(marker, "w").close()
        print("fake_server: failing the first try")
        sys.exit(1)
sys.exit(args.exit)
