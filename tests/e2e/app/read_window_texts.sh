#!/usr/bin/env bash
# Reads the words in the window parts that app_e2e_test saved (DIR/NAME.png) with
# tesseract and checks each against the text it must show (DIR/NAME.expected).
# Only letters and digits are compared: the reader confuses ":" and "." at this size,
# never whole words. A part counts as read when one of a few enlargements reads it.
set -euo pipefail
dir=$1
for tool in tesseract convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (Debian: tesseract-ocr tesseract-ocr-eng imagemagick)"; exit 1; }
done
tesseract --list-langs 2>/dev/null | grep -qx eng || { echo "tesseract has no English data (tesseract-ocr-eng)"; exit 1; }

shopt -s nullglob
expectations=("$dir"/*.expected)
[ ${#expectations[@]} -gt 0 ] || { echo "no parts to read in $dir"; exit 1; }

letters() { tr -cd '[:alnum:]'; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
for expected in "${expectations[@]}"; do
  part=${expected%.expected}.png
  name=$(basename "$part" .png)
  want=$(letters <"$expected")
  seen=()
  read_it=""
  for scale in 200 300 400 500; do
    # Dark letters on a white margin, as the reader is trained on.
    convert "$part" -colorspace Gray -resize "$scale%" -bordercolor white -border 20 "$work/part.png"
    text=$(tesseract "$work/part.png" stdout --psm 6 2>/dev/null | tr -s '\n ' ' ')
    if [[ "$(letters <<<"$text")" == *"$want"* ]]; then read_it=$scale; break; fi
    seen+=("$scale%: \"$text\"")
  done
  if [ -n "$read_it" ]; then
    echo "ok    $name (at $read_it%): $(cat "$expected")"
  else
    echo "FAIL  $name: expected \"$(cat "$expected")\", read:"
    printf '        %s\n' "${seen[@]}"
    failed=1
  fi
done
exit $failed
