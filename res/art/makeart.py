#!/usr/bin/python3
"""Draws the stand-in art of the program folder (cards, skin bitmaps, ...).

  makeart.py <program folder> [stamp file]

Every module of families/ is one family of images: it defines
draw(out, put), where out is the program folder and put(relative path,
bytes) writes one file (Windows separators are fine). Modules run in name
order; a file is rewritten only when its bytes change, so the output is
deterministic and the build's time stamps stay quiet. Run by the win32
build with Debian's Python (Pillow).
"""
import os
import runpy
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    out = sys.argv[1]
    written = []

    def put(relative, data):
        path = os.path.join(out, *relative.replace("\\", "/").split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    written.append(relative)
                    return
        except FileNotFoundError:
            pass
        with open(path, "wb") as f:
            f.write(data)
        written.append(relative)

    folder = os.path.join(HERE, "families")
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        family = runpy.run_path(os.path.join(folder, name))
        family["draw"](out, put)
    if len(sys.argv) == 3:
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            f.write("\n".join(written) + "\n")


if __name__ == "__main__":
    main()
