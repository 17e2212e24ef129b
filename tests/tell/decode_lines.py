"""Decodes each line of a file with the Python decoder and prints one canonical line for it,
the same that the C++ test writes from its own decoder: the items, or "error: REASON"."""

import sys

sys.path.insert(0, sys.argv[1])
import tell_decoder as td  # noqa: E402


def team(t):
    return "ours" if t == td.OURS else "theirs"


def canonical(item):
    if isinstance(item, td.TypesItem):
        return "T" + "".join(f" {e.unum}:{e.type}" for e in item.entries)
    if isinstance(item, td.FormationItem):
        roles = "".join(f" {r.unum}:{r.line}:{r.place}:{r.x}:{r.y}" for r in item.roles)
        return f"F {team(item.team)} {item.name}{roles}"
    if isinstance(item, td.ConditionItem):
        players = "".join(
            " " + (f"{p.stamina_step}{'f' if p.recovery_fallen else '.'}" if p.known else "-")
            for p in item.players)
        return f"C {team(item.team)}{players}"
    return f"D {team(item.team)} {item.x}"


with open(sys.argv[2], encoding="ascii") as lines:
    for line in lines.read().split("\n")[:-1]:
        try:
            message = td.decode(line)
            print(" | ".join(canonical(item) for item in message.items))
        except td.TellError as error:
            print(f"error: {error}")
