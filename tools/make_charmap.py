#!/usr/bin/env python3
"""Writes a code page map file: extra conversion tables that the code page mapper loads on demand.

Layout (numbers little-endian):
  an optional preamble, then the marker "CHARMAP_BEGIN" (within the first 65536 bytes);
  at P, just after the marker: 45 32-bit offsets, one per code page id in id order, relative to P
  (0: no tables for that id);
  at P + offset: 256 bytes, byte b nonzero when b is a lead byte; a 16-bit count N; N 16-bit
  multibyte codes; the N 16-bit Unicode values of the same pairs.

Each table comes from a mapping file given as ID=PATH. A mapping file holds one entry a line:
  lead 81-9F          lead bytes (a range, or one byte)
  8141 4E00           a multibyte code and its Unicode value, in hexadecimal
and '#' starts a comment.

    tools/make_charmap.py [--preamble TEXT] OUTPUT ID=MAPPING...
"""
import argparse
import struct
import sys

NUM_IDS = 45
MARKER = b"CHARMAP_BEGIN"


def read_mapping(path):
    lead = bytearray(256)
    pairs = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words[0] == "lead" and len(words) == 2:
                first, _, last = words[1].partition("-")
                for b in range(int(first, 16), int(last or first, 16) + 1):
                    lead[b] = 1
            elif len(words) == 2:
                pairs.append((int(words[0], 16), int(words[1], 16)))
            else:
                sys.exit(f"{path}:{number}: expected 'lead XX[-YY]' or 'CODE UNICODE'")
    if len(pairs) > 0xFFFF:
        sys.exit(f"{path}: more than 65535 pairs")
    return bytes(lead), pairs


def build(preamble, tables):
    directory_size = 4 * NUM_IDS
    offsets = [0] * NUM_IDS
    body = b""
    for ident in sorted(tables):
        lead, pairs = tables[ident]
        offsets[ident] = directory_size + len(body)
        body += lead + struct.pack("<H", len(pairs))
        body += b"".join(struct.pack("<H", code) for code, _ in pairs)
        body += b"".join(struct.pack("<H", unicode) for _, unicode in pairs)
    return preamble + MARKER + struct.pack(f"<{NUM_IDS}I", *offsets) + body


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--preamble", default="", help="text written before the marker")
    parser.add_argument("output")
    parser.add_argument("tables", nargs="+", metavar="ID=MAPPING")
    args = parser.parse_args()
    tables = {}
    for argument in args.tables:
        ident, _, path = argument.partition("=")
        if not ident.isdigit() or not 0 <= int(ident) < NUM_IDS or not path:
            sys.exit(f"bad table argument '{argument}': expected ID=MAPPING with ID from 0 to {NUM_IDS - 1}")
        tables[int(ident)] = read_mapping(path)
    with open(args.output, "wb") as f:
        f.write(build(args.preamble.encode("utf-8"), tables))
    return 0


if __name__ == "__main__":
    sys.exit(main())
