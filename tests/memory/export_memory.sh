#!/bin/sh
# A design exported where memory is limited: reading a file takes memory in proportion to it, so a whole house
# exports under a limit of 200 MB of address space; a file too big for the memory there is is refused with a
# message and exit 1, never an abort.
# Usage: export_memory.sh CALORA SCRIPTS WORK
set -u
calora=$1 scripts=$2 work=$3
limit=200000
rm -rf "$work" && mkdir -p "$work" || exit 1
fail=0

# A whole house as the designer saves it.
if ! "$calora" --script "$scripts/house_small.calora" --home "$work" >"$work/walk.log" 2>&1; then
  echo "FAIL: the walk that saves the design failed"; tail -20 "$work/walk.log"; exit 1
fi
design=$work/house_small.SS
echo "design: $(wc -c <"$design") bytes"
sh -c 'ulimit -v "$1" && exec "$2" --export "$3" --format json' sh "$limit" "$calora" "$design" \
  >"$work/out.json" 2>"$work/err.txt"
rc=$?
if [ $rc -ne 0 ] || ! grep -q '"rooms"' "$work/out.json"; then
  echo "FAIL: the export under ulimit -v $limit ended with exit $rc: $(cat "$work/err.txt")"; fail=1
fi

# A sheet file under the size limit but larger than the memory allowed can hold once read.
python3 - "$work/big.SS" <<'PY' || { echo "FAIL: could not write the large file"; exit 1; }
import sys
with open(sys.argv[1], "wb") as f:
    f.write(b'CALORA-SHEET 1\nsize 10 10\ncell 1 1 "' + b"a" * 60000000 + b'"\nend 2\n')
PY
sh -c 'ulimit -v "$1" && exec "$2" --export "$3" --format json' sh "$limit" "$calora" "$work/big.SS" \
  >/dev/null 2>"$work/err.txt"
rc=$?
if [ $rc -ne 1 ] || ! grep -q 'out of memory' "$work/err.txt"; then
  echo "FAIL: the export of a file too big for the memory ended with exit $rc: $(cat "$work/err.txt")"; fail=1
fi
rm -f "$work/big.SS"
[ $fail -eq 0 ] && echo "PASS"
exit $fail
