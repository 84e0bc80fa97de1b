#!/usr/bin/python3
"""Makes the stand-in sounds of the program folder: voices spoken by
espeak-ng and tones synthesised by sox, written as RIFF WAVE (16 kHz,
mono, 16-bit) under the names the program plays, whatever their extension.

  makevoices.py <program folder> <stamp file> [KIND:]PATTERN=LIST ...

LIST is a source file of C string literals; other lines and comments are
skipped. A line of one literal is the n-th text (from 0), written to
PATTERN % n, for example "skins/skin1/chatsound/%d.mp3=game/QuickPhrases.inc".
A line of two literals, "name", "text", is written to PATTERN % name.
KIND is the espeak-ng voice ("cmn" when left out; "cmn+f3" speaks in a
female voice), or "tone": then each text is the arguments of sox's synth
effect ("0.1 sine 880"). A file is rewritten only when its bytes change.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

LITERAL = r'"((?:[^"\\]|\\.)*)"'
ONE = re.compile(r'^\s*' + LITERAL + r'\s*,?\s*$')
TWO = re.compile(r'^\s*' + LITERAL + r'\s*,\s*' + LITERAL + r'\s*,?\s*$')
RATE = ["-r", "16000", "-c", "1", "-b", "16"]


def unescape(s):
    return s.encode("utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def entries(path):
    """(key, text) for each list line: key the index or the name."""
    n = 0
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = TWO.match(line)
            if m:
                yield unescape(m.group(1)), unescape(m.group(2))
                continue
            m = ONE.match(line)
            if m:
                yield n, unescape(m.group(1))
                n += 1


def make(kind, text):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "out.wav")
        if kind == "tone":
            subprocess.run(["sox", "-V1", "-D", "-n"] + RATE + [wav, "synth"] + text.split()
                           + ["fade", "0.005", "-0", "0.02", "gain", "-n", "-3"], check=True)
        else:
            raw = os.path.join(tmp, "raw.wav")
            subprocess.run(["espeak-ng", "-v", kind, "-w", raw, text], check=True)
            subprocess.run(["sox", "-V1", "-D", raw] + RATE + [wav, "gain", "-n", "-1"], check=True)
        with open(wav, "rb") as f:
            return f.read()


def put(out, relative, data):
    path = os.path.join(out, *relative.replace("\\", "/").split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) < 4 or any("=" not in a for a in sys.argv[3:]):
        sys.exit(__doc__)
    out, stamp = sys.argv[1], sys.argv[2]
    jobs = []
    for arg in sys.argv[3:]:
        target, source = arg.split("=", 1)
        kind, pattern = target.split(":", 1) if ":" in target else ("cmn", target)
        for key, text in entries(source):
            jobs.append((pattern % key, kind, text))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        sounds = pool.map(lambda job: make(job[1], job[2]), jobs)
        for (relative, _, _), data in zip(jobs, sounds):
            put(out, relative, data)
    with open(stamp, "w", encoding="utf-8") as f:
        f.write("\n".join(job[0] for job in jobs) + "\n")


if __name__ == "__main__":
    main()
