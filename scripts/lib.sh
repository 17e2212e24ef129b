# Shared by scripts/run and scripts/test: installs what the build needs.

PACKAGES="g++ make cmake libboost-dev libgtest-dev libgmock-dev googletest libbenchmark-dev zlib1g-dev pkgconf"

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
