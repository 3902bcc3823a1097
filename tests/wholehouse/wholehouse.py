#!/usr/bin/env python3
"""Whole-house load sheet: the figures a designer works out by hand for a house, independently of the program.

For each house in this folder (<house>_design.csv and <house>_rooms.csv) it looks the HTMs up in HTM.sqlite and
the site in CLIMATE.sqlite by record and key, works every room's gains and losses, the house totals and the fan
CFM from the load rules, and

  generate OUTDIR            writes OUTDIR/house_<house>.calora: the walk from start-up to the printed PDFs with
                             every figure expected on the forms and on the summary sheet;
  check-pdf HOUSE CALORA SCRIPTS WORK
                             runs the walk with the program CALORA in the folder WORK and compares the text of
                             both printed PDFs (before saving and after reopening) with the same figures; HOUSE
                             may name several houses (small,twostorey), each walked in a folder of its own in WORK.
  check-locales HOUSES CALORA SCRIPTS WORK
                             walks, saves, exports and prints the houses under the C locale and again under
                             de_DE.UTF-8 and fr_FR.UTF-8 (decimal comma) and ja_JP.UTF-8 when the machine has it;
                             the saved files, the exports and the printed text (but for the date printed) must be
                             byte for byte the C run's. Exits 77 (skipped) when de_DE or fr_FR is missing.

Standard library only (sqlite3, csv).
"""

import argparse
import csv
import datetime
import json
import os
import re
import shutil
import struct
import subprocess
import sys
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))
HOUSES = ["small", "twostorey", "large", "basement"]


# ---------------------------------------------------------------------------------------------------------------
# Numbers as the forms hold them
# ---------------------------------------------------------------------------------------------------------------

def single(x):
    """A value stored in a single-precision field."""
    return struct.unpack("f", struct.pack("f", x))[0]


def whole(x, bits=16):
    """Nearest whole number, halves to the even neighbour; overflow outside the type."""
    n = round(x)
    lim = 1 << (bits - 1)
    if n < -lim or n >= lim:
        raise OverflowError(x)
    return n


def plain(x):
    if isinstance(x, int) or float(x).is_integer():
        return str(int(x))
    return "%.15g" % x


def signed(x):
    t = plain(x)
    return t if t.startswith("-") else " " + t


def text_value(s):
    m = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", s)
    return float(m.group(1)) if m else 0.0


def implicit(s):
    t = s.strip().replace(",", "")
    return float(t)  # raises on an empty or non-numeric text, as the conversion does


def fmt(x, pattern):
    """Display patterns ("###,###", "###,##0", "##,###", "##0.0", "##.##", ".##", "#.00", "##.00", "0.####"):
    "0" a required digit, "#" an optional one, "," grouping, the point always shown; rounded to the places shown,
    halves away from zero (on the exact value of the double)."""
    intpat, point, decpat = pattern.partition(".")
    d = Decimal(x).quantize(Decimal(1).scaleb(-len(decpat)), rounding=ROUND_HALF_UP)
    ip, _, dp = format(abs(d), "f").partition(".")
    if ip == "0" and "0" not in intpat:
        ip = ""
    if "," in intpat and ip:
        ip = "{:,}".format(int(ip))
    while len(dp) > decpat.count("0") and dp.endswith("0"):
        dp = dp[:-1]
    out = ip + point + dp
    return ("-" + out) if d < 0 else out


def textform(x):
    """Text form of a number: a leading blank when not negative."""
    return signed(x)


def round_diff(s):
    """The design temperature difference rounded to the table steps of 5."""
    if len(s) == 2:
        return "10"
    head, last = s[:-1], s[-1]
    if last in "05":
        return s
    if last in "12":
        return head + "0"
    if last in "3467":
        return head + "5"
    return textform(text_value(head) + 1) + "0"


def one_decimal(v):
    """The construction grid shows its HTM cells with one decimal place."""
    return text_value(fmt(v, "##0.0"))


# ---------------------------------------------------------------------------------------------------------------
# The databases, read by record and key as the designer looks them up
# ---------------------------------------------------------------------------------------------------------------

def table(db, name):
    import sqlite3
    con = sqlite3.connect(db)
    con.row_factory = sqlite3.Row
    rows = [dict(r) for r in con.execute('SELECT * FROM "%s" ORDER BY rowid' % name)]
    con.close()
    return rows


def first_record(rows, field, prefix, exact=False):
    for i, r in enumerate(rows, 1):
        v = r[field] or ""
        if (v == prefix) if exact else v.startswith(prefix):
            return i
    raise LookupError(prefix)


def station_shown(names, typed):
    """Where the locator puts a typed city among a state's stations: the first name that begins with it, else the
    first that contains it, else the first; letter case and the blanks around it ignored."""
    t = typed.strip().lower()
    for test in (lambda n: n.lower().startswith(t), lambda n: t in n.lower()):
        for i, n in enumerate(names):
            if test(n):
                return i
    return 0


def cell_text(v):
    if v is None:
        return ""
    return plain(v)


# ---------------------------------------------------------------------------------------------------------------
# A house
# ---------------------------------------------------------------------------------------------------------------

class Script:
    def __init__(self):
        self.lines = []

    def __call__(self, *words):
        self.lines.append(" ".join(q(w) for w in words))

    def comment(self, text=""):
        self.lines.append(("# " + text).rstrip())

    def blank(self):
        self.lines.append("")


def q(w):
    w = str(w)
    if w == "":
        return '""'
    if re.search(r'[\s"\\]', w) or w.startswith("#"):
        return '"' + w.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'
    return w


def read_design(house):
    with open(os.path.join(HERE, house + "_design.csv"), newline="") as f:
        return {r["key"]: r["value"] for r in csv.DictReader(f)}


def read_rooms(house):
    with open(os.path.join(HERE, house + "_rooms.csv"), newline="") as f:
        return list(csv.DictReader(f))


SUMMER_OPTION = {  # (row, column) -> (summer option, summer ACH, winter option, winter ACH)
    ("best", 0): ("Option3D4", 0.2, "Option3D13", 0.4), ("ave", 0): ("Option3D5", 0.5, "Option3D16", 1.0),
    ("poor", 0): ("Option3D6", 0.7, "Option3D19", 1.6), ("best", 1): ("Option3D7", 0.2, "Option3D14", 0.3),
    ("ave", 1): ("Option3D8", 0.4, "Option3D17", 0.8), ("poor", 1): ("Option3D9", 0.6, "Option3D20", 1.2),
    ("best", 2): ("Option3D10", 0.2, "Option3D15", 0.3), ("ave", 2): ("Option3D11", 0.4, "Option3D18", 0.7),
    ("poor", 2): ("Option3D12", 0.5, "Option3D21", 1.0),
}
FIREPLACE = {"0": "SSCheck1", "1": "SSCheck2", "2": "SSCheck3"}
TIGHTNESS = {"best": "SSOption1", "average": "SSOption2", "poor": "SSOption3"}
ALLOWANCE = {("1", "best"): 0.1, ("1", "average"): 0.2, ("1", "poor"): 0.6,
             ("2", "best"): 0.2, ("2", "average"): 0.4, ("2", "poor"): 1.2}
DUCT_LOCATION = {"conditioned": "SSOption4", "unconditioned": "Option3D23", "outdoor": "Option3D22",
                 "slab": "Option3D24"}
DUCT_R = {"none": "Option3D25", "R2": "Option3D26", "R4": "Option3D27", "R6": "Option3D28", "R7": "Option3D29",
          "R9": "Option3D30"}
DUCT_TABLE = {
    "unconditioned": {"none": (0.20, 0.15), "R2": (0.15, 0.10), "R4": (0.10, 0.05), "R6": (0.05, 0.0)},
    "outdoor": {"none": (0.30, 0.30), "R2": (0.20, 0.20), "R4": (0.15, 0.15), "R6": (0.10, 0.10)},
    "slab": {"none": (0.25, 0.10), "R4": (0.15, 0.05), "R7": (0.10, 0.0), "R9": (0.05, 0.0)},
}
SUPPLY = {"lt120": "Option3D31", "ge120": "Option3D32"}
# The captions "Other Considerations" shows for the choices, as the assumptions page prints them.
QUALITY_NAME = {"best": "Best", "ave": "Average", "average": "Average", "poor": "Poor"}
DUCT_LOCATION_CAPTION = {"conditioned": "Conditioned Area", "unconditioned": "Unconditioned Enclosed  Area",
                         "outdoor": "Outdoor Ambient", "slab": "Buried in/under Slab"}
SUPPLY_CAPTION = {"lt120": "less than 120\u00b0F", "ge120": "120\u00b0 or greater"}
ORIENT = [("N", "txtNgainft", "chkInWall2N", "lblGainhtmN", "lblGainN"),
          ("NE", "txtNEgainft", "chkInWall2NE", "lblGainhtmNE", "lblGainNE"),
          ("EW", "txtEWgainft", "chkInWall2EW", "lblGainhtmEW", "lblGainEW"),
          ("SE", "txtSEgainft", "chkInWall2SE", "lblGainhtmSE", "lblGainSE"),
          ("S", "txtSgainft", "chkInWall2S", "lblGainhtmS", "lblGainS")]
GAIN_FIELDS = ["lblGainN", "lblGainNE", "lblGainEW", "lblGainSE", "lblGainS", "lblGainSky", "lblGainDrA",
               "lblGainDrB", "lblGainWall", "lblGainWall2", "lblGainCeilA", "lblGainCeilB", "lblGainFloorA",
               "lblGainFloorB", "lblGainOpen", "lblPeopleAppl"]
LOSS_FIELDS = ["lblLossWinA", "lblLossWinB", "lblLossDrGlass", "lblLossSky", "lblLossDrA", "lblLossDrB",
               "lblLossWall", "lblLossWall2", "lblLossCeilA", "lblLossCeilB", "lblLossFloorA", "lblLossFloorB",
               "lblLossOpen"]


class House:
    def __init__(self, name, htm_db, climate_db):
        self.name = name
        self.d = read_design(name)
        self.rooms = read_rooms(name)
        self.cons = table(htm_db, "WinterSummerHTMs")
        self.wglass = table(htm_db, "WinterGlass")
        self.sglass = table(htm_db, "SummerGlass")
        self.climate = table(climate_db, "Weather Data")
        self.s = Script()
        self.model = {}
        self.results = []  # (room number, name, gain text, loss text)

    # ---- site ---------------------------------------------------------------------------------------------
    def site(self):
        d, s = self.d, self.s
        state, city = d["state"], d["city"]
        recs = [r for r in self.climate if r["State"] == state]
        names = [r["City"] for r in recs]
        # The walk types the station's name as the site city; the arrows go on from where that puts the locator.
        at = names.index(city)
        steps = at - station_shown(names, city)
        rec = recs[at]
        win_in = whole(text_value(d["winter_in"]))
        sum_in = text_value(d["summer_in"])
        rh = int(d["rh"])
        wout = rec["Winter Design"]
        sout = whole(rec["Summer Design"])
        self.wdiff = text_value(round_diff(textform(win_in - wout)))
        self.sdiff = 0 if sout <= sum_in else text_value(round_diff(textform(sout - sum_in)))
        swing = rec["Swing"]
        col = "10M" if self.sdiff == 10 and swing == "H" else textform(self.sdiff) + swing
        self.wkey = textform(self.wdiff).strip()
        self.skey = col.strip()
        self.gkey = textform(self.sdiff).strip()
        self.grains = whole(rec["Gr_Diff_55_RH"] if rh == 55 else rec["Gr_Diff_50_RH"])
        self.wout = wout
        found = "the typed city finds it" if steps == 0 else "%d records %s the one the typed city finds" % (
            abs(steps), "after" if steps > 0 else "before")
        s.comment("Site: %s, %s (%s): winter %s / summer %s F, swing %s, "
                  "indoor %s / %s," % (city, state, found, plain(wout), plain(rec["Summer Design"]), swing, plain(win_in), plain(sum_in)))
        s.comment("  %d %% RH: differences %s and %s, construction summer column %s, summer glass column %s, grains %d."
                  % (rh, plain(self.wdiff), plain(self.sdiff), self.skey, self.gkey, self.grains))
        s("start", "--skip-title")
        s("wait-for", "frmSiteInfo")
        s("type", "frmSiteInfo.txtForName", d["title"])
        s("choose", "frmSiteInfo.Combo1", state)
        s("type", "frmSiteInfo.txtSiteCity", city)
        s("type", "frmSiteInfo.txtWinterInTemp", d["winter_in"])
        s("type", "frmSiteInfo.txtSummerInTemp", d["summer_in"])
        s("click", "frmSiteInfo.opt55RH" if rh == 55 else "frmSiteInfo.opt50RH")
        s("click", "frmSiteInfo.cmdSiteOK")
        for _ in range(abs(steps)):
            s("navigate", "frmSiteInfo.datState", "next" if steps > 0 else "previous")
        s("expect", "frmSiteInfo.txtCity", "text", city)
        s("click", "frmSiteInfo.cmdSiteLocatorOK")
        s("wait-for", "SS_Case")
        s("expect", "field", "StationName", city)
        s("expect", "cell", 11, 21, city)
        s("expect", "field", "WinterTempDiff", plain(self.wdiff))
        s("expect", "field", "SummerTempDiff", plain(self.sdiff))
        s("expect", "field", "SummerHtmColumn", col)
        s("expect", "field", "GrainsDiff", str(self.grains))
        self.conditions = [(25, plain(win_in)), (26, plain(wout)), (27, plain(self.wdiff)), (29, plain(sum_in)),
                           (30, plain(sout)), (31, plain(self.sdiff)), (32, str(rh)),
                           (33, textform(rec["Daily Range"]))]
        for row, text in self.conditions:
            s("expect", "cell", 12, row, text)

    # ---- envelope -----------------------------------------------------------------------------------------
    def take_construction(self, key, box, button, prefix, sheet_rows, loss_field, gain_field, slab_box=None):
        d, s = self.d, self.s
        rec = d.get(key, "")
        if not rec:
            return None
        rec = int(rec)
        slab = d.get(key + "_slab", "") == "yes"
        if slab_box and slab:
            s("click", "SS_Case." + slab_box)
        if prefix == "floor":
            prefix = "Floors,Con" if slab else "Floors,over"
        start = first_record(self.cons, "General Area", prefix) if prefix else 1
        if key != "wall1":  # leaving the square feet has highlighted the Wall 1 box already
            s("click", "SS_Case." + box)
        for _ in range(rec - start):
            s("navigate", "SS_Case.SS_Bound", "next")
        s("click", "SS_Case." + button)
        r = self.cons[rec - 1]
        loss, gain = one_decimal(r[self.wkey]), one_decimal(r[self.skey])
        self.model[loss_field], self.model[gain_field] = loss, gain
        desc = r["General Area"] + ("," + r["Sheathing"] if prefix == "Walls" else "")
        s.comment("  %s: record %d %s: winter %s, summer %s" % (key, rec, desc, fmt(loss, "##0.0"),
                                                                 fmt(gain, "##0.0")))
        s("expect", "field", loss_field, plain(loss))
        s("expect", "field", gain_field, plain(gain))
        for row in sheet_rows:
            s("expect", "cell", 2, row, desc)
            s("expect", "cell", 3, row, fmt(loss, "##0.0"))
            s("expect", "cell", 4, row, fmt(gain, "##0.0"))
        self.material.append((desc, fmt(loss, "##0.0"), fmt(gain, "##0.0")))
        self.desc[key] = desc
        return rec

    def take_glass(self, key, box, button, start_type, exact, sheet_row, loss_field):
        d, s = self.d, self.s
        rec = d.get(key, "")
        if not rec:
            return None
        rec = int(rec)
        start = first_record(self.wglass, "Window/Door Type", start_type, exact)
        if key != "glass1":
            s("click", "SS_Case." + box)
        for _ in range(rec - start):
            s("navigate", "SS_Case.SS_Bound2", "next")
        s("click", "SS_Case." + button)
        r = self.wglass[rec - 1]
        loss = r[self.wkey]
        desc = "%s,%s,%s" % (r["Window/Door Type"], r["Frame Type"], r["Glass Type"])
        self.model[loss_field] = single(loss) if key == "skylight" else loss
        s.comment("  %s: record %d %s: winter %s" % (key, rec, desc, cell_text(loss)))
        s("expect", "field", loss_field, plain(loss))
        s("expect", "cell", 2, sheet_row, desc)
        s("expect", "cell", 3, sheet_row, cell_text(loss))
        self.material.append((desc, cell_text(loss), None))
        self.desc[key] = desc
        return rec

    def rated_glass(self, shade, names):
        """The general window glass by its label: worked here from the published factors the glass rows come from
        (data/glass-load-factors.csv at 40 N and the shading factor of data/htm-coefficients.csv), in exact
        decimals, each rounded to one place halves up."""
        d, s, m = self.d, self.s, self.model
        u, shgc = Decimal(d["glass_u"]), Decimal(d["glass_shgc"])
        with open(os.path.join(HERE, "..", "..", "data", "glass-load-factors.csv"), newline="") as f:
            factors = {r["orientation"]: r for r in csv.DictReader(f)}
        with open(os.path.join(HERE, "..", "..", "data", "htm-coefficients.csv"), newline="") as f:
            coef = {(r["Name"], r["Key"]): Decimal(r["Value"]) for r in csv.DictReader(f)}
        iac = coef[("internal shading IAC", "")] if shade else Decimal(1)
        ref = coef[("glass SHGC reference", "")]
        td, ctd = Decimal(self.wkey), Decimal(self.gkey)
        one = Decimal("0.1")
        s("type", "SS_Case.txtGlassU", d["glass_u"])
        s("type", "SS_Case.txtGlassSHGC", d["glass_shgc"])
        s("click", "SS_Case.optGlassRated")
        s.comment("  rated window U %s, SHGC %s: PSF x CLF x SHGC x IAC / 0.87 + U x %s" % (u, shgc, ctd))
        for i, field in enumerate(names):
            o = ["N", "NE or NW", "E or W", "SE or SW", "S"][i]
            r = factors[o]
            clf = Decimal(r["clf_avg_with_internal_shade" if shade else "clf_avg_no_internal_shade"])
            v = float((Decimal(r["psf_lat40"]) * clf * shgc * iac / ref + u * ctd).quantize(one, ROUND_HALF_UP))
            m[field] = single(v) if field == "GainHtmNE" else v
            s("expect", "field", field, plain(v))
            s("expect", "cell", 4, 15 + i, "%.1f" % v)
            self.summer_glass.append((o, "%.1f" % v))
        loss = float((u * td).quantize(one, ROUND_HALF_UP))
        desc = "By rating,U %.2f,SHGC %.2f" % (u, shgc)
        m["LossHtmWinA"] = loss
        s("expect", "field", "GlassRatedU", plain(float(u)))
        s("expect", "field", "LossHtmWinA", plain(loss))
        s("expect", "cell", 2, 10, desc)
        s("expect", "cell", 3, 10, "%.1f" % loss)
        self.material.append((desc, "%.1f" % loss, None))
        self.desc["glass1"] = desc

    def envelope(self):
        d, s, m = self.d, self.s, self.model
        self.material = []
        self.desc = {}
        s.blank()
        s.comment("Envelope: ceiling height %s, %s sq ft of windows and doors, %s sq ft." % (
            d["ceiling_height"], d["window_door_area"], d["floor_area"]))
        s("type", "SS_Case.txtCeilingHeight", d["ceiling_height"])
        s("type", "SS_Case.txtTotOpen", d["window_door_area"])
        s("type", "SS_Case.txtSqFt", d["floor_area"])
        s("focus", "SS_Case.txtCeilingHeight")
        # The common height reaches the design and the rooms as typed, decimal and all.
        self.ceil_ht = plain(text_value(d["ceiling_height"]))
        self.wda = whole(implicit(d["window_door_area"]))
        self.floor_area = whole(implicit(d["floor_area"]))
        self.volume = whole(self.floor_area * text_value(d["ceiling_height"]), 32)
        s("expect", "field", "CommonCeilingHeight", str(self.ceil_ht))
        s("expect", "field", "WindowDoorArea", str(self.wda))
        self.take_construction("wall1", "Label9", "Command5", "Walls", (25, 7), "LossHtmWall", "GainHtmWall")
        self.flags = {}
        self.flags["Wall2Chosen"] = self.take_construction("wall2", "Label11", "Command6", "Walls", (26, 8),
                                                           "LossHtmWall2", "GainHtmWall2") is not None
        self.take_construction("floor1", "Label4", "Command7", "floor", (31,), "LossHtmFloorA", "GainHtmFloorA",
                               "Check3D1")
        self.flags["Floor2Chosen"] = self.take_construction("floor2", "Label6", "Command8", "floor", (32,),
                                                            "LossHtmFloorB", "GainHtmFloorB",
                                                            "Check3D2") is not None
        self.take_construction("door1", "Label5", "Command1", "", (22,), "LossHtmDoorA", "GainHtmDoorA")
        self.flags["Door2Chosen"] = self.take_construction("door2", "Label7", "Command3", "", (23,), "LossHtmDoorB",
                                                           "GainHtmDoorB") is not None
        self.take_construction("ceiling1", "Label13", "Command2", "Ceilings", (28,), "LossHtmCeilA", "GainHtmCeilA")
        self.flags["Ceiling2Chosen"] = self.take_construction("ceiling2", "Label15", "Command4", "Ceilings", (29,),
                                                              "LossHtmCeilB", "GainHtmCeilB") is not None
        # Summer glass: a block of five records by glazing and shading, or the label's rating.
        shade = d["shading"] == "yes"
        glazing = d["glazing"]
        s("click", "SS_Case.chkShade" if shade else "SS_Case.chkNoshade")
        self.summer_glass = []
        names = ["GainHtmN", "GainHtmNE", "GainHtmEW", "GainHtmSE", "GainHtmS"]
        if glazing == "rated":
            self.rated_glass(shade, names)
        else:
            b = {"single": 1, "double": 6, "triple": 11}[glazing] + (25 if shade else 0)
            s("click", "SS_Case." + {"single": "Option3D1", "double": "Option3D2", "triple": "Option3D3"}[glazing])
            s.comment("  summer glass records %d to %d (%s), column %s" % (b, b + 4, self.sglass[b - 1]["Glazing"],
                                                                           self.gkey))
            for i, field in enumerate(names):
                v = self.sglass[b - 1 + i][self.gkey]
                m[field] = single(v) if field == "GainHtmNE" else v
                s("expect", "field", field, plain(v))
                # the summer glass grid shows its first fifteen rows with one decimal, the others as stored
                shown = fmt(v, "##0.0") if b + i <= 15 else cell_text(v)
                s("expect", "cell", 4, 15 + i, shown)
                self.summer_glass.append((["N", "NE or NW", "E or W", "SE or SW", "S"][i], shown))
            pane = {"single": "Sgl. Pane", "double": "Dbl. Pane", "triple": "Triple Pane"}[glazing]
            self.take_glass("glass1", "Label8", "Command9", pane, True, 10, "LossHtmWinA")
        # the second glass searches the triple panes when the general glass is given by its rating
        g2 = {"single": "Sgl", "double": "Dbl", "triple": "Triple", "rated": "Triple"}[glazing]
        self.flags["Glass2Chosen"] = self.take_glass("glass2", "Label10", "Command10", g2, False, 11,
                                                     "LossHtmWinB") is not None
        self.flags["GlassDoorChosen"] = self.take_glass("glass_door", "Label12", "Command11", "Sliding", False, 12,
                                                        "LossHtmDoorGlass") is not None
        self.flags["SkylightChosen"] = self.take_glass("skylight", "Label14", "Command12", "Sky", False, 13,
                                                       "LossHtmSky") is not None
        if self.flags["SkylightChosen"]:
            dirs = ["N", "NE/NW", "E/W", "SE/SW", "S"]
            off = dirs.index(d["sky_direction"])
            s("click", "SS_Case.SSOption%d" % (4 + off))
            single_sky = d["sky_glazing"] == "single"
            s("click", "SS_Case." + ("SSOption1" if single_sky else "SSOption2"))
            row = (16 if single_sky else 21) + off
            v = self.sglass[row - 1][self.gkey]
            m["GainHtmSky"] = single(v)
            s.comment("  skylight summer glass record %d: %s" % (row, cell_text(v)))
            s("expect", "field", "GainHtmSky", plain(v))
            s("expect", "cell", 4, 20, cell_text(v))  # skylight rows lie past the grid's formatted fifteen
            self.summer_glass.append(("Skylight", cell_text(v)))
        for f in self.flags:
            s("expect", "field", f, "-1" if self.flags[f] else "0")
        for f in ("LossHtmWall2", "GainHtmWall2", "LossHtmFloorB", "GainHtmFloorB", "LossHtmDoorB", "GainHtmDoorB",
                  "LossHtmCeilB", "GainHtmCeilB", "LossHtmWinB", "LossHtmDoorGlass", "LossHtmSky", "GainHtmSky"):
            m.setdefault(f, 0.0)
        s("click", "SS_Case.SSCommand1")
        s("wait-for", "frmACH")
        s("expect", "field", "FloorArea", str(self.floor_area))
        s("expect", "field", "HouseVolume", str(self.volume))

    # ---- infiltration and ducts -----------------------------------------------------------------------------
    def infiltration(self):
        d, s, m = self.d, self.s, self.model
        fp, tight = d["fireplaces"], d.get("fireplace_tightness", "")
        column = 0 if self.floor_area < 1500 else (1 if self.floor_area < 2101 else 2)
        sopt, sach, wopt, wach = SUMMER_OPTION[(d["construction"], column)]
        s.blank()
        s.comment("Other Considerations: %s fireplace(s) %s, construction %s, column %d; ducts %s %s %s." % (
            fp, tight, d["construction"], column, d["duct_location"], d.get("duct_r", ""), d["supply"]))
        s("click", "frmACH." + FIREPLACE[fp])
        if fp != "0":
            s("click", "frmACH." + TIGHTNESS[tight])
        s("click", "frmACH." + sopt)
        s("expect", "frmACH." + wopt, "checked")
        allowance = 0.0 if fp == "0" else ALLOWANCE[(fp, tight or "poor")]
        winter_ach = single(single(wach) + allowance)
        s("click", "frmACH." + DUCT_LOCATION[d["duct_location"]])
        if d["duct_location"] != "conditioned":
            s("click", "frmACH." + DUCT_R[d["duct_r"]])
            s("click", "frmACH." + SUPPLY[d["supply"]])
        s("click", "frmACH.SSCommand1")
        s("expect", "no-message")
        s("expect", "error", "none")
        # Ducts
        if d["duct_location"] == "conditioned":
            loss, gain = 0.0, 0.0
        else:
            loss, gain = DUCT_TABLE[d["duct_location"]][d["duct_r"]]
        if d["supply"] == "ge120":
            loss = loss + 0.05
        if self.wout > 15:
            loss = loss - 0.05 if loss > 0.05 else 0
        self.duct_loss, self.duct_gain = loss, single(gain)
        # Infiltration
        wcfm = single(winter_ach * self.volume * 0.0167)
        wsens = whole(1.1 * wcfm * self.wdiff, 32)
        whtm = single(text_value(fmt(wsens / self.wda, "##.00")))
        scfm = sach * self.volume * 0.0167
        ssens = whole(1.1 * scfm * self.sdiff, 32)
        shtm_text = fmt(ssens / self.wda, "##.00")
        latent = int(self.grains * scfm * 0.68)
        self.winter_infil_htm, self.summer_infil_htm = whtm, shtm_text
        self.latent = latent
        s.comment("  winter ACH %s + %s, %s cfm, %d Btuh, HTM %s; summer ACH %s, %s cfm, %d Btuh, HTM %s;" % (
            plain(wach), plain(allowance), "%.4f" % wcfm, wsens, fmt(whtm, "##.00"), plain(sach), "%.4f" % scfm,
            ssens, shtm_text))
        s.comment("  latent %d x %.4f x .68 = %d; duct loss %s, gain %s" % (self.grains, scfm, latent,
                                                                          fmt(loss, "#.00"), fmt(gain, "#.00")))
        s("expect", "field", "WinterACH", plain(winter_ach))
        s("expect", "field", "SummerACH", plain(sach))
        s("expect", "field", "WinterInfilCfm", plain(wcfm))
        s("expect", "field", "WinterInfilHtm", plain(whtm))
        s("expect", "field", "SummerInfilHtm", shtm_text)
        s("expect", "field", "LatentInfilLoad", str(latent))
        s("expect", "field", "WholeHouseLatentLoad", str(latent))
        s("expect", "field", "DuctLossFactor", plain(loss))
        s("expect", "field", "DuctGainFactor", plain(single(gain)))
        s("expect", "cell", 3, 34, cell_single(whtm))
        s("expect", "cell", 4, 34, shtm_text)
        s("expect", "frmRoom", "visible")
        self.material.append(("infiltration", cell_single(whtm), shtm_text))
        # What the assumptions page says of the infiltration and the ducts.
        ducted = d["duct_location"] != "conditioned"
        fireplaces = "None" if fp == "0" else fp + ", " + (QUALITY_NAME[tight] if tight else "Poor (no tightness chosen)")
        self.infil_assumptions = [
            ("Winter air changes per hour", cell_single(winter_ach)),
            ("Summer air changes per hour", plain(sach)),
            ("Construction quality", QUALITY_NAME[d["construction"]]),
            ("Floor-area class (sq ft)", ["<1500", "1500-2100", ">2100"][column]),
            ("Fireplaces", fireplaces),
            ("Infiltration latent load (Btuh)", fmt(max(0, latent), "###,##0")),
        ]
        self.duct_assumptions = [
            ("Duct location", DUCT_LOCATION_CAPTION[d["duct_location"]]),
            ("Duct insulation", d["duct_r"] if ducted and d["duct_r"] != "none" else ("None" if ducted else "")),
            ("Supply temperature", SUPPLY_CAPTION[d["supply"]] if ducted else ""),
            ("Duct loss factor", fmt(loss, "#.00")),
            ("Duct gain factor", fmt(single(gain), "#.00")),
        ]

    # ---- rooms ---------------------------------------------------------------------------------------------
    def room_labels(self, n):
        """The HTM labels of room n as the transfer writes them."""
        m = self.model
        lab = {}
        pairs = [("lblGainhtmN", "GainHtmN"), ("lblGainhtmNE", "GainHtmNE"), ("lblGainhtmEW", "GainHtmEW"),
                 ("lblGainhtmSE", "GainHtmSE"), ("lblGainhtmS", "GainHtmS"), ("lblGainhtmSky", "GainHtmSky"),
                 ("lblLosshtmWinA", "LossHtmWinA"), ("lblLosshtmWinB", "LossHtmWinB"),
                 ("lblLosshtmDrGlass", "LossHtmDoorGlass"), ("lblLosshtmSky", "LossHtmSky"),
                 ("lblGainhtmDrA", "GainHtmDoorA"), ("lblGainhtmDrB", "GainHtmDoorB"),
                 ("lblLosshtmDrA", "LossHtmDoorA"), ("lblLosshtmDrB", "LossHtmDoorB"),
                 ("lblGainhtmWall", "GainHtmWall"), ("lblGainhtmWall2", "GainHtmWall2"),
                 ("lblLosshtmWall", "LossHtmWall"), ("lblLosshtmWall2", "LossHtmWall2"),
                 ("lblGainhtmCeilA", "GainHtmCeilA"), ("lblGainhtmCeilB", "GainHtmCeilB"),
                 ("lblLosshtmCeilA", "LossHtmCeilA"), ("lblLosshtmCeilB", "LossHtmCeilB"),
                 ("lblGainhtmFloorA", "GainHtmFloorA"), ("lblGainhtmFloorB", "GainHtmFloorB"),
                 ("lblLosshtmFloorA", "LossHtmFloorA"), ("lblLosshtmFloorB", "LossHtmFloorB")]
        for label, field in pairs:
            lab[label] = fmt(m[field], "##0.0")
        lab["lblGainhtmOpen"] = fmt(text_value(self.summer_infil_htm), "##.##")
        lab["lblLosshtmOpen"] = fmt(self.winter_infil_htm, "##.##")
        # every room shows its duct factors in one pattern
        lab["lblDuctGainhtm"] = fmt(self.duct_gain, "#.00")
        lab["lblDuctLosshtm"] = fmt(self.duct_loss, "#.00")
        return lab

    def room_page(self, n, r, f, lab, ceil_ht):
        """The room's "Room Loads" page as the sheet works it out: its header, one line per surface that has an
        area (the room form's rows in its order, each with the component's description, area, multipliers and
        Btuh), the internal gain, sub-totals, duct rows and totals; the fan CFM is filled in after the CFM step."""
        desc = self.desc
        slab = {"A": self.d.get("floor1_slab", "") == "yes", "B": self.d.get("floor2_slab", "") == "yes"}
        lines = []

        def line(caption, component, area, key=None, gain=True, loss=True, feet=False, gain_key=None, loss_key=None):
            area = (area or "").strip()
            if area == "" or text_value(area.replace(",", "")) == 0:
                return
            gk, lk = gain_key or key, loss_key or key
            lines.append({
                "surface": caption,
                "construction": desc.get(component, "") if component != "infiltration" else "Infiltration",
                "area": area, "feet": feet,
                "gain_htm": lab.get("lblGainhtm" + gk, "") if gain else "",
                "gain": f.get("lblGain" + gk, "") if gain else "",
                "loss_htm": lab.get("lblLosshtm" + lk, "") if loss else "",
                "loss": f.get("lblLoss" + lk, "") if loss else ""})

        for (key, box, chk, htm, gain), caption in zip(ORIENT, ["North", "NE/NW", "E/W", "SE/SW", "South"]):
            line(caption, "glass1", r[key.lower()], key, loss=False)
        line("Skylight", "skylight", r["sky"], "Sky")
        line("Window A", "glass1", f.get("lblLossftWinA", ""), "WinA", gain=False)
        line("Window B", "glass2", r["win_b"], "WinB", gain=False)
        line("Glass Door", "glass_door", r["glass_door"], "DrGlass", gain=False)
        line("Door A", "door1", r["door_a"], "DrA")
        line("Door B", "door2", r["door_b"], "DrB")
        line("Wall", "wall1", f.get("txtWallft", ""), "Wall")
        line("Wall2", "wall2", f.get("txtWall2ft", ""), "Wall2")
        line("Ceiling A", "ceiling1", f.get("txtCeilAft", ""), "CeilA")
        line("Ceiling B", "ceiling2", f.get("txtCeilBft", ""), "CeilB")
        line("Floor A", "floor1", f.get("txtFloorAft", ""), "FloorA", feet=slab["A"])
        line("Floor B", "floor2", f.get("txtFloorBft", ""), "FloorB", feet=slab["B"])
        line("Openings", "infiltration", f.get("lblOpengainft", ""), "Open")

        def count(entered, one, many):
            entered = entered or "0"
            return "%s %s" % (entered, one if entered == "1" else many)
        return {"number": n, "name": r["name"], "area": r["area"], "ceil_ht": ceil_ht, "lines": lines,
                "internal": f.get("lblPeopleAppl", ""),
                "internal_text": count(r["people"], "person", "people") + ", " + count(r["appl"], "appliance",
                                                                                    "appliances"),
                "sub": (f["lblGainSub"], f["lblLossSub"]),
                "duct_factor": (lab["lblDuctGainhtm"], lab["lblDuctLosshtm"]),
                "duct": (f["lblDuctGain"], f["lblDuctLoss"]),
                "total": (f["lblTotSenGain"], f["lblTotLoss"])}

    def rooms_walk(self):
        s = self.s
        self.pages = []
        self.room_figures = {}
        self.sens = 0.0
        self.loss = 0.0
        self.occupants = "0"
        self.occ_latent = 0
        self.whl = self.latent
        self.ceil_areas = {"CeilingAArea": 0, "CeilingBArea": 0, "FloorAArea": 0, "FloorBArea": 0}
        for n, room in enumerate(self.rooms, 1):
            self.room(n, room)
        s.blank()
        total = self.whl + self.sens
        s.comment("The house: sensible %s, loss %s, latent %d + %s x 230 = %s, total gain %s." % (
            plain(self.sens), plain(self.loss), self.latent, self.occupants, plain(self.whl), plain(total)))
        self.total = total
        s("expect", "field", "WholeHouseSensibleGain", plain(self.sens))
        s("expect", "field", "WholeHouseHeatLoss", plain(self.loss))
        s("expect", "field", "OccupantCount", self.occupants)
        s("expect", "field", "OccupantLatentGain", str(self.occ_latent))
        s("expect", "field", "WholeHouseLatentLoad", plain(self.whl))
        s("expect", "field", "WholeHouseTotalGain", plain(total))
        self.totals = [(36, fmt(self.loss, "###,###")), (39, fmt(self.sens, "###,###")),
                       (40, fmt(self.whl, "###,###")), (41, fmt(total, "###,###")),
                       (42, fmt(implicit(fmt(total, "###,###")) / 12000, "#,##0.0"))]
        for row, text in self.totals:
            s("expect", "cell", 12, row, text)

    def room(self, n, r):
        s = self.s
        F = "frmRoom" if n == 1 else "frmRoom[%d]" % n
        lab = self.room_labels(n)
        f = {}  # fields written by the walk: name -> text

        def tv(name):
            return text_value(f.get(name, lab.get(name, "")))

        s.blank()
        s.comment("---- Room %d, %s" % (n, r["name"]))
        if n > 1:
            s("wait-for", F)
            s("expect", F, "caption", "Room %d Data" % n)
        for name in ("lblDuctGainhtm", "lblDuctLosshtm", "lblGainhtmOpen", "lblLosshtmOpen", "lblGainhtmWall",
                     "lblLosshtmWall", "lblGainhtmCeilA", "lblLosshtmFloorA", "lblGainhtmN"):
            s("expect", F + "." + name, "caption", lab[name])
        s("expect", F + ".txtCeilHt", "text", str(self.ceil_ht))
        s("choose", F + ".cboRm", r["name"])
        s("type", F + ".Text1", r["area"])
        room_area = whole(implicit(r["area"]))
        s("focus", F + ".txtCeilHt")
        s("expect", F, "caption", "Room %d Data - %s" % (n, r["name"]))
        s("wait-for", "CeilFloor")
        ca = self.ceil_areas
        for key, field, panel, chosen in (("ceil_a", "CeilingAArea", "CA", True), ("floor_a", "FloorAArea", "FA", True),
                                         ("ceil_b", "CeilingBArea", "CB", self.flags["Ceiling2Chosen"]),
                                         ("floor_b", "FloorBArea", "FB", self.flags["Floor2Chosen"])):
            v = r[key]
            if not chosen:
                if v not in ("", "none"):
                    raise ValueError("room %d: %s without a second construction" % (n, key))
                continue
            box = {"CA": "txtCeilA", "FA": "txtFloorA", "CB": "txtCeilB", "FB": "txtFloorB"}[panel]
            slab = self.d.get({"FA": "floor1_slab", "FB": "floor2_slab"}.get(panel, ""), "") == "yes"
            if v == "same" and slab:
                raise ValueError("room %d: a slab floor is measured by its edge, in running feet, not 'same'" % n)
            if v == "same":
                s("click", "CeilFloor.Opt%s1" % panel)
                ca[field] = room_area
            elif v in ("", "none"):
                s("click", "CeilFloor.Opt%s3" % panel)
                ca[field] = 0
            else:
                s("type", "CeilFloor." + box, v)
                s("expect", "CeilFloor.Opt%s2" % panel, "checked")
                # the A areas are read as text values, the B areas as implicit numbers
                ca[field] = whole(text_value(v)) if panel in ("CA", "FA") else whole(implicit(v))
        s("click", "CeilFloor.SSCommand1")
        for field in ca:
            s("expect", "field", field, str(ca[field]))
        ceil_ht = r.get("ceil_ht", "") or str(self.ceil_ht)
        if r.get("ceil_ht", ""):
            s("type", F + ".txtCeilHt", ceil_ht)
        # Gross Wall 1, the ceilings and floors
        s("type", F + ".txtRunFt", r["run_ft"])
        s("focus", F + ".txtPeople")
        s("wait-for", "frmAddWall")
        g = whole(text_value(r["run_ft"]) * text_value(ceil_ht))
        f["lblGrossWall"] = plain(g)
        net1 = g
        f["txtWallft"] = signed(net1)

        def wall1_row():
            if f["txtWallft"] != "":
                f["lblGainWall"] = plain(whole(tv("txtWallft") * tv("lblGainhtmWall"), 32))
                f["lblLossWall"] = plain(whole(tv("txtWallft") * tv("lblLosshtmWall"), 32))
        wall1_row()
        for box, field in (("txtCeilAft", "CeilingAArea"), ("txtCeilBft", "CeilingBArea"),
                           ("txtFloorAft", "FloorAArea"), ("txtFloorBft", "FloorBArea")):
            f[box] = plain(ca[field])
        for box, kind in (("txtCeilAft", "CeilA"), ("txtCeilBft", "CeilB"), ("txtFloorAft", "FloorA"),
                          ("txtFloorBft", "FloorB")):
            if f[box] != "" or kind.endswith("A"):
                f["lblGain" + kind] = plain(whole(tv(box) * tv("lblGainhtm" + kind), 32))
                f["lblLoss" + kind] = plain(whole(tv(box) * tv("lblLosshtm" + kind), 32))
        s("expect", "frmAddWall.SSOptW1", "checked")
        if r["add_w1"]:
            s("click", "frmAddWall.SSOptYes")
            s("type", "frmAddWall.txtSqFtAdd", r["add_w1"])
            g = whole(implicit(f["lblGrossWall"]) + text_value(r["add_w1"]))
            f["lblGrossWall"] = signed(g)
            net1 = g
            f["txtWallft"] = signed(g)
            wall1_row()
        else:
            s("click", "frmAddWall.SSOptNo")
        s("click", "frmAddWall.SSCmdAddWall")
        s("expect", "no-window", "Additional Wall Sq.Ft.")
        s("expect", F + ".lblGrossWall", "caption", f["lblGrossWall"])
        s("expect", F + ".txtWallft", "text", f["txtWallft"])
        # Wall 2
        net2 = 0
        w2 = set(x for x in r["w2"].split() if x)
        if r["run_ft2"]:
            if not self.flags["Wall2Chosen"]:
                raise ValueError("room %d: Wall 2 without a second wall" % n)
            s("click", F + ".chkWall2")
            s("type", F + ".txtRunFt2", r["run_ft2"])
            s("focus", F + ".txtPeople")
            s("wait-for", "frmAddWall")
            s("expect", "frmAddWall.SSOptW1", "disabled")
            s("expect", "frmAddWall.SSOptW2", "checked")
            gw2 = text_value(ceil_ht) * text_value(r["run_ft2"])
            f["lblGrossW2"] = signed(gw2)
            net2 = whole(gw2)
            f["txtWall2ft"] = signed(net2)
            if r["add_w2"]:
                s("click", "frmAddWall.SSOptYes")
                s("type", "frmAddWall.txtSqFtAdd", r["add_w2"])
                g2 = whole(tv("lblGrossW2") + text_value(r["add_w2"]))
                f["txtWall2ft"] = signed(g2)
                f["lblGrossW2"] = signed(g2)
                net2 = g2
            else:
                s("click", "frmAddWall.SSOptNo")
            s("click", "frmAddWall.SSCmdAddWall")
            s("expect", F + ".txtWall2ft", "text", f["txtWall2ft"])
        elif w2:
            raise ValueError("room %d: W2 windows without Wall 2" % n)

        def wall2_row():
            f["lblGainWall2"] = plain(whole(tv("txtWall2ft") * tv("lblGainhtmWall2")))
            f["lblLossWall2"] = plain(whole(tv("txtWall2ft") * tv("lblLosshtmWall2")))
        if r["run_ft2"]:
            wall2_row()

        # People and appliances
        people, appl = r["people"], r["appl"]
        if people:
            s("type", F + ".txtPeople", people)
            # leaving the people box: the appliances box is still empty at that moment
            f["lblPeopleAppl"] = plain(300 * text_value(people))
        if appl:
            s("type", F + ".txtAppl", appl)
            s("focus", F + ".cboRm")
            f["lblPeopleAppl"] = plain(300 * text_value(people) + 1200 * text_value(appl))

        def net_wall(text, in_w2):
            nonlocal net1, net2
            if self.flags["Wall2Chosen"] and in_w2:
                if net2 != 0:
                    net2 = whole(net2 - text_value(text))
                    f["txtWall2ft"] = plain(net2)
                else:
                    f["txtWall2ft"] = ""
                wall2_row()
            else:
                if net1 != 0:
                    net1 = net1 - text_value(text)
                    f["txtWallft"] = plain(net1)
                else:
                    f["txtWallft"] = ""
                wall1_row()

        boxes = {}

        def open_():
            tot = whole(sum(text_value(boxes.get(o[1], "")) for o in ORIENT))
            total_open = whole(tot + text_value(boxes.get("txtDrAft", "")) + text_value(boxes.get("txtDrBft", "")))
            f["lblOpengainft"] = plain(total_open)
            f["lblGainOpen"] = plain(whole(tv("lblOpengainft") * tv("lblGainhtmOpen"), 32))
            f["lblLossOpen"] = plain(whole(tv("lblOpengainft") * tv("lblLosshtmOpen"), 32))

        def win_a_loss():
            f["lblLossWinA"] = plain(whole(tv("lblLossftWinA") * tv("lblLosshtmWinA")))

        for key, box, chk, htm, gain in ORIENT:
            v = r[key.lower()]
            if not v:
                continue
            if key in w2:
                s("click", F + "." + chk)
            s("type", F + "." + box, v)
            boxes[box] = v
            net_wall(v, key in w2)
            f["lblLossftWinA"] = plain(whole(sum(text_value(boxes.get(o[1], "")) for o in ORIENT)))
            win_a_loss()
            open_()
            f[gain] = plain(whole(text_value(v) * tv(htm)))
        if r["sky"]:
            if not self.flags["SkylightChosen"]:
                raise ValueError("room %d: skylight without one chosen" % n)
            s("type", F + ".txtSkygainft", r["sky"])
            f["lblGainSky"] = plain(whole(text_value(r["sky"]) * tv("lblGainhtmSky")))
            f["LossftSky"] = r["sky"]
            f["lblLossSky"] = plain(whole(tv("LossftSky") * tv("lblLosshtmSky")))
        if r["win_b"]:
            s("type", F + ".txtLossftWinB", r["win_b"])
            f["lblLossftWinA"] = plain(whole(tv("lblLossftWinA") - text_value(r["win_b"])))
            win_a_loss()
            f["lblLossWinB"] = plain(whole(text_value(r["win_b"]) * tv("lblLosshtmWinB")))
        if r["glass_door"]:
            s("type", F + ".txtLossftDrglass", r["glass_door"])
            f["lblLossftWinA"] = plain(whole(tv("lblLossftWinA") - text_value(r["glass_door"])))
            win_a_loss()
            f["lblLossDrGlass"] = plain(whole(text_value(r["glass_door"]) * tv("lblLosshtmDrGlass")))
        for key, box, tag in (("door_a", "txtDrAft", "DrA"), ("door_b", "txtDrBft", "DrB")):
            v = r[key]
            if not v:
                continue
            if tag in w2:
                s("click", F + ".chkInWall2" + tag)
            s("type", F + "." + box, v)
            boxes[box] = v
            net_wall(v, tag in w2)
            open_()
            f["lblGain" + tag] = plain(whole(text_value(v) * tv("lblGainhtm" + tag)))
            f["lblLoss" + tag] = plain(text_value(v) * tv("lblLosshtm" + tag))
        s("focus", F + ".cboRm")

        # Sub-totals, ducts, totals
        a = tv("lblGainN") + tv("lblGainNE") + tv("lblGainEW") + tv("lblGainSE")
        b = tv("lblGainS") + tv("lblGainSky") + tv("lblGainDrA") + tv("lblGainDrB")
        c = tv("lblGainWall") + tv("lblGainWall2") + tv("lblGainCeilA") + tv("lblGainCeilB")
        d = whole(tv("lblGainFloorA") + tv("lblGainFloorB") + tv("lblGainOpen"), 32)
        room_gain = a + b + c + d + tv("lblPeopleAppl")
        f["lblGainSub"] = fmt(room_gain, "###,###")
        dg = lab["lblDuctGainhtm"]
        f["lblDuctGain"] = "0" if dg in (".", "") else fmt(implicit(dg) * room_gain, "###,##0")
        f["lblTotSenGain"] = fmt(implicit(f["lblDuctGain"]) + room_gain, "###,##0")
        a = tv("lblLossWinA") + tv("lblLossWinB") + tv("lblLossDrGlass")
        b = tv("lblLossSky") + tv("lblLossDrA") + tv("lblLossDrB")
        c = tv("lblLossWall") + tv("lblLossWall2") + tv("lblLossCeilA") + tv("lblLossCeilB")
        d = whole(tv("lblLossFloorA") + tv("lblLossFloorB") + tv("lblLossOpen"), 32)
        room_loss = whole(a + b + c + d, 32)
        f["lblLossSub"] = fmt(room_loss, "###,###")
        f["lblDuctLoss"] = fmt(tv("lblDuctLosshtm") * room_loss, "###,##0")
        f["lblTotLoss"] = fmt(implicit(f["lblDuctLoss"]) + room_loss, "###,###")
        s.comment("  gain: windows %s, skylight %s, doors %s, walls %s, ceilings %s, floors and openings %d, people %s"
                  % (plain(sum(tv(o[4]) for o in ORIENT)), f.get("lblGainSky", "-"),
                     plain(tv("lblGainDrA") + tv("lblGainDrB")), plain(tv("lblGainWall") + tv("lblGainWall2")),
                     plain(tv("lblGainCeilA") + tv("lblGainCeilB")),
                     whole(tv("lblGainFloorA") + tv("lblGainFloorB") + tv("lblGainOpen"), 32),
                     f.get("lblPeopleAppl", "-")))
        s.comment("    = %s; duct x %s = %s; total %s" % (plain(room_gain), dg, f["lblDuctGain"], f["lblTotSenGain"]))
        s.comment("  loss: %s; duct x %s = %s; total %s" % (plain(room_loss), lab["lblDuctLosshtm"], f["lblDuctLoss"],
                                                            f["lblTotLoss"]))
        self.pages.append(self.room_page(n, r, f, lab, ceil_ht))
        for name in sorted(f):
            kind = "text" if name.startswith("txt") else "caption"
            s("expect", F + "." + name, kind, f[name])
        self.room_figures[n] = (dict(f), {k: lab[k] for k in ("lblGainhtmWall", "lblLosshtmWall", "lblDuctGainhtm",
                                                                "lblDuctLosshtm", "lblGainhtmOpen", "lblLosshtmOpen")})
        s("click", F + ".cmdNextRm")
        s("expect", "no-message")
        s("expect", "error", "none")
        # an added room stays open for corrections
        s("expect", F, "enabled")
        s("expect", F + ".cmdDeleteRm", "enabled")
        # House totals
        if f["lblTotSenGain"] != "":
            self.sens += implicit(f["lblTotSenGain"])
        if f["lblTotLoss"] != "":
            self.loss += implicit(f["lblTotLoss"])
        if self.occupants == "":
            self.occupants = people if people else "0"
        elif people:
            self.occupants = plain(text_value(people) + implicit(self.occupants))
        before = self.occ_latent
        self.occ_latent = whole(230 * implicit(self.occupants))
        self.whl += self.occ_latent - before
        row = n + 6
        gain_cell = fmt(implicit(f["lblTotSenGain"]), "###,###") if f["lblTotSenGain"] else ""
        loss_cell = fmt(implicit(f["lblTotLoss"]), "###,###") if f["lblTotLoss"] else ""
        s("wait-for", "frmRoom[%d]" % (n + 1))
        s("expect", "cell", 13, row, r["name"])
        s("expect", "cell", 14, row, gain_cell)
        s("expect", "cell", 15, row, loss_cell)
        s("expect", "field", "OccupantCount", self.occupants)
        s("expect", "field", "WholeHouseSensibleGain", plain(self.sens))
        s("expect", "field", "WholeHouseHeatLoss", plain(self.loss))
        s("expect", "field", "WholeHouseLatentLoad", plain(self.whl))
        s("expect", "field", "LastRoomTag", str(n + 11))
        self.results.append([n, r["name"], gain_cell, loss_cell, ""])

    # ---- CFM ---------------------------------------------------------------------------------------------
    def cfm(self):
        s = self.s
        k = int(self.d["cfm_per_ton"])
        s.blank()
        sens_t = fmt(self.sens, "##,###")
        lat_t = fmt(self.whl, "##,###")
        tot_t = fmt(self.sens + self.whl, "##,###")
        T = implicit(tot_t)
        cfm = T / 12000 * k
        cf = single(cfm / self.sens)
        s.comment("CFM at %d per ton: %s / 12000 x %d = %s cfm; cooling factor %s" % (k, tot_t, k, "%.4f" % cfm,
                                                                                       fmt(cf, "0.####")))
        s("click", "CALORA.SSRibbon1(7)")
        s("wait-for", "frmCFM")
        s("expect", "frmCFM.lblSensLoad", "caption", sens_t)
        s("expect", "frmCFM.lblLatentLoad", "caption", lat_t)
        s("expect", "frmCFM.lblTotal", "caption", tot_t)
        s("click", "frmCFM.SSOptCalculated")
        s("click", "frmCFM.SSOpt%d" % k)
        s("click", "frmCFM.SSCmdCalc")
        s("expect", "frmCFM.lblCalcCFM", "caption", str(round(cfm)))
        s("expect", "frmCFM.lblCoolx", "caption", fmt(cf, "0.####"))
        s("expect", "field", "CoolingFactor", "%.9g" % cf)
        s("click", "frmCFM.SSCmdApply")
        s("expect", "no-window", "CFM Calculator")
        for res in self.results:
            n, gain = res[0], res[2]
            if gain != "":
                res[4] = signed(round(implicit(gain) * cf))
            s("expect", "cell", 16, n + 6, res[4])
        s("expect", "no-message")
        s("expect", "error", "none")

    def sheet_checks(self):
        s = self.s
        for n, name, gain, loss, cfm in self.results:
            s("expect", "cell", 13, n + 6, name)
            s("expect", "cell", 14, n + 6, gain)
            s("expect", "cell", 15, n + 6, loss)
            s("expect", "cell", 16, n + 6, cfm)
        for row, text in self.conditions + self.totals:
            s("expect", "cell", 12, row, text)
        s("expect", "cell", 3, 34, self.material[-1][1])
        s("expect", "cell", 4, 34, self.material[-1][2])
        s("expect", "cell", 11, 21, self.d["city"])

    def openings_figures(self):
        """The envelope's opening and the rooms' windows and doors together, when they differ; else None."""
        rooms = sum(text_value(f.get("lblOpengainft", "")) for f, _ in self.room_figures.values())
        if not self.room_figures or rooms == self.wda:
            return None
        return self.wda, rooms

    def openings_notice(self):
        """The word printing and saving say when the rooms' windows and doors are not the envelope's opening."""
        if not self.openings_figures():
            return None
        wda, rooms = self.openings_figures()
        return ("The envelope's total window and door opening is {:,} sq ft; the rooms' windows and doors add up to "
                "{:,} sq ft.\nEvery room's infiltration is worked out from the envelope's figure: Design > Openings "
                "From Rooms takes the rooms' sum and recalculates.").format(int(wda), int(rooms))

    def expect_openings_notice(self):
        notice = self.openings_notice()
        if notice:
            self.s("expect", "message", notice, "icon", "information", "title", "Openings")

    def files(self):
        s, h = self.s, self.name
        s.blank()
        s.comment("Saved, printed, cleared by New Design, opened again and printed again.")
        if self.openings_notice():
            s.comment("The save says once that the rooms' windows and doors differ from the envelope's opening.")
        s("file", "${HOME}/house_" + h)
        s("menu", "mnuFileSave")
        s("expect", "file", "${HOME}/house_%s.SS" % h, "exists")
        self.expect_openings_notice()
        s("printer", "${HOME}/%s_before.pdf" % h)
        s("menu", "mnuFilePrint")
        s("expect", "error", "none")
        s("expect", "file", "${HOME}/%s_before.pdf" % h, "exists")
        s("menu", "filenew")
        s("wait-for", "frmSiteInfo")
        s("expect", "cell", 13, 7, "")
        s("expect", "cell", 12, 36, "")
        s("file", "${HOME}/house_%s.SS" % h)
        s("click", "CALORA.SSRibbon1(0)")
        s("expect", "error", "none")
        s("expect", "Spread", "visible")
        self.sheet_checks()
        s.comment("The design comes back whole: every room a room form again with its entries and figures, in the house")
        s.comment("and open for corrections, and the next room form open for the next room.")
        last = len(self.rooms)
        for n in sorted(self.room_figures):
            F = "frmRoom" if n == 1 else "frmRoom[%d]" % n
            f, lab = self.room_figures[n]
            s("expect", F, "caption", "Room %d Data - %s" % (n, self.rooms[n - 1]["name"]))
            s("expect", F + ".cboRm", "text", self.rooms[n - 1]["name"])
            s("expect", F + ".Text1", "text", self.rooms[n - 1]["area"])
            s("expect", F + ".txtRunFt", "text", self.rooms[n - 1]["run_ft"])
            for name in sorted(lab):
                s("expect", F + "." + name, "caption", lab[name])
            for name in sorted(f):
                kind = "text" if name.startswith("txt") else "caption"
                s("expect", F + "." + name, kind, f[name])
            s("expect", F + ".cmdDeleteRm", "enabled")
        s("expect", "frmRoom[%d]" % (last + 1), "caption", "Room %d Data" % (last + 1))
        s("expect", "frmRoom[%d].Text1" % (last + 1), "text", "")
        s("expect", "frmRoom[%d].cmdDeleteRm" % (last + 1), "disabled")
        s("expect", "field", "LastRoomTag", str(last + 11))
        s("printer", "${HOME}/%s_after.pdf" % h)
        s("click", "CALORA.SSRibbon1(2)")
        s("expect", "file", "${HOME}/%s_after.pdf" % h, "exists")
        s("expect", "no-message")
        s("expect", "error", "none")

    def build(self):
        self.s.comment("Generated by tests/wholehouse/wholehouse.py from %s_design.csv and %s_rooms.csv and the "
                       "shipped databases;" % (self.name, self.name))
        self.s.comment("do not edit: change the CSV files and run `wholehouse.py generate tests/scripts`.")
        self.s.comment(self.d["title"] + ".")
        self.s.blank()
        self.site()
        self.envelope()
        self.infiltration()
        self.rooms_walk()
        self.cfm()
        self.files()
        return "\n".join(self.s.lines) + "\n"


def cell_single(v):
    """The text a single-precision field gives in a sheet cell: its shortest text that reads back the same."""
    for p in range(1, 10):
        t = "%.*g" % (p, v)
        if single(float(t)) == v:
            return plain(float(t))
    return plain(v)


# ---------------------------------------------------------------------------------------------------------------
# Commands
# ---------------------------------------------------------------------------------------------------------------

def generate(args):
    for h in HOUSES:
        text = House(h, args.htm, args.climate).build()
        with open(os.path.join(args.outdir, "house_%s.calora" % h), "w") as f:
            f.write(text)


def drift(args):
    bad = 0
    for h in HOUSES:
        text = House(h, args.htm, args.climate).build()
        path = os.path.join(args.scripts, "house_%s.calora" % h)
        with open(path) as f:
            if f.read() != text:
                print("%s is not what the sheet generates now; run wholehouse.py generate" % path)
                bad += 1
    return 1 if bad else 0


def pdf_lines(path):
    out = subprocess.run(["pdftotext", "-layout", path, "-"], check=True, capture_output=True, text=True).stdout
    # Split at line feeds only: a page begins with a form feed, which belongs to its first line.
    return out.rstrip("\n").split("\n")


def fonts_offered():
    """Whether the fontconfig file named by FONTCONFIG_FILE (if any) points at a folder that holds a font."""
    conf = os.environ.get("FONTCONFIG_FILE")
    if not conf:
        return True
    with open(conf) as f:
        dirs = re.findall(r"<dir[^>]*>([^<]+)</dir>", f.read())
    for d in dirs:
        for _, _, files in os.walk(os.path.expanduser(d.strip())):
            if any(n.lower().endswith((".ttf", ".otf")) for n in files):
                return True
    return False


def wrapped_at(lines, i, text, tail):
    """Whether text stands at lines[i] followed by the pattern tail: whole, or wrapped within its cell - its first
    part (broken after a blank, comma, hyphen or slash) before tail on lines[i], the rest on the lines after it.
    Returns the index of the line after it, or None."""
    for k in range(len(text), 0, -1):
        if k < len(text) and text[k - 1] not in " ,-/":
            continue
        first = text[:k].rstrip()
        if not re.search(r"(^|\s)" + re.escape(first) + tail, lines[i]):
            continue
        rest, j = text[k:].strip(), i + 1
        while rest and j < len(lines):
            part = lines[j].strip()
            if not part or not rest.startswith(part):
                break
            rest, j = rest[len(part):].strip(), j + 1
        if not rest:
            return j
    return None


def tail_re(*figures):
    """The figures that follow a text on its line, in their columns, empty ones left out."""
    return "".join(r"\s+" + re.escape(f) for f in figures if f) + r"\s*$"


def words_re(text):
    """A text as the PDF gives it back: its words, whatever blanks stand between them."""
    return r"\s+".join(re.escape(w) for w in text.split())


def figure_line(*parts):
    return r"^\s*" + r"\s+".join(words_re(p) for p in parts if p and p.strip()) + r"\s*$"


def printed_dates():
    """The dates a page printed during this check can carry (the run may pass midnight)."""
    today = datetime.date.today()
    days = [today, today - datetime.timedelta(days=1)]
    return [d.strftime("%B ") + str(d.day) + d.strftime(", %Y") for d in days]


def check_pages(text, house, which, failures):
    """Every page carries the Prepared For name, the date printed and "Page N of M", numbered through."""
    pages = [p for p in text.split("\f") if p.strip()]
    dates = "|".join(re.escape(d) for d in printed_dates())
    for k, page in enumerate(pages, 1):
        foot = [l for l in page.splitlines() if l.strip()][-1].strip()
        pat = r"^Prepared For: %s\s+Printed (%s)\s+Page %d of %d$" % (re.escape(house.d["title"]), dates, k,
                                                                      len(pages))
        if not re.match(pat, foot):
            failures.append("%s: page %d of %d ends %r, not with its foot" % (which, k, len(pages), foot))


def body_lines(region):
    """The report's lines without its headings and page feet."""
    out = []
    for l in region.splitlines():
        t = l.strip()
        if not t or re.search(r"\sPage \d+ of \d+$", t) or t.startswith("Calora "):
            continue
        out.append(l)
    return out


def check_assumptions(region, house, which, failures):
    lines = body_lines(region)
    c = dict(house.conditions)
    expected = [("Weather station", house.d["city"]), ("City, State", "%s, %s" % (house.d["city"], house.d["state"])),
                ("Winter outdoor design temp. (\u00b0F)", c[26]), ("Winter indoor design temp. (\u00b0F)", c[25]),
                ("Winter temperature difference (\u00b0F)", c[27]),
                ("Summer outdoor design temp. (\u00b0F)", c[30]), ("Summer indoor design temp. (\u00b0F)", c[29]),
                ("Summer temperature difference (\u00b0F)", c[31]),
                ("Daily temperature range (\u00b0F)", c[33].strip()), ("Grains difference (gr/lb)", str(house.grains)),
                ("Design relative humidity (%)", c[32])]
    d = house.d
    glazing = ("By rating: U-factor %.2f, SHGC %.2f" % (float(d["glass_u"]), float(d["glass_shgc"]))
               if d["glazing"] == "rated" else d["glazing"].capitalize())
    expected += [("General window glazing", glazing), ("Internal shading", "Yes" if d["shading"] == "yes" else "No")]
    expected += house.infil_assumptions + house.duct_assumptions
    expected += [("Occupants", house.occupants), ("Occupants' latent gain (Btuh)", fmt(house.occ_latent, "###,##0"))]
    at = 0
    for label, value in expected:
        pat = r"^\s*" + words_re(label) + (r"\s+" + words_re(value) if value else "") + r"\s*$"
        found = next((i for i in range(at, len(lines)) if re.match(pat, lines[i])), None)
        if found is None:
            failures.append("%s: assumption %r not printed as %r" % (which, label, value))
        else:
            at = found + 1


def check_room_loads(region, house, which, failures):
    """Each room's page line by line against the sheet's own figures."""
    lines = body_lines(region)
    cfm = {res[0]: res[4].strip() for res in house.results}
    i = 0
    for page in house.pages:
        n = page["number"]
        start = next((k for k in range(i, len(lines)) if re.match(figure_line("Room %d" % n, page["name"]), lines[k])),
                     None)
        if start is None:
            failures.append("%s: room loads of room %d (%s) not printed" % (which, n, page["name"]))
            continue
        i = start + 1
        expected = [figure_line("Area (sq ft)", page["area"]), figure_line("Ceiling height (ft)", page["ceil_ht"]),
                    figure_line("Surface", "Construction", "Area", "xGain", "Btuh Gain", "xLoss", "Btuh Loss")]
        for l in page["lines"]:
            area = l["area"] + (" ft" if l["feet"] else "")
            expected.append((l["surface"], l["construction"],
                             tail_re(area, l["gain_htm"], l["gain"], l["loss_htm"], l["loss"])))
        if page["internal"]:
            expected.append(figure_line("Internal gain", page["internal_text"], page["internal"]))
        expected += [figure_line("Sub-total", *page["sub"]), figure_line("Duct Multiplier", *page["duct_factor"]),
                     figure_line("Duct Btuh", *page["duct"]), figure_line("Room total", *page["total"]),
                     figure_line("Fan CFM", cfm.get(n, ""))]
        for want in expected:
            if i >= len(lines):
                failures.append("%s: room %d's loads end early" % (which, n))
                break
            if isinstance(want, tuple):
                surface, construction, tail = want
                head = re.match(r"^\s*" + re.escape(surface) + r"\s+(.*)$", lines[i])
                after = wrapped_at([head.group(1) if head else ""] + lines[i + 1:], 0, construction, tail) \
                    if construction else (i + 1 if re.match(r"^\s*" + re.escape(surface) + tail, lines[i]) else None)
                if head is None or after is None:
                    failures.append("%s: room %d: %s %s%s expected, found %r" % (
                        which, n, surface, construction, tail, lines[i].strip()))
                    break
                i += after
            else:
                if not re.match(want, lines[i]):
                    failures.append("%s: room %d: /%s/ expected, found %r" % (which, n, want, lines[i].strip()))
                    break
                i += 1


def check_export(house, work, calora, failures):
    """The saved design exported as JSON and CSV, without a display, against the sheet's own figures."""
    design = os.path.join(work, "house_%s.SS" % house.name)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    out = {}
    for fmt_name in ("json", "csv"):
        run = subprocess.run([calora, "--export", design, "--format", fmt_name], capture_output=True, text=True,
                             env=env)
        if run.returncode != 0 or run.stderr:
            failures.append("export %s: exit %d, %s" % (fmt_name, run.returncode, run.stderr.strip()))
            return
        out[fmt_name] = run.stdout
    got = json.loads(out["json"])

    def number(text):
        text = (text or "").strip()
        if text in ("", None):
            return None
        return 0.0 if text == "." else float(text.replace(",", "").replace(" ft", ""))

    c = dict(house.conditions)
    want_design = {"prepared_for": house.d["title"], "station": house.d["city"], "state": house.d["state"],
                   "conditions": {"winter_indoor": number(c[25]), "winter_outdoor": number(c[26]),
                                  "winter_td": number(c[27]), "summer_indoor": number(c[29]),
                                  "summer_outdoor": number(c[30]), "summer_td": number(c[31]),
                                  "daily_range": number(c[33]), "grains": float(house.grains)},
                   # the window glass by a label's rating, or null when chosen by type
                   "glass_rating": ({"u": float(house.d["glass_u"]), "shgc": float(house.d["glass_shgc"])}
                                    if house.d["glazing"] == "rated" else None)}
    if house.openings_figures():
        envelope, rooms = house.openings_figures()
        want_design["openings"] = {"envelope": float(envelope), "rooms": float(rooms)}
    if got.get("design") != want_design:
        failures.append("export: design %r, not %r" % (got.get("design"), want_design))
    totals = dict(house.totals)
    want_totals = {"heat_loss": number(totals[36]), "sensible_gain": number(totals[39]),
                   "latent": number(totals[40]), "total_gain": number(totals[41]), "tons": number(totals[42])}
    if got.get("totals") != want_totals:
        failures.append("export: totals %r, not %r" % (got.get("totals"), want_totals))
    rooms = got.get("rooms", [])
    if len(rooms) != len(house.pages):
        failures.append("export: %d rooms, not %d" % (len(rooms), len(house.pages)))
    results = {res[0]: res for res in house.results}
    csv_rows = list(csv.reader(out["csv"].splitlines()))
    if not csv_rows or csv_rows[0] != ["number", "name", "area", "sensible_gain", "heat_loss", "cfm"]:
        failures.append("export csv: header %r" % (csv_rows[:1],))
    for page, room, row in zip(house.pages, rooms, csv_rows[1:]):
        n = page["number"]
        res = results[n]
        want = {"number": n, "name": page["name"], "area": number(page["area"]), "sensible_gain": number(res[2]),
                "heat_loss": number(res[3]), "cfm": number(res[4]),
                "surfaces": [{"surface": l["surface"], "construction": l["construction"], "area": number(l["area"]),
                              "gain_htm": number(l["gain_htm"]), "gain": number(l["gain"]),
                              "loss_htm": number(l["loss_htm"]), "loss": number(l["loss"])} for l in page["lines"]]}
        if room != want:
            failures.append("export: room %d is %r, not %r" % (n, room, want))
        want_row = [str(n), page["name"]] + ["" if v is None else plain(v) for v in
                                              (want["area"], want["sensible_gain"], want["heat_loss"], want["cfm"])]
        if row != want_row:
            failures.append("export csv: room %d is %r, not %r" % (n, row, want_row))


def check_chart(pdf, house, which, failures):
    """The load chart page: its title, every room's number and name with its sensible gain and heat loss (drawn in
    that order, so read back in the order of drawing), and the whole house's heat loss split by kind."""
    raw = subprocess.run(["pdftotext", "-raw", pdf, "-"], check=True, capture_output=True, text=True).stdout
    pages = [p for p in raw.split("\f") if p.strip()]
    charts = [k for k, p in enumerate(pages) if p.lstrip().startswith("Calora Load Chart")]
    if charts != [len(pages) - 1]:
        failures.append("%s: the load chart is not the last page, once (pages %r of %d)" % (which, charts, len(pages)))
        return
    lines = [l.strip() for l in pages[-1].splitlines() if l.strip()]
    for n, name, gain, loss, cfm in house.results:
        label = "%d %s" % (n, name.strip())
        at = [i for i, l in enumerate(lines) if l == label]
        if not at or lines[at[0] + 1:at[0] + 3] != [gain.strip(), loss.strip()]:
            failures.append("%s: the chart does not show room %s with %s and %s (%r)" % (
                which, label, gain.strip(), loss.strip(), lines[at[0]:at[0] + 3] if at else None))
    heat_loss = dict(house.totals).get(36)
    want = "Whole-house heat loss by kind: %s Btuh" % heat_loss
    if want not in lines:
        failures.append("%s: the chart's heat loss by kind does not add up to the house's %s" % (which, heat_loss))
    shares = 0
    for kind in ("Walls", "Glass", "Doors", "Ceilings", "Floors", "Infiltration", "Ducts"):
        m = [re.match(r"^%s ([\d,]+) \((\d+)%%\)$" % kind, l) for l in lines]
        m = [x for x in m if x]
        if len(m) != 1:
            failures.append("%s: the chart's %s loss is not printed once" % (which, kind))
            continue
        shares += int(m[0].group(2))
    if not 98 <= shares <= 102:
        failures.append("%s: the chart's shares add up to %d%%" % (which, shares))


def check_house(house_name, args, work):
    house = House(house_name, args.htm, args.climate)
    house.build()
    if os.path.isdir(work):
        shutil.rmtree(work)  # no report of an earlier run may stand in for this one
    os.makedirs(work)
    script = os.path.join(args.scripts, "house_%s.calora" % house_name)
    run = subprocess.run([args.calora, "--script", script, "--home", work], capture_output=True, text=True)
    print(run.stdout[-3000:])
    failures = []
    if run.returncode != 0:
        failures.append("the walk failed (exit %d)" % run.returncode)
    for which in ("before", "after"):
        pdf = os.path.join(work, "%s_%s.pdf" % (house_name, which))
        if not os.path.exists(pdf):
            failures.append("%s: no PDF" % pdf)
            continue
        lines = pdf_lines(pdf)
        text = "\n".join(lines)
        design, _, rest = text.partition("Calora Material and Multiplier Summary")
        material, _, room_loads = rest.partition("Calora Room Loads")
        if "Calora Design Summary" not in design or not material or not room_loads:
            failures.append("%s: the three reports are not all there" % which)
        assumptions, _, design = design.partition("DESIGN SUMMARY")

        def find(region, pattern, what):
            if not re.search(pattern, region, re.M):
                failures.append("%s: %s not printed (looked for /%s/)" % (which, what, pattern))

        check_pages(text, house, which, failures)
        check_chart(pdf, house, which, failures)
        check_assumptions(assumptions, house, which, failures)
        check_room_loads(room_loads, house, which, failures)
        for n, name, gain, loss, cfm in house.results:
            # from room 19 on the rows stand beside the design conditions, one blank after their figures
            pat = (r"(^|\s\s)" if n < 19 else r"(^|\s)") + re.escape(name) + r"\s+" + re.escape(gain)
            pat += r"\s+" + re.escape(loss) + ((r"\s+" + re.escape(cfm.strip())) if cfm else "") + r"\s*$"
            find(design, pat, "room %d %s" % (n, name))
        # the design summary is printed down to row 42, the cooling capacity, or to its last room below it
        body = body_lines(design)
        last = body[-1] if body else ""
        last_room = house.results[-1][0] if house.results else 0
        if last_room <= 36 and not last.strip().startswith("Cooling capacity (tons)"):
            failures.append("%s: the design summary does not end at row 42 (last line %r)" % (which, last))
        labels = {36: "Heat loss (Btuh)", 39: "Sensible gain (Btuh)", 40: "Latent load (Btuh)",
                  41: "Total gain (Btuh)", 42: "Cooling capacity (tons)"}
        for row, value in house.totals:
            find(design, re.escape(labels[row]) + r"\s+" + re.escape(value) + r"(\s|$)", labels[row])
        cond = {25: "Indoor design temp", 26: "Outdoor design temp", 27: "Temperature difference"}
        for row, value in house.conditions[:3]:
            find(design, re.escape(cond[row]) + r".*\s" + re.escape(value) + r"(\s|$)", cond[row])
        find(design, re.escape("%s, %s" % (house.d["city"], house.d["state"])), "the site")
        find(design, r"Weather station\s+" + re.escape(house.d["city"]) + r"(\s|$)", "the weather station")
        for line in (design + material + room_loads).splitlines():
            if re.search(r"(^|\s),(\s|$)", line):
                failures.append("%s: a comma stands alone in %r" % (which, line.strip()))
        # a description too long for its column is printed whole, wrapped within its row
        mlines = material.splitlines()
        for desc, winter, summer in house.material:
            if desc == "infiltration":
                find(material, r"^\s*Infiltration\s.*\S\s+" + re.escape(winter) + r"\s+" + re.escape(summer) + r"\s*$",
                     "material infiltration")
                continue
            tail = tail_re(winter, summer)
            if not any(wrapped_at(mlines, i, desc, tail) for i in range(len(mlines))):
                failures.append("%s: material %s not printed whole before %s %s" % (which, desc, winter, summer or ""))
        for label, value in house.summer_glass:
            find(material, r"^\s*" + re.escape(label) + r"\s(.*\s)?" + re.escape(value) + r"\s*$",
                 "summer glass %s" % label)
    check_export(house, work, args.calora, failures)
    reports = []
    for which in ("before", "after"):
        pdf = os.path.join(work, "%s_%s.pdf" % (house_name, which))
        reports.append("\n".join(pdf_lines(pdf)) if os.path.exists(pdf) else None)
    if reports[0] != reports[1]:
        failures.append("the reopened design does not print as it did before it was saved")
    for f in failures:
        print("FAIL", house_name, f)
    print("%s: %d rooms, %d failures" % (house_name, len(house.results), len(failures)))
    return failures


def check_pdf(args):
    if not fonts_offered():
        print("SKIP: the fontconfig file %s offers no font on this machine" % os.environ["FONTCONFIG_FILE"])
        return 77
    names = args.house.split(",")
    failed = 0
    for name in names:
        work = args.work if len(names) == 1 else os.path.join(args.work, name)
        failed += len(check_house(name, args, work))
    return 1 if failed else 0


def installed_locales():
    """The locales `locale -a` lists, their names normalised (de_DE.UTF-8 and de_DE.utf8 are one)."""
    try:
        out = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    except OSError:
        return set()
    return {n.strip().lower().replace("utf-8", "utf8") for n in out.split()}


def locale_run(house_name, args, work, name):
    """One house walked under the locale name: its saved file, both exports and both printed texts."""
    env = dict(os.environ)
    for k in list(env):
        if k.startswith("LC_") or k in ("LANG", "LANGUAGE"):
            del env[k]
    env["LC_ALL"] = name
    env["LANG"] = name
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    script = os.path.join(args.scripts, "house_%s.calora" % house_name)
    run = subprocess.run([args.calora, "--script", script, "--home", work], capture_output=True, text=True, env=env)
    failures = []
    if run.returncode != 0:
        print(run.stdout[-3000:])
        failures.append("%s: the walk failed under %s (exit %d)" % (house_name, name, run.returncode))
    out = {}
    design = os.path.join(work, "house_%s.SS" % house_name)
    if os.path.exists(design):
        with open(design, "rb") as f:
            out["saved file"] = f.read()
        export_env = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        for fmt_name in ("json", "csv"):
            ex = subprocess.run([args.calora, "--export", design, "--format", fmt_name], capture_output=True,
                                env=export_env)
            if ex.returncode != 0:
                failures.append("%s: export %s under %s: exit %d, %s" % (house_name, fmt_name, name, ex.returncode,
                                                                        ex.stderr.decode(errors="replace").strip()))
            out["export " + fmt_name] = ex.stdout
    else:
        failures.append("%s: no saved file under %s" % (house_name, name))
    dates = printed_dates()
    for which in ("before", "after"):
        pdf = os.path.join(work, "%s_%s.pdf" % (house_name, which))
        if not os.path.exists(pdf):
            failures.append("%s: no %s PDF under %s" % (house_name, which, name))
            continue
        text = "\n".join(pdf_lines(pdf))
        # The date printed may follow the locale; nothing else may.
        text = re.sub(r"Printed .*?(\s{2,}|$)", "Printed <date>\\1", text, flags=re.M)
        for d in dates:
            text = text.replace(d, "<date>")
        out["printed " + which] = text.encode()
    return out, failures


def first_difference(a, b):
    """Where two byte strings first differ, as its line and the two lines."""
    la, lb = a.split(b"\n"), b.split(b"\n")
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            return "line %d: %r against %r" % (i + 1, x.decode(errors="replace"), y.decode(errors="replace"))
    return "%d lines against %d" % (len(la), len(lb))


def check_locales(args):
    have = installed_locales()
    wanted = ["de_DE.UTF-8", "fr_FR.UTF-8"]
    missing = [n for n in wanted if n.lower().replace("utf-8", "utf8") not in have]
    if missing:
        print("SKIP: the locales %s are not on this machine (tools/setup.sh generates them with localedef; it needs "
              "root)" % ", ".join(missing))
        return 77
    others = wanted + (["ja_JP.UTF-8"] if "ja_jp.utf8" in have else [])
    if "ja_jp.utf8" not in have:
        print("note: ja_JP.UTF-8 is not on this machine; checked without it")
    baseline = "C.UTF-8" if "c.utf8" in have else "C"
    failures = []
    for house_name in args.house.split(","):
        base, fails = locale_run(house_name, args, os.path.join(args.work, house_name, "C"), baseline)
        failures += fails
        for name in others:
            got, fails = locale_run(house_name, args, os.path.join(args.work, house_name, name), name)
            failures += fails
            for what, want in base.items():
                if what not in got:
                    continue
                if got[what] != want:
                    failures.append("%s: the %s under %s is not the %s run's: %s"
                                    % (house_name, what, name, baseline, first_difference(got[what], want)))
        print("%s: compared under %s against %s" % (house_name, ", ".join(others), baseline))
    for f in failures:
        print("FAIL", f)
    return 1 if failures else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--htm", required=True)
    p.add_argument("--climate", required=True)
    sub = p.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("generate")
    g.add_argument("outdir")
    d = sub.add_parser("drift")
    d.add_argument("scripts")
    c = sub.add_parser("check-pdf")
    c.add_argument("house")
    c.add_argument("calora")
    c.add_argument("scripts")
    c.add_argument("work")
    lc = sub.add_parser("check-locales")
    lc.add_argument("house")
    lc.add_argument("calora")
    lc.add_argument("scripts")
    lc.add_argument("work")
    args = p.parse_args()
    if args.cmd == "generate":
        generate(args)
        return 0
    if args.cmd == "drift":
        return drift(args)
    if args.cmd == "check-locales":
        return check_locales(args)
    return check_pdf(args)


if __name__ == "__main__":
    sys.exit(main())
