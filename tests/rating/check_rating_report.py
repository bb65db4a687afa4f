#!/usr/bin/python3
"""Reads a rating report's three dBase files with dbfread, a reader that
shares no code with the program's writer, and checks every figure:

- the dBase III layout (version byte, date, 0x0D after the descriptors, a
  blank before each record, 0x1A at the end);
- the event record and one section record per section, numbered in order;
- every player's cells: each one a played game (result, opponent, colour)
  or one of X0 F0 B0 H0 U0, unplayed beyond the section's rounds;
- every game from both sides: W12W on one side is L with the player's own
  number and the other colour on the other, D mirrors D;
- every player's total recomputed from his cells equals his total in the
  program's standings (`brevanto report standings`, text form), and his
  rating is the standings' rating (blank for "unr.");
- the summary the program printed: players and games per section.

usage: check_rating_report.py FOLDER SUMMARY STANDINGS...   (one standings
file per section, in the section order). Exit 0 all agree, 1 a figure
differs (each difference printed), 77 dbfread is not installed.
"""
import datetime
import os
import re
import sys
import unicodedata

try:
    import dbfread
except ImportError:
    print("python3-dbfread is not installed: skipped (scripts/deps.sh --real installs it)")
    sys.exit(77)

problems = []


def fail(message):
    problems.append(message)


def read_table(folder, name):
    path = os.path.join(folder, name)
    raw = open(path, "rb").read()
    table = dbfread.DBF(path, encoding="ascii", char_decode_errors="strict")
    h = table.header
    if raw[0] != 3:
        fail(f"{name}: byte 0 is {raw[0]}, not 3")
    today = datetime.date.today()
    written = (h.year + 1900, h.month, h.day)
    if written not in [(d.year, d.month, d.day) for d in (today, today - datetime.timedelta(days=1))]:
        fail(f"{name}: written on {written}, not today")
    if raw[h.headerlen - 1] != 0x0D:
        fail(f"{name}: no 0x0D after the field descriptors")
    for i in range(h.numrecords):
        if raw[h.headerlen + i * h.recordlen] != 0x20:
            fail(f"{name}: record {i + 1} does not start with a blank")
    if raw[-1] != 0x1A or len(raw) != h.headerlen + h.numrecords * h.recordlen + 1:
        fail(f"{name}: the file does not end with 0x1A right after its records")
    for f in table.fields:
        if f.type != "C":
            fail(f"{name}: field {f.name} is of type {f.type}, not character")
    return table, list(table)


CELL = re.compile(r"^(?:([WDL])([1-9][0-9]*)([WB])|([XFBHU])0)$")
POINTS = {"W": 1.0, "D": 0.5, "L": 0.0, "X": 1.0, "F": 0.0, "B": 1.0, "H": 0.5, "U": 0.0}
MIRROR = {"W": "L", "L": "W", "D": "D"}


def fold(name):
    """A standings name as the report must write it: letters without their
    accents, capitals, one blank after the comma."""
    plain = "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c))
    plain = plain.replace("ß", "ss").upper().strip()
    if "," in plain:
        last, first = plain.split(",", 1)
        plain = last.strip() + ", " + first.strip()
    return plain


STANDINGS_LINE = re.compile(r"^\s*\d+ (.{20})(unr\.|[ 0-9]{4}) .*?(\d+\.\d)\s*$")


def read_standings(path):
    players = {}
    for line in open(path, encoding="utf-8"):
        m = STANDINGS_LINE.match(line.rstrip("\n"))
        if not m:
            continue
        name = m.group(1).rstrip(".").rstrip()
        rating = "" if m.group(2) == "unr." else m.group(2).strip()
        players[fold(name)] = (rating, float(m.group(3)))
    return players


def main():
    if len(sys.argv) < 4:
        print(__doc__)
        return 2
    folder, summary_path, standings = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = sorted(os.listdir(folder))
    if names != ["TDEXPORT.DBF", "THEXPORT.DBF", "TSEXPORT.DBF"]:
        fail(f"the folder holds {names}")
    _, head = read_table(folder, "THEXPORT.DBF")
    _, sections = read_table(folder, "TSEXPORT.DBF")
    detail_table, detail = read_table(folder, "TDEXPORT.DBF")

    if len(head) != 1 or head[0]["H_FORMAT"] != "2C" or head[0]["H_SENDCROS"] != "N":
        fail(f"the event record is {head}")
    if int(head[0]["H_TOT_SECT"]) != len(sections) or len(sections) != len(standings):
        fail(f"{head[0]['H_TOT_SECT']} sections in the event record, {len(sections)} records, "
             f"{len(standings)} standings")
    rounds_fields = [f.name for f in detail_table.fields if f.name.startswith("D_RND")]
    if rounds_fields != ["D_RND%02d" % (i + 1) for i in range(len(rounds_fields))]:
        fail(f"round fields {rounds_fields}")

    summary = open(summary_path, encoding="utf-8").read()
    counts = [(int(p), int(g)) for p, g in re.findall(r"(\d+) players, (\d+) games", summary)]

    for index, sec in enumerate(sections):
        number = str(index + 1)
        label = f"section {number} ({sec['S_SEC_NAME']})"
        if sec["S_SEC_NUM"] != number or sec["S_TRN_TYPE"] != "S":
            fail(f"{label}: record {sec}")
        rounds = int(sec["S_TOT_RNDS"])
        rows = [r for r in detail if r["D_SEC_NUM"] == number]
        by_pair = {int(r["D_PAIR_NUM"]): r for r in rows}
        if sorted(by_pair) != list(range(1, int(sec["S_LST_PAIR"]) + 1)) or len(by_pair) != len(rows):
            fail(f"{label}: pairing numbers are not 1 to {sec['S_LST_PAIR']} once each")
            continue
        cells = {}
        for pair, r in by_pair.items():
            row = []
            for i, field in enumerate(rounds_fields):
                m = CELL.match(r[field])
                if not m:
                    fail(f"{label}, pair {pair}, {field}: cell {r[field]!r}")
                    row.append(("U", 0, ""))
                    continue
                if i >= rounds and r[field] != "U0":
                    fail(f"{label}, pair {pair}, {field}: {r[field]} beyond the section's {rounds} rounds")
                if m.group(1):
                    row.append((m.group(1), int(m.group(2)), m.group(3)))
                else:
                    row.append((m.group(4), 0, ""))
            cells[pair] = row
        games = 0
        for pair, row in cells.items():
            for i, (letter, opp, colour) in enumerate(row):
                if opp == 0:
                    continue
                games += 1
                other = cells.get(opp)
                expected = (MIRROR[letter], pair, "B" if colour == "W" else "W")
                if other is None or other[i] != expected:
                    got = other[i] if other else None
                    fail(f"{label}, round {i + 1}: pair {pair} has {letter}{opp}{colour}, pair {opp} has {got}")
        standing = read_standings(standings[index])
        if len(standing) != len(rows):
            fail(f"{label}: {len(rows)} players in the report, {len(standing)} in the standings")
        for pair, r in by_pair.items():
            total = sum(POINTS[letter] for letter, _, _ in cells[pair])
            name = r["D_NAME"]
            if name not in standing:
                fail(f"{label}: {name} is not in the standings")
                continue
            rating, expected_total = standing[name]
            if total != expected_total:
                fail(f"{label}: {name} totals {total} in the report, {expected_total} in the standings")
            if r["D_RATING"] != rating:
                fail(f"{label}: {name} rated {r['D_RATING']!r} in the report, {rating!r} in the standings")
        if index >= len(counts) or counts[index] != (len(rows), games // 2):
            fail(f"{label}: the summary says {counts[index] if index < len(counts) else None}, "
                 f"the files {len(rows)} players and {games // 2} games")

    for p in problems:
        print(p)
    print(f"{len(detail)} players in {len(sections)} sections read; {len(problems)} differences")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
