#!/usr/bin/env python3
"""Converts a UTF-8 resource script to GBK for windres (#pragma code_page(936)).

Fails on text that GBK cannot hold, and on characters whose GBK trail byte is
0x5C ('\\'): windres would read that byte as the start of an escape.
"""
import sys


def main(src, dst):
    with open(src, encoding="utf-8") as f:
        text = f.read()
    out = bytearray()
    for lineno, line in enumerate(text.splitlines(keepends=True), 1):
        for ch in line:
            try:
                b = ch.encode("gbk")
            except UnicodeEncodeError:
                sys.exit(f"{src}:{lineno}: {ch!r} has no GBK form")
            if len(b) == 2 and b[1] == 0x5C:
                sys.exit(f"{src}:{lineno}: {ch!r} ends in 0x5C in GBK; write it as a \\x escape")
            out += b
    with open(dst, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: rcgbk.py in.rc out.rc")
    main(sys.argv[1], sys.argv[2])
