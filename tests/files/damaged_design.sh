#!/bin/sh
# Design files damaged in their figures, exported with calora --export: each is refused as Open refuses it, with
# error 321, the file's name and the line of the record at fault, exit 1 and nothing written; the sound file the
# damage was made in exports.
# Usage: damaged_design.sh CALORA SCRIPTS WORK
set -u
calora=$1 scripts=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
if ! "$calora" --script "$scripts/house_small.calora" --home "$work" >"$work/walk.log" 2>&1; then
  echo "FAIL: the walk that saves the design failed"; tail -20 "$work/walk.log"; exit 1
fi
sound=$work/house_small.SS
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail=0

export_of() { # FILE: runs the export, leaving the exit code in rc and the errors in err.txt
  rm -f "$work/out.json"
  "$calora" --export "$1" --format json --output "$work/out.json" 2>"$work/err.txt" >/dev/null
  rc=$?
}

export_of "$sound"
if [ $rc -ne 0 ] || [ ! -s "$work/out.json" ]; then
  echo "FAIL: the sound design does not export (exit $rc): $(cat "$work/err.txt")"; exit 1
fi

# NAME|the start of the record to change|what it becomes|words of the refusal
cases='a multiplier of 1e300|room 1 htm lblGainhtmWall |room 1 htm lblGainhtmWall 1e300|lblGainhtmWall
a multiplier of nan|room 1 htm lblLosshtmWall |room 1 htm lblLosshtmWall nan|lblLosshtmWall
200 people in a room|room 1 entry txtPeople |room 1 entry txtPeople 200|People: enter a whole number from 0 to 99
an area of nan|room 1 entry Text1 |room 1 entry Text1 nan|Room square feet
an area of -400|room 1 entry Text1 |room 1 entry Text1 -400|Room square feet
an area of 1e308|room 1 entry Text1 |room 1 entry Text1 1e308|Room square feet
a share of 200 occupants|room 1 share |room 1 share 5,291 10,008 200|200 occupants
a temperature difference of 1e308|model WinterTempDiff |model WinterTempDiff n 1e308|WinterTempDiff
20,000 occupants|model OccupantCount |model OccupantCount 20000|OccupantCount'
echo "$cases" | while IFS='|' read -r name find record says; do
  line=$(grep -n "^$find" "$sound" | head -1 | cut -d: -f1)
  if [ -z "$line" ]; then
    echo "FAIL: $name: the saved design has no record $find"; echo x >>"$work/failed"; continue
  fi
  damaged=$work/damaged.SS
  awk -v n="$line" -v r="$record" 'NR == n { print r; next } { print }' "$sound" >"$damaged"
  export_of "$damaged"
  if [ $rc -ne 1 ] || [ -e "$work/out.json" ] \
     || ! grep -q "^calora: error 321: The design file $damaged is damaged at line $line: .*$says" "$work/err.txt"; then
    echo "FAIL: $name (line $line): exit $rc: $(cat "$work/err.txt")"; echo x >>"$work/failed"
  else
    echo "refused: $name at line $line"
  fi
done
[ -e "$work/failed" ] && fail=1

# Records cut out, with the end record's count made to match: without its stage, and without any design record.
records() { grep -c . "$1"; }
cut_records() { # PATTERN OUT: the sound file without the lines matching PATTERN, recounted
  grep -v -E "$1" "$sound" | grep -v '^end ' >"$2.body"
  n=$(($(records "$2.body") - 1))
  { cat "$2.body"; echo "end $n"; } >"$2"
}
cut_records '^stage ' "$work/nostage.SS"
export_of "$work/nostage.SS"
if [ $rc -ne 1 ] || ! grep -q "error 321: .*nostage.SS.*no stage" "$work/err.txt"; then
  echo "FAIL: a design without its stage: exit $rc: $(cat "$work/err.txt")"; fail=1
fi
cut_records '^(stage|model|form|room|fan) ' "$work/cut.SS"
export_of "$work/cut.SS"
if [ $rc -ne 1 ] || ! grep -q "error 321: .*cut.SS.*without its design records" "$work/err.txt"; then
  echo "FAIL: a design file of version 2 without its design: exit $rc: $(cat "$work/err.txt")"; fail=1
fi
[ $fail -eq 0 ] && echo PASS
exit $fail
