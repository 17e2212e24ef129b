# Shared by scripts/run and scripts/test: installs what the build needs.

PACKAGES="g++ make cmake libboost-dev libgtest-dev libgmock-dev googletest libbenchmark-dev zlib1g-dev rapidjson-dev pkgconf"

# clang and the libFuzzer of its version, for the fuzz harnesses of the test run.
fuzz_packages() {
  local version
  version=$(apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1)
  echo "clang libfuzzer-${version:-14}-dev"
}

# The match runner, zanto_ab: Debian's python3 with numpy, scipy, matplotlib and Dask's
# distributed; a python3 older than 3.11 reads TOML with python3-tomli.
runner_packages() {
  local version
  version=$(apt-cache policy python3 2>/dev/null | sed -n 's/^ *Candidate: \([0-9]*\.[0-9]*\).*/\1/p')
  echo "python3 python3-numpy python3-scipy python3-matplotlib python3-distributed"
  case "$version" in
  3.[0-9] | 3.10) echo "python3-tomli" ;;
  esac
}

ensure_packages() {
  local missing=()
  local pkg
  for pkg in $PACKAGES "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

project_root() {
  cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd
}
