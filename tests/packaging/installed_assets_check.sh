#!/usr/bin/env bash
# installed_assets_check.sh <arpg> <source assets> <scratch folder>: a copy of arpg in
# <prefix>/bin reads the assets in <prefix>/share/arpg_logic/assets (here a folder with level 2
# alone), not the source tree's; ARPG_ASSET_ROOT still wins over both.
set -euo pipefail
arpg="$1"
assets="$2"
scratch="$3"
rm -rf "$scratch"
trap 'rm -rf "$scratch"' EXIT
installed="$scratch/prefix/share/arpg_logic/assets"
mkdir -p "$scratch/prefix/bin" "$installed/levels" "$scratch/other/levels"
cp "$arpg" "$scratch/prefix/bin/arpg"
cp "$assets/levels/2.txt" "$installed/levels/"
cp "$assets/levels/3.txt" "$scratch/other/levels/"

failed=0
expect_levels() {  # what | ARPG_ASSET_ROOT or "" | the level lines expected after the city's
  local got want
  if [ -n "$2" ]; then
    got="$(ARPG_ASSET_ROOT="$2" "$scratch/prefix/bin/arpg" levels)"
  else
    got="$(env -u ARPG_ASSET_ROOT "$scratch/prefix/bin/arpg" levels)"
  fi
  want="$(printf 'city\tcopy/city_1\t-\n%s' "$3")"
  if [ "$got" != "$want" ]; then
    printf '%s: arpg levels printed\n%s\ninstead of\n%s\n' "$1" "$got" "$want"
    failed=1
  fi
}
expect_levels "installed" "" "$(printf '2\tcopy/copy_10021\tlevels/2.txt')"
expect_levels "ARPG_ASSET_ROOT set" "$scratch/other" "$(printf '3\tcopy/copy_10031\tlevels/3.txt')"
[ "$failed" -eq 0 ] && echo "the installed arpg reads the installed assets"
exit "$failed"
