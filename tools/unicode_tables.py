#!/usr/bin/env python3
"""Writes the program's Unicode tables from the Unicode character database.

Each table is a sorted list of inclusive code point ranges between the line that opens the
array and its closing "};" in a C++ source under src/; the version named in the table's
comment is replaced by the data's. All tables come from one data version: the files read must
all name the same version in their head.

  unicode_tables.py [--data DIR] [--check]

DIR is the database's folder (Debian's unicode-data package: /usr/share/unicode). Without
--check the sources are rewritten; with it nothing is written, and the exit code is 1 when a
committed table differs from what the data gives, 77 when the data is not there.

The IDNA table (src/base/url/idna_valid.cpp) needs IdnaMappingTable.txt (in DIR or DIR/idna),
which is not part of the character database proper; where it is missing, that table is left
as it is and said so.
"""

import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = 77


def read_version(path):
    """The version a data file names in its head ("Name-15.0.0.txt" or "Version 15.0.0")."""
    with open(path, encoding="utf-8") as f:
        head = "".join(f.readline() for _ in range(5))
    match = re.search(r"-(\d+\.\d+\.\d+)\.txt", head) or re.search(r"Version:? (\d+\.\d+\.\d+)",
                                                                   head)
    if not match:
        sys.exit("%s: no version in its head" % path)
    return match.group(1)


def data_lines(path):
    """The (first, last, fields) of each data line: code point or range, then the fields."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = [field.strip() for field in line.split(";")]
            first, _, last = fields[0].partition("..")
            yield int(first, 16), int(last or first, 16), fields[1:]


def merge(code_points):
    ranges = []
    for c in sorted(code_points):
        if ranges and ranges[-1][1] + 1 == c:
            ranges[-1][1] = c
        else:
            ranges.append([c, c])
    return ranges


def core_property(path, name):
    points = set()
    for first, last, fields in data_lines(path):
        if fields[0] == name:
            points.update(range(first, last + 1))
    return points


def general_categories(path, categories):
    points = set()
    for first, last, fields in data_lines(path):
        if fields[0] in categories:
            points.update(range(first, last + 1))
    return points


def idna_valid(path):
    points = set()
    for first, last, fields in data_lines(path):
        if fields[0] in ("valid", "deviation"):
            points.update(range(first, last + 1))
    return points


def format_ranges(ranges):
    cells = ["{0x%X, 0x%X}," % (first, last) for first, last in ranges]
    lines = []
    for start in range(0, len(cells), 4):
        row = cells[start:start + 4]
        lines.append("    " + "".join(cell.ljust(20) for cell in row[:-1]) + row[-1])
    return "\n".join(lines) + "\n"


def replace_table(text, opening, body, version):
    start = text.index(opening + "\n") + len(opening) + 1
    end = text.index("};\n", start)
    text = text[:start] + body + text[end:]
    # The version named in the comments above the table (and the file's head).
    head, rest = text[:start], text[start:]
    head = re.sub(r"Unicode \d+\.\d+(\.\d+)?", "Unicode " + version, head)
    return head + rest


def tables(data):
    """(source, [(opening line, code points, data file)])."""
    core = os.path.join(data, "DerivedCoreProperties.txt")
    categories = os.path.join(data, "extracted", "DerivedGeneralCategory.txt")
    alphanumeric = {"Lu", "Ll", "Lt", "Lm", "Lo", "Nd", "Nl", "No"}
    non_ascii = lambda points: {c for c in points if c >= 0x80}
    result = [
        ("src/base/url_pattern/identifier.cpp", [
            ("constexpr Range kStartRanges[] = {",
             lambda: non_ascii(core_property(core, "XID_Start")), core),
            ("constexpr Range kContinueRanges[] = {",
             lambda: non_ascii(core_property(core, "XID_Continue")), core),
        ]),
        ("src/bridge/event_name.cpp", [
            ("constexpr CodePointRange kAlphanumericRanges[] = {",
             lambda: general_categories(categories, alphanumeric), categories),
        ]),
    ]
    for idna in (os.path.join(data, "IdnaMappingTable.txt"),
                 os.path.join(data, "idna", "IdnaMappingTable.txt")):
        if os.path.exists(idna):
            result.append(("src/base/url/idna_valid.cpp", [
                ("constexpr CodePointRange kValidRanges[] = {", lambda: idna_valid(idna), idna),
            ]))
            break
    else:
        print("no IdnaMappingTable.txt in %s: src/base/url/idna_valid.cpp left as it is" % data)
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default="/usr/share/unicode")
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.data, "DerivedCoreProperties.txt")):
        print("skipped: no Unicode character database in %s (Debian: unicode-data)" % args.data)
        return SKIP

    work = tables(args.data)
    versions = {read_version(path) for _, entries in work for _, _, path in entries}
    if len(versions) != 1:
        sys.exit("the data files are of more than one Unicode version: %s" % sorted(versions))
    version = versions.pop()

    differ = []
    for source, entries in work:
        path = os.path.join(ROOT, source)
        with open(path, encoding="utf-8") as f:
            old = f.read()
        new = old
        for opening, points, _ in entries:
            new = replace_table(new, opening, format_ranges(merge(points())), version)
        if new != old:
            differ.append(source)
            if not args.check:
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(new)
    if args.check:
        for source in differ:
            print("%s is not what Unicode %s gives: run tools/unicode_tables.py" % (source, version))
        print("%d of %d sources hold the tables of Unicode %s"
              % (len(work) - len(differ), len(work), version))
        return 1 if differ else 0
    print("Unicode %s: %s" % (version, ", ".join(differ) if differ else "no table changed"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
