"""Reads the compact freeform messages of the tarvo_coach coach, for players written in Python.

Written from the format table of the README ("What your players hear"); it needs nothing beyond
the standard library. decode(text) gives a Message, or raises TellError with the reason the
text is not one (another coach's freeform, a text cut or changed on the way).
"""

from dataclasses import dataclass, field
from typing import List, Union

FORMAT_VERSION = 1
ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ ().+-*/?<>_"
DIGITS = ALPHABET[:62]
POSITION_OFFSET = 60
STAMINA_STEPS = 8
CONDITION_UNKNOWN = 2 * STAMINA_STEPS
TEAM_SIZE = 11
OURS, THEIRS = 0, 1


class TellError(ValueError):
    """The text is no compact message; str(error) says why."""


@dataclass
class TypeEntry:
    unum: int
    type: int  # -1: not known


@dataclass
class TypesItem:
    entries: List[TypeEntry]


@dataclass
class RoleEntry:
    unum: int
    line: int
    place: int
    x: int  # whole metres, the listener's own goal at x = -52.5
    y: int


@dataclass
class FormationItem:
    team: int
    lines: List[int]
    roles: List[RoleEntry]

    @property
    def name(self) -> str:
        return "-".join(str(n) for n in self.lines) if self.lines else "unknown"


@dataclass
class PlayerCondition:
    known: bool
    stamina_step: int = 0  # stamina from step/8 of stamina_max up to the next step
    recovery_fallen: bool = False


@dataclass
class ConditionItem:
    team: int
    players: List[PlayerCondition]  # uniform numbers 1 to 11 at indexes 0 to 10


@dataclass
class DefensiveLineItem:
    team: int
    x: int


Item = Union[TypesItem, FormationItem, ConditionItem, DefensiveLineItem]


@dataclass
class Message:
    version: int
    items: List[Item] = field(default_factory=list)


def check_character(text: str) -> str:
    return DIGITS[sum(ALPHABET.index(c) for c in text) % 62]


class _Fields:
    def __init__(self, text: str, at: int):
        self.text = text
        self.at = at

    def number(self, width: int, lo: int, hi: int, what: str) -> int:
        if self.at + width > len(self.text):
            raise TellError(f"{what} at {self.at} is cut short")
        value = 0
        for c in self.text[self.at:self.at + width]:
            if c not in DIGITS:
                raise TellError(f"{what} at {self.at}: '{c}' is no digit")
            value = value * 62 + DIGITS.index(c)
        if not lo <= value <= hi:
            raise TellError(f"{what} at {self.at} is {value}, not {lo} to {hi}")
        self.at += width
        return value

    def team(self) -> int:
        return self.number(1, 0, 1, "team")

    def position(self, what: str) -> int:
        return self.number(2, 0, 2 * POSITION_OFFSET, what) - POSITION_OFFSET


def _unique(unums: List[int]) -> None:
    for unum in unums:
        if unums.count(unum) > 1:
            raise TellError(f"uniform number {unum} twice")


def _types(f: _Fields) -> TypesItem:
    entries = []
    for _ in range(f.number(1, 1, TEAM_SIZE, "type count")):
        unum = f.number(1, 1, TEAM_SIZE, "uniform number")
        entries.append(TypeEntry(unum, f.number(2, 0, 62 * 62 - 1, "type") - 1))
        _unique([e.unum for e in entries])
    return TypesItem(entries)


def _formation(f: _Fields) -> FormationItem:
    team = f.team()
    lines = [f.number(1, 1, TEAM_SIZE - 1, "players in a line")
             for _ in range(f.number(1, 0, TEAM_SIZE - 1, "line count"))]
    role_count = f.number(1, 0, TEAM_SIZE - 1, "role count")
    if (not lines) != (role_count == 0):
        raise TellError("a formation has lines and roles, or neither")
    roles = []
    for _ in range(role_count):
        unum = f.number(1, 1, TEAM_SIZE, "uniform number")
        line = f.number(1, 1, len(lines), "line")
        place = f.number(1, 1, lines[line - 1], "place")
        roles.append(RoleEntry(unum, line, place, f.position("home x"), f.position("home y")))
        _unique([r.unum for r in roles])
    return FormationItem(team, lines, roles)


def _condition(f: _Fields) -> ConditionItem:
    team = f.team()
    players = []
    for _ in range(TEAM_SIZE):
        value = f.number(1, 0, CONDITION_UNKNOWN, "condition")
        players.append(PlayerCondition(False) if value == CONDITION_UNKNOWN
                       else PlayerCondition(True, value // 2, value % 2 == 1))
    return ConditionItem(team, players)


def _defensive_line(f: _Fields) -> DefensiveLineItem:
    return DefensiveLineItem(f.team(), f.position("line x"))


_READERS = {"T": _types, "F": _formation, "C": _condition, "D": _defensive_line}


def decode(text: str) -> Message:
    if not text:
        raise TellError("empty text")
    for i, c in enumerate(text):
        if c not in ALPHABET:
            raise TellError(f"character {i} is outside the alphabet")
    if text[0] != "<":
        raise TellError("no compact message: it does not start with '<'")
    if len(text) < 3:
        raise TellError("too short for a compact message")
    if text[1] != DIGITS[FORMAT_VERSION]:
        raise TellError(f"version '{text[1]}' is not known")
    body = text[:-1]
    if check_character(body) != text[-1]:
        raise TellError("the check character does not match")
    message = Message(FORMAT_VERSION)
    at = 2
    while at < len(body):
        header = body[at]
        reader = _READERS.get(header)
        if reader is None:
            raise TellError(f"unknown item '{header}' at {at}")
        f = _Fields(body, at + 1)
        try:
            message.items.append(reader(f))
        except TellError as error:
            raise TellError(f"{header} item: {error}") from None
        at = f.at
    if not message.items:
        raise TellError("no item")
    return message
