#!/usr/bin/env bash
# Installs the game to a scratch prefix and runs the installed program headless while the source
# and build folders cannot be reached (covered by empty folders in a mount namespace of its own):
# its picture of the main screen must be the one the build folder's program draws, art and all,
# and its trace must name the installed ad settings file. Exit 77 (skipped) when this machine does
# not allow a mount namespace (it needs root, as CI has).
# Arguments: the build folder, the source folder.
set -euo pipefail
build=$(realpath "$1")
source=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || fail "cmake --install: $(cat "$scratch/install.log")"
for file in bin/gushmore share/gushmore/ad_settings.tsv share/gushmore/manifest.tsv \
  share/gushmore/graphics/loading.png share/applications/gushmore.desktop \
  share/icons/hicolor/scalable/apps/gushmore.svg; do
  [[ -e $prefix/$file ]] || fail "the install has no $file"
done
grep -qx "Exec=\"$prefix/bin/gushmore\"" "$prefix/share/applications/gushmore.desktop" ||
  fail "the desktop entry does not start the installed program"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/gushmore.desktop" || fail "the desktop entry is not valid"
fi

cat >"$scratch/main.script" <<'SCRIPT'
seconds 2
menus
screenshot main.png
SCRIPT

# The same run twice: the build folder's program, then the installed one with the trees covered.
run() {
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && "$@" --headless --data "$dir/data" --clock 1000000 --seed 7 --script "$scratch/main.script" \
    >"$dir/out.txt" 2>"$dir/err.txt") || fail "$* failed: $(tail -5 "$dir/err.txt")"
}
run "$scratch/built" "$build/gushmore"

if ! unshare -m true 2>/dev/null; then
  echo "skipped: this machine allows no mount namespace (unshare -m), which covers the source and build folders"
  exit 77
fi
covered=$scratch/covered
# A sanitizer build's leak checker reads its suppressions from the source folder: a copy stands in.
if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[1]}" "$scratch/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS//${BASH_REMATCH[1]}/$scratch/lsan.supp}
fi
# Within the namespace the two folders are empty; the installed program is all there is.
unshare -m bash -c '
  set -e
  mount -t tmpfs none "$2"
  mount -t tmpfs none "$1"
  # (the build folder may lie inside the source folder, and is then gone altogether)
  [[ -z $(ls -A "$1") && -z $(ls -A "$2" 2>/dev/null) ]]
  mkdir -p "$3"
  cd "$3"
  "$4/bin/gushmore" --headless --data "$3/data" --clock 1000000 --seed 7 --script "$5" >"$3/out.txt" 2>"$3/err.txt"
' covered "$source" "$build" "$covered" "$prefix" "$scratch/main.script" ||
  fail "the installed program failed with the trees covered: $(tail -5 "$covered/err.txt" 2>/dev/null)"

grep -q "^host: ad settings: 7 keys from $prefix/share/gushmore/ad_settings.tsv$" "$covered/err.txt" ||
  fail "the trace does not name the installed ad settings: $(grep 'ad settings' "$covered/err.txt")"
grep -q "^menus full=0 overlay=-1$" "$covered/out.txt" || fail "not on the main screen: $(cat "$covered/out.txt")"
[[ -s $covered/main.png ]] || fail "the installed program made no picture"
cmp -s "$scratch/built/main.png" "$covered/main.png" ||
  fail "the installed program's main screen differs from the build's (missing art?)"
echo "the installed program drew the main screen with its art, reading $prefix/share/gushmore"
