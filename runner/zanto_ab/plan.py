"""The plan: what to play, read from a TOML file and checked key by key."""

import copy
import hashlib
import json
import string

try:
    import tomllib
except ImportError:  # python3 before 3.11: Debian's python3-tomli has the same interface
    import tomli as tomllib

PLACEHOLDERS = ("host", "port", "coach_port", "trainer_port", "team", "seed", "log_dir")

# Each table's keys. A plan written for one version keeps running on the next, so every
# key is checked: a misspelt one must not quietly fall back to a default.
TOP_KEYS = ("games", "stop", "seeds", "server", "ours", "opponent", "variants", "game_timeout",
            "host")
SERVER_KEYS = ("command", "kind", "options")
TEAM_KEYS = ("command", "team")
VARIANT_KEYS = ("coach", "ours")
STOP_KEYS = ("max_games", "looks", "width", "level", "boundary")
BOUNDARIES = ("obrien-fleming", "pocock")

OURS_NAME = "Ours"
OPPONENT_NAME = "Theirs"
NULL_SUFFIX = "_again"


class PlanError(Exception):
    """A plan that cannot be run; the message is the one line the user sees."""


def _check_keys(table, allowed, where, source):
    for key in table:
        if key not in allowed:
            raise PlanError(f"{source}: unknown key {where}{key} (expected one of: "
                            f"{', '.join(allowed)})")


def _require(table, key, kind, where, source, what=None):
    if key not in table:
        raise PlanError(f"{source}: missing key {where}{key}" + (f" ({what})" if what else ""))
    value = table[key]
    if not isinstance(value, kind) or isinstance(value, bool) and kind is not bool:
        raise PlanError(f"{source}: {where}{key} must be {_kind_name(kind)}, not {value!r}")
    return value


def _optional(table, key, kind, where, source, default=None):
    if key not in table:
        return default
    return _require(table, key, kind, where, source)


def _kind_name(kind):
    if isinstance(kind, tuple):
        return " or ".join(_kind_name(k) for k in kind)
    return {str: "a string", int: "an integer", float: "a number", list: "a list",
            dict: "a table", bool: "true or false"}.get(kind, kind.__name__)


def _check_command(command, where, source):
    try:
        fields = [field for _, field, _, _ in string.Formatter().parse(command) if field is not None]
    except ValueError as error:
        raise PlanError(f"{source}: {where}: {error} in {command!r} (write {{{{ for a brace)")
    for field in fields:
        if field not in PLACEHOLDERS:
            raise PlanError(f"{source}: {where} has an unknown placeholder {{{field}}} "
                            f"(known: {', '.join('{' + p + '}' for p in PLACEHOLDERS)})")
    return command


def _team(table, name, source, required, default_name):
    where = f"[{name}] "
    if table is None:
        if required:
            raise PlanError(f"{source}: missing table [{name}] with its command")
        return {"command": None, "team": default_name}
    if not isinstance(table, dict):
        raise PlanError(f"{source}: {name} must be a table")
    _check_keys(table, TEAM_KEYS, where, source)
    command = (_require(table, "command", str, where, source) if required
               else _optional(table, "command", str, where, source))
    if command is not None:
        _check_command(command, f"[{name}] command", source)
    team = _optional(table, "team", str, where, source, default_name)
    if not team or not all(c.isalnum() or c in "_-" for c in team) or len(team) > 15:
        raise PlanError(f"{source}: [{name}] team must be 1 to 15 letters, digits, '_' or '-', "
                        f"not {team!r}")
    return {"command": command, "team": team}


def _stop(table, source):
    if not isinstance(table, dict):
        raise PlanError(f"{source}: stop must be a table")
    _check_keys(table, STOP_KEYS, "[stop] ", source)
    stop = {
        "max_games": _require(table, "max_games", int, "[stop] ", source, "pairs per variant"),
        "looks": _optional(table, "looks", int, "[stop] ", source, 5),
        "width": _optional(table, "width", (int, float), "[stop] ", source),
        "level": _optional(table, "level", float, "[stop] ", source, 0.95),
        "boundary": _optional(table, "boundary", str, "[stop] ", source, "obrien-fleming"),
    }
    if stop["max_games"] < 2:
        raise PlanError(f"{source}: [stop] max_games must be at least 2")
    if not 1 <= stop["looks"] <= min(50, stop["max_games"] // 2):
        raise PlanError(f"{source}: [stop] looks must be from 1 to "
                        f"{min(50, stop['max_games'] // 2)} (at least 2 pairs between looks)")
    if stop["width"] is not None and stop["width"] <= 0:
        raise PlanError(f"{source}: [stop] width must be above 0")
    if not 0.5 <= stop["level"] < 1:
        raise PlanError(f"{source}: [stop] level must be from 0.5 to below 1")
    if stop["boundary"] not in BOUNDARIES:
        raise PlanError(f"{source}: [stop] boundary must be one of {', '.join(BOUNDARIES)}")
    return stop


def parse(data, source="plan"):
    """Checks a plan read from TOML and returns it with every default filled in."""
    _check_keys(data, TOP_KEYS, "", source)
    if ("games" in data) == ("stop" in data):
        raise PlanError(f"{source}: give either games = N (pairs per variant) or a [stop] table, "
                        "not " + ("both" if "games" in data else "neither"))
    plan = {}
    if "games" in data:
        plan["games"] = _require(data, "games", int, "", source)
        if plan["games"] < 1:
            raise PlanError(f"{source}: games must be at least 1")
        plan["stop"] = None
    else:
        plan["stop"] = _stop(data["stop"], source)
        plan["games"] = plan["stop"]["max_games"]
    seeds = _optional(data, "seeds", list, "", source, [])
    if any(not isinstance(s, int) or isinstance(s, bool) or s < 0 for s in seeds):
        raise PlanError(f"{source}: seeds must be a list of whole numbers from 0 up")
    plan["seeds"] = seeds
    plan["game_timeout"] = _optional(data, "game_timeout", (int, float), "", source, 900)
    if plan["game_timeout"] <= 0:
        raise PlanError(f"{source}: game_timeout must be above 0 seconds")
    plan["host"] = _optional(data, "host", str, "", source, "localhost")

    server = _require(data, "server", dict, "", source, "a [server] table")
    _check_keys(server, SERVER_KEYS, "[server] ", source)
    kind = _optional(server, "kind", str, "[server] ", source)
    if kind is None and "command" not in server:
        raise PlanError(f"{source}: missing key [server] command (or kind = \"practice\")")
    if kind not in (None, "practice", "rcssserver"):
        raise PlanError(f"{source}: [server] kind must be \"practice\" or \"rcssserver\", "
                        f"not {kind!r}")
    if kind == "practice":
        if "command" in server:
            raise PlanError(f"{source}: [server] takes a command or kind = \"practice\", not both")
        options = _optional(server, "options", (str, list), "[server] ", source, [])
        if isinstance(options, list) and any(not isinstance(o, str) for o in options):
            raise PlanError(f"{source}: [server] options must be a string or a list of strings")
        for option in options if isinstance(options, list) else [options]:
            _check_command(option, "[server] options", source)
        plan["server"] = {"kind": "practice", "command": None, "options": options}
    else:
        if "options" in server:
            raise PlanError(f"{source}: [server] options go with kind = \"practice\"; "
                            "put a command's options in the command")
        command = _check_command(_require(server, "command", str, "[server] ", source),
                                 "[server] command", source)
        if "{port}" not in command:
            raise PlanError(f"{source}: [server] command must take {{port}}: the runner picks "
                            "the ports and waits for the server to listen on it")
        plan["server"] = {"kind": "rcssserver", "command": command, "options": []}
    practice = plan["server"]["kind"] == "practice"
    # The practice server simulates both teams: their commands are optional there.
    plan["ours"] = _team(data.get("ours"), "ours", source, not practice, OURS_NAME)
    plan["opponent"] = _team(data.get("opponent"), "opponent", source, not practice,
                             OPPONENT_NAME)
    if plan["ours"]["team"] == plan["opponent"]["team"]:
        raise PlanError(f"{source}: [ours] and [opponent] need different team names")

    variants = _require(data, "variants", dict, "", source, "[variants.NAME] tables")
    if not variants:
        raise PlanError(f"{source}: [variants] names no variant")
    plan["variants"] = {}
    for name, table in variants.items():
        where = f"[variants.{name}] "
        if not name or not all(c.isalnum() or c in "_-" for c in name):
            raise PlanError(f"{source}: variant name {name!r} must be letters, digits, '_' or '-'")
        if not isinstance(table, dict):
            raise PlanError(f"{source}: variants.{name} must be a table")
        _check_keys(table, VARIANT_KEYS, where, source)
        coach = _check_command(_require(table, "coach", str, where, source),
                               f"[variants.{name}] coach", source)
        ours = _optional(table, "ours", str, where, source)
        if ours is not None:
            _check_command(ours, f"[variants.{name}] ours", source)
        plan["variants"][name] = {"coach": coach, "ours": ours}
    return plan


def load(path):
    try:
        with open(path, "rb") as file:
            data = tomllib.load(file)
    except OSError as error:
        raise PlanError(f"{path}: cannot read the plan: {error.strerror}")
    except tomllib.TOMLDecodeError as error:
        raise PlanError(f"{path}: not valid TOML: {error}")
    return parse(data, path)


def with_null_run(plan):
    """The A-against-A run: the first variant against an identical copy of itself."""
    null = copy.deepcopy(plan)
    first = next(iter(plan["variants"]))
    null["variants"] = {first: plan["variants"][first],
                        first + NULL_SUFFIX: copy.deepcopy(plan["variants"][first])}
    null["null_run"] = True
    return null


def plan_hash(plan):
    """What identifies the games. A fixed number of games may grow between runs; a stopping
    rule's looks depend on its maximum, so that stays part of the plan."""
    identity = dict(plan)
    if plan["stop"] is None:
        del identity["games"]
    text = json.dumps(identity, sort_keys=True, separators=(",", ":"))
    return hashlib.sha256(text.encode()).hexdigest()[:16]


def variant_names(plan):
    return list(plan["variants"])


def seed_of(plan, block):
    seeds = plan["seeds"]
    return seeds[block % len(seeds)] if seeds else block + 1
