#!/usr/bin/env bash
# missing_tools_check.sh <source tree> <scratch folder>: ./arpg and ./test, on a PATH that lacks
# one of the tools they need, stop before building with one line on stderr that names it, and
# print nothing on stdout.
set -euo pipefail
src="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
trap 'rm -rf "$scratch"' EXIT
failed=0

# A bin folder with the few plain tools the scripts use, and the named ones of the build.
bin_with() {
  local dir="$scratch/bin$1"
  shift
  mkdir -p "$dir"
  for tool in dirname sed head "$@"; do
    ln -sf "$(command -v "$tool")" "$dir/$tool"
  done
  echo "$dir"
}

old="$scratch/old"
mkdir -p "$old"
printf '#!/bin/sh\necho "cmake version 3.22.1"\n' >"$old/cmake"
chmod +x "$old/cmake"
ln -sf "$(command -v ninja)" "$old/ninja"
for tool in dirname sed head; do ln -sf "$(command -v "$tool")" "$old/$tool"; done

compiler="$(command -v c++ || command -v g++ || command -v clang++)"
# script | PATH | CXX | the start of its stderr
cases=(
  "arpg|$(bin_with 1)||arpg: needs cmake (CMake 3.25 or later); on Debian 12: apt-get install cmake ninja-build"
  "test|$(bin_with 1)||test: needs cmake (CMake 3.25 or later);"
  "arpg|$old||arpg: needs CMake 3.25 or later, not cmake version 3.22.1;"
  "arpg|$(bin_with 2 cmake)||arpg: needs ninja (Ninja);"
  "test|$(bin_with 2 cmake)||test: needs ninja (Ninja);"
  "arpg|$(bin_with 3 cmake ninja)||arpg: needs a C++ compiler (g++ 12 or clang 14);"
  "test|$(bin_with 3 cmake ninja)|no-such-c++ -O2|test: needs the C++ compiler that CXX names (no-such-c++ -O2);"
)
for c in "${cases[@]}"; do
  IFS='|' read -r script path cxx expected <<<"$c"
  code=0
  if [ -n "$cxx" ]; then
    env -i PATH="$path" CXX="$cxx" "$BASH" "$src/$script" --version >"$scratch/out" 2>"$scratch/err" || code=$?
  else
    env -i PATH="$path" "$BASH" "$src/$script" --version >"$scratch/out" 2>"$scratch/err" || code=$?
  fi
  err="$(cat "$scratch/err")"
  if [ "$code" -ne 1 ] || [ -s "$scratch/out" ] || [ "$(wc -l <"$scratch/err")" -ne 1 ] ||
    [ "${err#"$expected"}" = "$err" ]; then
    echo "$script on PATH=$path CXX=$cxx: exit $code, stdout $(wc -c <"$scratch/out") bytes, stderr:"
    echo "$err"
    echo "expected exit 1, no stdout and one line starting: $expected"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "every missing tool was named"
exit "$failed"
