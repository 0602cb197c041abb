# Sourced by ./arpg and ./test: before anything is configured, names the first tool that this
# machine lacks, with the one Debian 12 line that installs everything the project needs.
arpg_debian_packages="cmake ninja-build g++ clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev clang-format"

# True when cmake is 3.25 or later, the oldest that reads the presets.
arpg_cmake_is_recent() {
  local version major minor
  version="$(cmake --version 2>/dev/null | sed -n '1s/^cmake version \([0-9][0-9]*\)\.\([0-9][0-9]*\).*/\1 \2/p')"
  read -r major minor <<<"$version" || return 1
  [ -n "$major" ] && { [ "$major" -gt 3 ] || { [ "$major" -eq 3 ] && [ "$minor" -ge 25 ]; }; }
}

# The compiler CMake would take: the one CXX names, else c++, g++ or clang++ on the PATH.
arpg_have_compiler() {
  if [ -n "${CXX:-}" ]; then
    command -v "${CXX%% *}" >/dev/null 2>&1
  else
    command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 ||
      command -v clang++ >/dev/null 2>&1
  fi
}

# One line on stderr and a false answer when a tool is missing; $1 names the script.
arpg_check_tools() {
  local missing=""
  if ! command -v cmake >/dev/null 2>&1; then
    missing="cmake (CMake 3.25 or later)"
  elif ! arpg_cmake_is_recent; then
    missing="CMake 3.25 or later, not $(cmake --version | head -n 1)"
  elif ! command -v ninja >/dev/null 2>&1; then
    missing="ninja (Ninja)"
  elif ! arpg_have_compiler; then
    if [ -n "${CXX:-}" ]; then
      missing="the C++ compiler that CXX names (${CXX})"
    else
      missing="a C++ compiler (g++ 12 or clang 14)"
    fi
  fi
  [ -z "$missing" ] && return 0
  echo "$1: needs $missing; on Debian 12: apt-get install $arpg_debian_packages" >&2
  return 1
}
