#!/usr/bin/env bash
# The README's order on a copy of the project, as a new user follows it: scripts/run (the match
# build and the demonstration), then the README's commands that install the library and the
# programs and build the example coach against them, as printed, with HOME in the scratch
# folder. The installation they make, in HOME/zanto, serves the consumer tests that follow.
# Arguments: the project's root, a scratch folder, cmake, a C++ compiler for the header check,
# and the compiler launcher of this build (may be empty).
set -euo pipefail
root="$1"
work="$2"
cmake="$3"
cxx="$4"
launcher="${5:-}"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source-path=SCRIPTDIR source=readme_block.sh
source "$here/readme_block.sh"
fail() {
  echo "readme order: $*" >&2
  for f in run.out install.out; do
    if [ -f "$work/$f" ]; then
      echo "== the end of $f" >&2
      tail -n 30 "$work/$f" >&2
    fi
  done
  exit 1
}

rm -rf "$work"
copy="$work/project"
home="$work/home"
mkdir -p "$copy" "$home"

# The project as a clone has it, with the changes not yet committed and without build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -co --exclude-standard -z |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf -) | tar -xf - -C "$copy"
else
  tar -C "$root" --exclude=./build --exclude='./build-*' -cf - . | tar -xf - -C "$copy"
fi

# The copy's builds compile through the same cache as this one, if it has one.
if [ -n "$launcher" ]; then
  export CMAKE_CXX_COMPILER_LAUNCHER="$launcher"
  # Paths below the copy hash alike wherever the copy lies, unless the cache is told otherwise.
  export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$copy}"
fi

(cd "$copy" && HOME="$home" bash scripts/run) >"$work/run.out" 2>&1 || fail "scripts/run failed"
for program in tarvo_coach practice_server zanto_replay; do
  [ -x "$copy/build/bin/$program" ] || fail "scripts/run did not build $program"
done

first='cmake -S . -B build -DZANTO_TESTS=OFF && cmake --build build -j2'
readme_block "$copy/README.md" "$first" >"$work/readme_steps.sh"
grep -q '^cmake --install build --prefix "$HOME/zanto"$' "$work/readme_steps.sh" ||
  fail "the README has no install steps starting with: $first"
# The last line runs the example coach, which needs a server: the example game plays it.
grep -v '^build-example/example_coach ' "$work/readme_steps.sh" >"$work/install_steps.sh"
(cd "$copy" && HOME="$home" bash -euo pipefail "$work/install_steps.sh") >"$work/install.out" 2>&1 ||
  fail "the README's install steps failed"

# The example coach must have found this installation, not an older one elsewhere.
found="$(sed -n 's/^zanto_DIR:[A-Z]*=//p' "$copy/build-example/CMakeCache.txt")"
[ "$(realpath "$found")" = "$(realpath "$home/zanto/lib/cmake/zanto")" ] ||
  fail "the example coach found zanto in '$found', not in $home/zanto"
[ -x "$copy/build-example/example_coach" ] || fail "the example coach was not built"

"$cmake" -DPREFIX="$home/zanto" -DLIBDIR=lib -DINCLUDEDIR=include -DBINDIR=bin \
  -DWORK="$work/headers" -DCXX="$cxx" -P "$here/check_installation.cmake" ||
  fail "the installation is not complete"
echo "readme order: passed"
