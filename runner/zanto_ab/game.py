"""Plays one game: picks free ports, starts the server, the teams and the coach in order,
waits for the end (or a stall), stops what is left and reads the score.

Runs wherever the game runs (here, or on a Dask worker), so it takes and returns plain
dictionaries and imports nothing from the driver."""

import os
import shlex
import shutil
import signal
import socket
import subprocess
import sys
import threading
import time

from . import outcome as outcomes

POLL = 0.02
LISTEN_WAIT = 15.0      # seconds for the server to open its port
CONNECT_WAIT = 20.0     # seconds for a team's first socket
SETTLE = 0.3            # after a team's first socket, before the next team starts
LEAVE_WAIT = 5.0        # after the server ended, for the others to end by themselves
TERM_WAIT = 2.0         # after SIGTERM, before SIGKILL
NOT_STARTED = (126, 127)  # the shell's "cannot execute" and "not found"

# Set when the run is interrupted: every game of this process stops at once.
ABORT = threading.Event()

_ports_lock = threading.Lock()
_recent_ports = []


def free_ports(count):
    """Ports no UDP socket holds now, none handed out lately by this process (the games that
    run side by side in it each get their own)."""
    ports = []
    with _ports_lock:
        while len(ports) < count:
            with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
                probe.bind(("", 0))
                port = probe.getsockname()[1]
            if port in ports or port in _recent_ports:
                continue
            ports.append(port)
        _recent_ports.extend(ports)
        del _recent_ports[:-200]
    return ports


def _udp_inodes():
    inodes = {}
    for table in ("/proc/net/udp", "/proc/net/udp6"):
        try:
            with open(table) as file:
                next(file)
                for line in file:
                    fields = line.split()
                    port = int(fields[1].rsplit(":", 1)[1], 16)
                    inodes[fields[9]] = port
        except OSError:
            continue
    return inodes


def udp_port_bound(port):
    return port in _udp_inodes().values()


def group_has_udp_socket(group):
    """Whether any process of the group (a team's start script and all it started) holds
    a UDP socket: its first player is connecting."""
    inodes = _udp_inodes()
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as file:
                stat = file.read()
            if int(stat.rsplit(")", 1)[1].split()[2]) != group:
                continue
            for fd in os.listdir(f"/proc/{pid}/fd"):
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
                if target.startswith("socket:[") and target[8:-1] in inodes:
                    return True
        except (OSError, IndexError, ValueError):
            continue
    return False


# Python before 3.11 has no process_group argument.
_OWN_GROUP = ({"process_group": 0} if sys.version_info >= (3, 11)
              else {"preexec_fn": os.setpgrp})


class Process:
    """One program of the game, in a process group of its own so that whatever it starts is
    stopped with it. Not a session: the kernel schedules each session as a group of its own,
    which on a busy machine slows the server's and the coach's step-by-step exchange."""

    def __init__(self, name, argv, log_path, env):
        self.name = name
        self.log_path = log_path
        self.stopped = False
        self.started = time.monotonic()
        with open(log_path, "wb") as log:
            self.popen = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log,
                                          stderr=subprocess.STDOUT, env=env,
                                          **_OWN_GROUP)

    def status(self):
        return self.popen.poll()

    def signal_group(self, number):
        try:
            os.killpg(self.popen.pid, number)
        except (ProcessLookupError, PermissionError):
            pass

    def last_line(self):
        try:
            with open(self.log_path, errors="replace") as log:
                lines = [line.strip() for line in log.read().splitlines() if line.strip()]
            return lines[-1] if lines else ""
        except OSError:
            return ""


class GameFailed(Exception):
    def __init__(self, reason, fatal=False, interrupted=False):
        super().__init__(reason)
        self.fatal = fatal
        self.interrupted = interrupted


def _fill(command, values):
    quoted = {key: shlex.quote(str(value)) for key, value in values.items()}
    return command.format(**quoted)


def _not_started(process):
    status = process.status()
    what = "was not found" if status == 127 else "could not be run"
    line = process.last_line()
    return GameFailed(f"the {process.name} command {what} (exit status {status})" +
                      (f": {line}" if line else ""), fatal=True)


class Game:
    def __init__(self, setup):
        self.setup = setup
        self.processes = []
        self.env = dict(os.environ)
        if setup.get("bin_dir"):
            self.env["PATH"] = setup["bin_dir"] + os.pathsep + self.env.get("PATH", "")

    def start(self, name, argv):
        try:
            process = Process(name, argv, os.path.join(self.setup["log_dir"], name + ".log"),
                              self.env)
        except OSError as error:
            raise GameFailed(f"the {name} command did not start: {error.strerror}: {argv[0]}",
                             fatal=True)
        self.processes.append(process)
        return process

    def start_shell(self, name, command, values):
        return self.start(name, ["/bin/sh", "-c", _fill(command, values)])

    def watch(self, deadline, until, what):
        """Waits until until() holds; fails when a program ended badly or time ran out."""
        while not until():
            if ABORT.is_set():
                raise GameFailed("interrupted", interrupted=True)
            for process in self.processes:
                status = process.status()
                if status in NOT_STARTED:
                    raise _not_started(process)
                if status is not None and status != 0:
                    line = process.last_line()
                    raise GameFailed(f"the {process.name} exited with status {status} "
                                     f"{what}" + (f": {line}" if line else ""))
            if time.monotonic() >= deadline:
                return False
            time.sleep(POLL)
        return True

    def server_argv(self, values):
        setup = self.setup
        if setup["kind"] != "practice":
            return ["/bin/sh", "-c", _fill(setup["server"], values)]
        program = setup.get("practice_server") or shutil.which("practice_server",
                                                               path=self.env["PATH"])
        if not program:
            raise GameFailed("practice_server was not found (put it on PATH)", fatal=True)
        options = setup["options"]
        options = shlex.split(options) if isinstance(options, str) else list(options)
        options = [option.format(**{k: str(v) for k, v in values.items()}) for option in options]
        return [program, "--port", str(values["coach_port"]), "--synch", "--seed",
                str(values["seed"]), "--side", setup["side"], "--opponent",
                setup["opponent_team"], "--result",
                os.path.join(setup["log_dir"], "result.json")] + options

    def run(self):
        setup = self.setup
        practice = setup["kind"] == "practice"
        if practice:
            port = coach_port = trainer_port = free_ports(1)[0]
        else:
            port, coach_port, trainer_port = free_ports(3)
        common = {"host": setup["host"], "port": port, "coach_port": coach_port,
                  "trainer_port": trainer_port, "seed": setup["seed"],
                  "log_dir": setup["log_dir"]}
        ours = dict(common, team=setup["ours_team"])
        theirs = dict(common, team=setup["opponent_team"])

        started = time.monotonic()
        deadline = started + setup["timeout"]
        server = self.start("server", self.server_argv(common))
        listen_port = coach_port if practice else port
        if not self.watch(min(deadline, time.monotonic() + LISTEN_WAIT),
                          lambda: server.status() is not None or udp_port_bound(listen_port),
                          "before the game"):
            raise GameFailed(f"the server did not listen on port {listen_port} within "
                             f"{LISTEN_WAIT:.0f} s")
        if server.status() is not None:
            if server.status() in NOT_STARTED:
                raise _not_started(server)
            raise GameFailed(f"the server exited with status {server.status()} before it "
                             f"listened on port {listen_port}: {server.last_line()}")

        # The server gives the left side to the first team that connects: the team planned
        # on the left starts first, and the next only once it holds a socket.
        teams = [("ours", setup["ours"], ours), ("opponent", setup["opponent"], theirs)]
        if setup["side"] == "r":
            teams.reverse()
        coach = ("coach", setup["coach"], ours)
        # The practice server's teams are simulated; our coach is the first to register
        # and it takes the planned side (--side).
        order = [coach] + teams if practice else teams + [coach]
        order = [entry for entry in order if entry[1]]
        for index, (name, command, values) in enumerate(order):
            process = self.start_shell(name, command, values)
            if index + 1 == len(order):
                break
            # A start script may end at once, leaving its players running in its group.
            group = process.popen.pid
            began = time.monotonic()
            if not self.watch(min(deadline, time.monotonic() + CONNECT_WAIT),
                              lambda: group_has_udp_socket(group), "before the game began"):
                raise GameFailed(f"the {name} never connected: it opened no socket in "
                                 f"{time.monotonic() - began:.1f} s")
            self.watch(time.monotonic() + SETTLE, lambda: False, "before the game began")

        if not self.watch(deadline, lambda: server.status() is not None, "during the game"):
            raise GameFailed(f"the game did not end within {setup['timeout']:g} s")
        duration = time.monotonic() - started
        self.watch(time.monotonic() + LEAVE_WAIT,
                   lambda: all(p.status() is not None for p in self.processes), "after the game")
        return duration

    def stop_all(self):
        """Stops every program still running and whatever it started."""
        running = [p for p in self.processes if p.status() is None]
        for process in running:
            process.stopped = True
        for process in self.processes:
            process.signal_group(signal.SIGTERM)
        end = time.monotonic() + TERM_WAIT
        while time.monotonic() < end and any(p.status() is None for p in running):
            time.sleep(POLL)
        for process in self.processes:
            process.signal_group(signal.SIGKILL)
        for process in self.processes:
            process.popen.wait()

    def read_outcome(self):
        setup = self.setup
        if setup["kind"] == "practice":
            result = outcomes.practice_result(os.path.join(setup["log_dir"], "result.json"))
        else:
            result = outcomes.game_log(setup["log_dir"])
        ours_side = setup["side"]
        theirs_side = "r" if ours_side == "l" else "l"
        for side, team, what in ((ours_side, setup["ours_team"], "ours"),
                                 (theirs_side, setup["opponent_team"], "opponent")):
            if result.names[side] != team:
                raise GameFailed(f"the team on side {side} is {result.names[side]}, not "
                                 f"{team}: {what} never connected as planned (does its command "
                                 f"take {{team}}, or name its team with [{what}] team?)")
        if not result.complete:
            raise GameFailed("the game did not run to time_over")
        return result


def play(setup):
    """Plays the game the setup describes; returns its row for the database."""
    # A try that was interrupted may have left files; none of them may pass for this one's.
    shutil.rmtree(setup["log_dir"], ignore_errors=True)
    os.makedirs(setup["log_dir"], exist_ok=True)
    game = Game(setup)
    row = {"status": "ok", "reason": "", "fatal": False, "duration": None,
           "score_ours": None, "score_opponent": None, "host": socket.gethostname()}
    began = time.monotonic()
    try:
        row["duration"] = game.run()
    except GameFailed as failure:
        row.update(status="interrupted" if failure.interrupted else "failed",
                   reason=str(failure), fatal=failure.fatal)
    finally:
        game.stop_all()
    if row["duration"] is None:
        row["duration"] = time.monotonic() - began
    row["exits"] = {p.name: p.status() for p in game.processes}
    row["stopped"] = [p.name for p in game.processes if p.stopped]
    row["logs"] = {p.name: p.log_path for p in game.processes}
    if row["status"] == "ok":
        # A program that ended by itself with an error spoils the game even after the
        # server ended well; one the runner had to stop does not.
        for process in game.processes:
            status = process.status()
            if not process.stopped and status not in (0, None):
                row.update(status="failed", fatal=status in NOT_STARTED,
                           reason=f"the {process.name} exited with status {status}: "
                                  f"{process.last_line()}")
                break
    if row["status"] == "ok":
        try:
            result = game.read_outcome()
            side = setup["side"]
            row["score_ours"] = result.scores[side]
            row["score_opponent"] = result.scores["r" if side == "l" else "l"]
            row["logs"]["result"] = os.path.join(setup["log_dir"], result.source)
        except (GameFailed, outcomes.OutcomeError) as failure:
            row.update(status="failed", reason=str(failure))
    return row
