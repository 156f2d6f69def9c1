#!/usr/bin/env python3
"""Writes the three conversion tables of the interface files (res/lists/cvtutf8toascii*.tbl).

A row is five bytes: the UTF-8 sequence (three bytes, the third 0 for two) and
the single-byte text that stands for it in the tournament file (windows-1252;
the second byte 0 for one byte). A letter the code page holds is itself; any
other letter is a marker (28 to 31) and its base letter. Letters of one base
letter get different markers, the common ones first, so that the base table
also gives them back on writing. File: a 32-bit little-endian byte count, then
the rows.
"""
import struct
import sys
import unicodedata

# Common letters of federation names first: they get the first markers.
PRIORITY = "ĄĆĘŁŃŚŹŻąćęłńśźżČĎĚŇŘŤŮčďěňřťůĞİŞğışŐŰőűĀĒĪŌŪāēīōūĂăŢţĽľĹĺŔŕ"
SPECIAL = {"Đ": "D", "đ": "d", "Ħ": "H", "ħ": "h", "ı": "i", "ĸ": "k", "Ŀ": "L", "ŀ": "l",
           "Ł": "L", "ł": "l", "Ŋ": "N", "ŋ": "n", "Ĳ": "I", "ĳ": "i", "ŉ": "n", "ſ": "s",
           "Ɖ": "D", "ɖ": "d", "Ƒ": "F", "ƒ": "f"}
PUNCTUATION = {"\u2010": "-", "\u2011": "-", "\u2012": "-", "\u2015": "-", "\u2032": "'", "\u2033": '"'}


def base_letter(ch):
    if ch in SPECIAL:
        return SPECIAL[ch]
    decomposed = unicodedata.normalize("NFD", ch)
    first = decomposed[0]
    return first if first.isascii() and first.isalpha() else None


def single_byte(ch):
    try:
        b = ch.encode("cp1252")
        return b if len(b) == 1 else None
    except UnicodeEncodeError:
        return None


def rows_for(chars, distinct_markers):
    rows = bytearray()
    used = {}
    ordered = [c for c in PRIORITY if c in chars] + [c for c in chars if c not in PRIORITY]
    for ch in ordered:
        seq = ch.encode("utf-8").ljust(3, b"\0")
        own = single_byte(ch)
        if own is not None:
            rows += seq + own + b"\0"
            continue
        if ch in PUNCTUATION:
            rows += seq + PUNCTUATION[ch].encode("ascii") + b"\0"
            continue
        base = base_letter(ch)
        if base is None:
            continue
        if distinct_markers:
            n = used.get(base, 0)
            used[base] = n + 1
            marker = 28 + min(n, 3)
        else:
            marker = 31
        rows += seq + bytes([marker]) + base.encode("ascii")
    return rows


def chars_between(first, last):
    return [chr(c) for c in range(first, last + 1) if unicodedata.category(chr(c)).startswith(("L", "P", "S"))]


def write(path, rows):
    with open(path, "wb") as f:
        f.write(struct.pack("<I", len(rows)))
        f.write(rows)


def main(folder):
    write(f"{folder}/cvtutf8toascii.tbl", rows_for(chars_between(0x100, 0x17F), True))
    write(f"{folder}/cvtutf8toascii-C6.tbl", rows_for(chars_between(0x180, 0x2BF), False))
    write(f"{folder}/cvtutf8toascii-E1.tbl", rows_for(chars_between(0x1000, 0x2FFF), False))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "res/lists")
