#!/usr/bin/env python3
"""Writes the summary-sheet template data/runtime/CALORA.SS in the sheet-file format (docs/sheet-format.md).

Run it again after changing the layout below; the program never writes the template itself. Every cell the
program fills is left empty here and has its label on the same row, in the column to its left.
"""
import os
import sys

COLS, ROWS = 16, 42
FAMILY, SIZE = "Arial", 9

widths = {1: 16, 2: 44, 3: 12, 4: 12, 5: 1, 6: 1, 7: 1, 8: 1, 9: 1,
          10: 12, 11: 24, 12: 8, 13: 15, 14: 13, 15: 10, 16: 9}

cells = {}      # (col, row) -> text
styles = {}     # (col, row) -> list of property strings

TITLE = ['font', f'"{FAMILY}"', '11', '1', '0', '0']
BOLD = ['font', f'"{FAMILY}"', str(SIZE), '1', '0', '0']
ITALIC = ['font', f'"{FAMILY}"', str(SIZE), '0', '1', '0']


def put(col, row, text, *props):
    cells[(col, row)] = text
    if props:
        styles[(col, row)] = [p for group in props for p in group]


def style(col, row, *props):
    styles[(col, row)] = [p for group in props for p in group]


# ---- material and multiplier summary: columns 1 to 4, rows 1 to 34
put(1, 1, "MATERIAL AND MULTIPLIER SUMMARY", TITLE)
put(1, 2, "Heat transfer multipliers (HTM) of the envelope components", ITALIC)
put(1, 4, "Component", BOLD)
put(2, 4, "Description", BOLD)
put(3, 4, "Winter HTM", BOLD, ['align', 'right'])
put(4, 4, "Summer HTM", BOLD, ['align', 'right'])
put(3, 5, "Btuh/sq.ft.", ITALIC, ['align', 'right'])
put(4, 5, "Btuh/sq.ft.", ITALIC, ['align', 'right'])

sections = {6: "Walls", 9: "Windows and glass", 14: "Summer glass by orientation", 21: "Doors",
            24: "Net walls", 27: "Ceilings", 30: "Floors", 33: "Infiltration"}
for row, text in sections.items():
    put(1, row, text, BOLD)

labels = {7: "Wall #1", 8: "Wall #2", 10: "Glass #1", 11: "Glass #2", 12: "Glass door", 13: "Skylight",
          15: "N", 16: "NE or NW", 17: "E or W", 18: "SE or SW", 19: "S", 20: "Skylight",
          22: "Door #1", 23: "Door #2", 25: "Wall #1", 26: "Wall #2", 28: "Ceiling #1", 29: "Ceiling #2",
          31: "Floor #1", 32: "Floor #2", 34: "Infiltration"}
for row, text in labels.items():
    put(1, row, "  " + text)
put(2, 15, "Window glass facing", ITALIC)
put(2, 20, "Skylight glass", ITALIC)
put(2, 34, "Air leakage through the envelope", ITALIC)
# A slab floor loses its heat through its edge: its multipliers are per running foot, not per square foot.
put(2, 30, "Slab floors: Btuh/running ft. of edge", ITALIC)

# ---- design summary: columns 10 to 16, rows 4 to 42 and down as far as the room table runs
put(10, 4, "DESIGN SUMMARY", TITLE)
for top, heading in ((5, "Prepared For"), (12, "Prepared By")):
    put(10, top, heading, BOLD)
    for i, label in enumerate(("Name", "Company", "Street", "City/State/Zip", "Phone")):
        put(10, top + 1 + i, label)
put(10, 19, "Site", BOLD)
put(10, 20, "City, State")
put(10, 21, "Weather station")

put(10, 23, "Design conditions", BOLD)
put(11, 24, "Winter", BOLD)
put(11, 25, "Indoor design temp. (°F)")
put(11, 26, "Outdoor design temp. (°F)")
put(11, 27, "Temperature difference (°F)")
put(11, 28, "Summer", BOLD)
put(11, 29, "Indoor design temp. (°F)")
put(11, 30, "Outdoor design temp. (°F)")
put(11, 31, "Temperature difference (°F)")
put(11, 32, "Design relative humidity (%)")
put(11, 33, "Daily temperature range (°F)")

put(10, 35, "Whole house", BOLD)
put(11, 36, "Heat loss (Btuh)")
put(11, 38, "Heat gain", BOLD)
put(11, 39, "Sensible gain (Btuh)")
put(11, 40, "Latent load (Btuh)")
put(11, 41, "Total gain (Btuh)")
put(11, 42, "Cooling capacity (tons)")

put(13, 5, "Room", BOLD)
put(14, 5, "Sensible Gain", BOLD, ['align', 'right'])
put(15, 5, "Heat Loss", BOLD, ['align', 'right'])
put(16, 5, "Fan CFM", BOLD, ['align', 'right'])
put(14, 6, "Btuh", ITALIC, ['align', 'right'])
put(15, 6, "Btuh", ITALIC, ['align', 'right'])
put(16, 6, "cfm", ITALIC, ['align', 'right'])

# Written figures stand right-aligned under their headings. The room table's figure columns are right-aligned
# as whole columns, so that rooms written below the template's last row stand as the others do.
for row in range(25, 43):
    style(12, row, ['align', 'right'])
col_styles = {14: ['align', 'right'], 15: ['align', 'right'], 16: ['align', 'right']}
for row in list(range(7, 9)) + list(range(10, 14)) + list(range(15, 21)) + list(range(22, 24)) + \
        list(range(25, 27)) + list(range(28, 30)) + list(range(31, 33)) + [34]:
    style(3, row, ['align', 'right'])
    style(4, row, ['align', 'right'])


def quote(s):
    out = '"'
    for ch in s:
        if ch == '\\':
            out += '\\\\'
        elif ch == '"':
            out += '\\"'
        elif ch == '\n':
            out += '\\n'
        elif ch == '\r':
            out += '\\r'
        elif ch == '\t':
            out += '\\t'
        elif ord(ch) < 0x20 or ord(ch) == 0x7f:
            out += '\\u%04x' % ord(ch)
        else:
            out += ch
    return out + '"'


def records():
    yield f"size {COLS} {ROWS}"
    yield f"font {quote(FAMILY)} {SIZE}"
    yield "headers 1 1 0"
    for col in sorted(widths):
        yield f"width {col} {widths[col]}"
    for col in sorted(col_styles):
        yield f"style col {col} " + " ".join(col_styles[col])
    for (col, row) in sorted(styles, key=lambda k: (k[1], k[0])):
        yield f"style cell {col} {row} " + " ".join(styles[(col, row)])
    for (col, row) in sorted(cells, key=lambda k: (k[1], k[0])):
        yield f"cell {col} {row} {quote(cells[(col, row)])}"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "runtime", "CALORA.SS")
    recs = list(records())
    text = "CALORA-SHEET 1\n" + "".join(r + "\n" for r in recs) + f"end {len(recs)}\n"
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


if __name__ == "__main__":
    main()
