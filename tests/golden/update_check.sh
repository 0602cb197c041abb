#!/usr/bin/env bash
# update_check.sh <source tree> <scratch folder>: tests/golden/update and update_sessions write
# each file whole or not at all. In a copy of the two scripts, an arpg that writes part of its
# output and fails (as a full disk makes the real one do) stops the update with a nonzero exit
# and leaves the file as it was; one that succeeds replaces the file and says "wrote".
set -euo pipefail
src="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch/tests/golden" "$scratch/assets/sessions"
trap 'rm -rf "$scratch"' EXIT
cp "$src/tests/golden/update" "$src/tests/golden/update_sessions" "$scratch/tests/golden/"
printf 'one.txt play 1\n' >"$scratch/tests/golden/cases"
printf 'dump\n' >"$scratch/assets/sessions/one.session"
failed=0

# The stand-in arpg: writes "$ANSWER" and exits with "$CODE"; the scripts find it as ../../arpg
# from their own folder.
# shellcheck disable=SC2016  # the stand-in expands them when it runs
printf '#!/bin/sh\nprintf "%%s" "$ANSWER"\nexit "$CODE"\n' >"$scratch/arpg"
chmod +x "$scratch/arpg"

check() {  # <name> <script> <file it writes>
  local name="$1" script="$2" file="$3" out
  printf 'as it was\n' >"$file"
  if out="$(ANSWER='cut' CODE=1 ARPG="$scratch/arpg" bash "$script" 2>/dev/null)"; then
    echo "$name: a failed arpg did not fail the update"
    failed=1
  fi
  if [ "$(cat "$file")" != "as it was" ]; then
    echo "$name: a failed arpg left $(basename "$file") as: $(cat "$file")"
    failed=1
  fi
  case "$out" in *wrote*)
    echo "$name: a failed arpg was reported as written: $out"
    failed=1
    ;;
  esac
  out="$(ANSWER='whole' CODE=0 ARPG="$scratch/arpg" bash "$script")"
  if [ "$(cat "$file")" != "whole" ]; then
    echo "$name: a successful arpg left $(basename "$file") as: $(cat "$file")"
    failed=1
  fi
  case "$out" in *wrote*) ;; *)
    echo "$name: a successful update did not say so: $out"
    failed=1
    ;;
  esac
}

check update "$scratch/tests/golden/update" "$scratch/tests/golden/one.txt"
check update_sessions "$scratch/tests/golden/update_sessions" "$scratch/assets/sessions/one.expected"
exit "$failed"
