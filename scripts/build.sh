# Shared by scripts/run, scripts/demo and scripts/test: sets up a build directory.

# configure_build DIR CMAKE_ARGS...: a new build directory is set up with clang
# when it is there (it compiles this project, above all its instrumented tests,
# about twice as fast as g++); an existing one keeps the compiler it has.
configure_build() {
  local dir="$1"
  shift
  local compiler=()
  if [ ! -f "$dir/CMakeCache.txt" ] && command -v clang++ >/dev/null 2>&1; then
    compiler=(-DCMAKE_CXX_COMPILER=clang++)
  fi
  cmake -S "$(project_root)" -B "$dir" "${compiler[@]}" "$@" >/dev/null
}

# The packages that make the builds quick: clang with its sanitizer runtimes.
QUICK_BUILD_PACKAGES="clang libclang-rt-dev"
