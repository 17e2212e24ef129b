#!/usr/bin/env bash
# scripts/check_layers on small trees: each case lays out a library, changes one thing and
# names a line the check must print (or, for the sound tree, that it passes).
# Argument: the check.
set -euo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A sound tree: top includes mid, mid includes low, two files within low include each other's
# folder, and the README's table lists the three in order.
lay_out() {
  local tree="$1"
  rm -rf "$tree"
  mkdir -p "$tree/zanto/top" "$tree/zanto/mid" "$tree/zanto/low"
  printf '# from the top down\ntop\nmid\nlow\n' >"$tree/zanto/LAYERS"
  printf '#include "zanto/mid/m.h"\n#include <vector>\n' >"$tree/zanto/top/t.cpp"
  printf '#pragma once\n#include "zanto/low/l.h"\n' >"$tree/zanto/mid/m.h"
  printf '#pragma once\n' >"$tree/zanto/low/l.h"
  printf '  #  include "zanto/low/l.h"\n' >"$tree/zanto/low/l.cpp"
  printf '# lib\n\n## Architecture\n\n| folder | what |\n|---|---|\n| `zanto/top/` | t |\n| `zanto/mid/`, `zanto/low/` | m, l |\n\n## Next\n\n| `zanto/other/` | not the table |\n' \
    >"$tree/README.md"
}

# expect NAME STATUS TEXT: the check on $tree ends with STATUS and prints a line holding TEXT.
expect() {
  local name="$1" status="$2" text="$3" got=0
  bash "$check" "$tree" >"$work/out" 2>&1 || got=$?
  if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$work/out"; then
    echo "FAILED: $name: wanted status $status and a line with: $text" >&2
    echo "  got status $got:" >&2
    sed 's/^/  /' "$work/out" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

tree="$work/tree"

lay_out "$tree"
expect "a sound tree passes" 0 "layers: 3 includes in 3 folders follow zanto/LAYERS"

lay_out "$tree"
printf '#pragma once\n\n#include "zanto/top/t.h"\n' >"$tree/zanto/low/l.h"
touch "$tree/zanto/top/t.h"
expect "an upward include, with the circle it closes" 1 \
  'zanto/low/l.h:3: #include "zanto/top/t.h": low includes top, which stands above it in zanto/LAYERS (a circle: low -> top -> mid -> low)'

lay_out "$tree"
printf '#include <zanto/top/t.h>\n' >"$tree/zanto/mid/m.cpp"
expect "an upward include in angle brackets, no circle" 1 \
  'zanto/mid/m.cpp:1: #include <zanto/top/t.h>: mid includes top, which stands above it in zanto/LAYERS'

lay_out "$tree"
printf 'top\nmid low\n' >"$tree/zanto/LAYERS"
expect "folders on one line include none of each other" 1 \
  'zanto/mid/m.h:2: #include "zanto/low/l.h": mid includes low, which stands beside it in zanto/LAYERS'

lay_out "$tree"
mkdir -p "$tree/zanto/extra"
touch "$tree/zanto/extra/e.h"
expect "a folder the list does not name" 1 "zanto/extra/e.h: its folder zanto/extra is not in zanto/LAYERS"

lay_out "$tree"
printf 'top\nmid\ngone\nlow\n' >"$tree/zanto/LAYERS"
expect "a listed folder that is gone" 1 "zanto/LAYERS names zanto/gone, which is not there"

lay_out "$tree"
printf 'top\nlow\nmid\n' >"$tree/zanto/LAYERS"
expect "the README's table in another order" 1 \
  "README.md: the Architecture table names the folders top mid low; zanto/LAYERS has top low mid"

# A folder inside another is a layer of its own: here the helpers below the top folder.
lay_out "$tree"
mkdir -p "$tree/zanto/top/internal"
printf '#include "zanto/top/t.h"\n' >"$tree/zanto/top/internal/i.cpp"
touch "$tree/zanto/top/t.h"
printf 'top\ntop/internal\nmid\nlow\n' >"$tree/zanto/LAYERS"
sed -i 's#^| `zanto/top/` | t |$#| `zanto/top/` | t |\n| `zanto/top/internal/` | i |#' "$tree/README.md"
expect "a nested folder including its parent" 1 \
  'zanto/top/internal/i.cpp:1: #include "zanto/top/t.h": top/internal includes top, which stands above it'

[ "$failures" -eq 0 ] || exit 1
echo "check_layers: all cases passed"
