# Shared by scripts/run, scripts/demo and scripts/test: sets up a build directory.

# configure_build DIR CMAKE_ARGS...: a new build directory is set up with clang
# (it compiles this project, above all its instrumented tests, about twice as
# fast as g++) and Ninja (which keeps both cores busy across targets) when they
# are there; an existing one keeps the compiler and generator it has.
configure_build() {
  local dir="$1"
  shift
  local quick=()
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    if command -v clang++ >/dev/null 2>&1; then
      quick+=(-DCMAKE_CXX_COMPILER=clang++)
    fi
    if command -v ninja >/dev/null 2>&1; then
      quick+=(-G Ninja)
    fi
  fi
  cmake -S "$(project_root)" -B "$dir" "${quick[@]}" "$@" >/dev/null
}

# The packages that make the builds quick: clang with its sanitizer runtimes, and Ninja.
QUICK_BUILD_PACKAGES="clang libclang-rt-dev ninja-build"

# The programs as they run in a match: optimised across source files, with the C++
# runtime built in. The library installed from this build is compiled without link-time
# optimisation (zanto/CMakeLists.txt), so that any compiler links it.
MATCH_BUILD_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DZANTO_TESTS=OFF -DZANTO_LTO=ON
  -DZANTO_STATIC_RUNTIME=ON)
# Every program the README has its reader run after scripts/run.
MATCH_PROGRAMS=(tarvo_coach practice_server zanto_replay)
