#!/bin/sh
# The permit's records of a saved design (the equipment, the ducts, the site's plan-review facts) damaged one by
# one and exported with calora --export: each is refused as Open refuses it, with error 321, the file's name and
# the line of the record at fault, exit 1 and nothing written. The sound file exports its equipment and ducts; the
# same file without those records exports them as null.
# Usage: damaged_permit.sh CALORA SCRIPTS WORK
set -u
calora=$1 scripts=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
if ! "$calora" --script "$scripts/permit_forms.calora" --home "$work" >"$work/walk.log" 2>&1; then
  echo "FAIL: the walk that saves the design failed"; tail -20 "$work/walk.log"; exit 1
fi
sound=$work/permit.SS
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail=0

export_of() { # FILE: runs the export, leaving the exit code in rc and the errors in err.txt
  rm -f "$work/out.json"
  "$calora" --export "$1" --format json --output "$work/out.json" 2>"$work/err.txt" >/dev/null
  rc=$?
}

export_of "$sound"
if [ $rc -ne 0 ] || ! grep -q '"system": "cooling-only"' "$work/out.json" \
   || ! grep -q '"material": "sheet-metal"' "$work/out.json" || ! grep -q '"front_door": "SE"' "$work/out.json"; then
  echo "FAIL: the sound design does not export its permit (exit $rc): $(cat "$work/err.txt")"; exit 1
fi

# NAME|the start of the record to change|what it becomes|words of the refusal
cases='a capacity that is no figure|equipment total |equipment total 36k|Total cooling capacity: enter a whole number
a system nobody makes|equipment system |equipment system geothermal|unknown system of equipment
a negative pressure drop|ducts filter |ducts filter -0.1|Filter pressure drop: enter a number from 0 to 5 in. w.c.
a pressure of nan|ducts external |ducts external nan|External static pressure
a record given twice|ducts supply-length |ducts coil 0.3|the ducts coil is given twice
an unknown duct figure|ducts coil |ducts roughness 0.0003|unknown ducts record
100 bedrooms|site bedrooms |site bedrooms 100|Bedrooms: enter a whole number from 0 to 99
a front door facing up|site frontdoor |site frontdoor Up|which is no direction
a record with a word too many|site licence |site licence M-1234 extra|a site record has 3 fields, not 2'
echo "$cases" | while IFS='|' read -r name find record says; do
  line=$(grep -n "^$find" "$sound" | head -1 | cut -d: -f1)
  if [ -z "$line" ]; then
    echo "FAIL: $name: the saved design has no record $find"; echo x >>"$work/failed"; continue
  fi
  damaged=$work/damaged.SS
  awk -v n="$line" -v r="$record" 'NR == n { print r; next } { print }' "$sound" >"$damaged"
  export_of "$damaged"
  if [ $rc -ne 1 ] || [ -e "$work/out.json" ] \
     || ! grep -q -F "is damaged at line $line: " "$work/err.txt" || ! grep -q -F "$says" "$work/err.txt" \
     || ! grep -q "^calora: error 321: The design file $damaged" "$work/err.txt"; then
    echo "FAIL: $name (line $line): exit $rc: $(cat "$work/err.txt")"; echo x >>"$work/failed"
  else
    echo "refused: $name at line $line"
  fi
done
[ -e "$work/failed" ] && fail=1

# Equipment records without their system: refused at the first equipment record.
grep -v '^equipment system ' "$sound" | grep -v '^end ' >"$work/nosystem.body"
first=$(grep -n '^equipment ' "$work/nosystem.body" | head -1 | cut -d: -f1)
{ cat "$work/nosystem.body"; echo "end $(($(grep -c . "$work/nosystem.body") - 1))"; } >"$work/nosystem.SS"
export_of "$work/nosystem.SS"
if [ $rc -ne 1 ] || ! grep -q "damaged at line $first: the equipment has no system" "$work/err.txt"; then
  echo "FAIL: equipment without its system: exit $rc: $(cat "$work/err.txt")"; fail=1
fi

# The same design as a file written before these records: it opens with no equipment and no ducts.
grep -v -E '^(equipment|ducts|site) ' "$sound" | grep -v '^end ' >"$work/old.body"
{ cat "$work/old.body"; echo "end $(($(grep -c . "$work/old.body") - 1))"; } >"$work/old.SS"
export_of "$work/old.SS"
if [ $rc -ne 0 ] || ! grep -q '"equipment": null' "$work/out.json" || ! grep -q '"ducts": null' "$work/out.json" \
   || ! grep -q '"bedrooms": null' "$work/out.json"; then
  echo "FAIL: a design without the permit's records: exit $rc: $(cat "$work/err.txt")"; fail=1
fi
[ $fail -eq 0 ] && echo PASS
exit $fail
