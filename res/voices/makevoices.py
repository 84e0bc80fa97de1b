#!/usr/bin/python3
"""Speaks the stand-in voices of the program folder with espeak-ng (voice
"cmn") and writes them as RIFF WAVE (16 kHz, mono, 16-bit, by sox) under
the names the program plays, whatever their extension.

  makevoices.py <program folder> <stamp file> PATTERN=LIST ...

LIST is a source file holding one C string literal a line (comments and
other lines are skipped); the n-th literal, from 0, is spoken into
PATTERN % n below the program folder, for example
"skins/skin1/chatsound/%d.mp3=game/QuickPhrases.inc". A file is rewritten
only when its bytes change.
"""
import os
import re
import subprocess
import sys
import tempfile

LITERAL = re.compile(r'^\s*"((?:[^"\\]|\\.)*)"\s*,?\s*$')


def literals(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = LITERAL.match(line)
            if m:
                yield m.group(1).encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def speak(text):
    with tempfile.TemporaryDirectory() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        wav = os.path.join(tmp, "out.wav")
        subprocess.run(["espeak-ng", "-v", "cmn", "-w", raw, text], check=True)
        subprocess.run(["sox", "-V1", "-D", raw, "-r", "16000", "-c", "1", "-b", "16", wav, "gain", "-n", "-1"], check=True)
        with open(wav, "rb") as f:
            return f.read()


def put(out, relative, data, written):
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


def main():
    if len(sys.argv) < 4 or any("=" not in a for a in sys.argv[3:]):
        sys.exit(__doc__)
    out, stamp = sys.argv[1], sys.argv[2]
    written = []
    for spec in sys.argv[3:]:
        pattern, source = spec.split("=", 1)
        for n, text in enumerate(literals(source)):
            put(out, pattern % n, speak(text), written)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write("\n".join(written) + "\n")


if __name__ == "__main__":
    main()
