"""Counts test cases for scripts/test's closing line.

A CTest test that wrote GoogleTest XML counts as its cases; any other CTest
test (a script, an end-to-end run, a fuzz run) counts as one case.
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

results = sys.argv[1]
passed = failed = 0
failures = []

if os.path.exists(os.path.join(results, "build-failures")):
    with open(os.path.join(results, "build-failures")) as f:
        for line in f:
            failed += 1
            failures.append(line.strip())

for build in ("host", "fuzz", "win32"):
    junit = os.path.join(results, f"{build}-ctest.xml")
    if not os.path.exists(junit):
        continue
    gtest = {}
    for path in glob.glob(os.path.join(results, "xml", build, "*.xml")):
        try:
            root = ET.parse(path).getroot()
        except ET.ParseError:
            continue
        name = os.path.splitext(os.path.basename(path))[0]
        cases = root.iter("testcase")
        p = f = 0
        for c in cases:
            if c.get("result", "completed") == "skipped" or c.get("status") == "notrun":
                continue
            if c.find("failure") is not None:
                f += 1
                failures.append(f"{build}: {name}: {c.get('classname')}.{c.get('name')}")
            else:
                p += 1
        gtest[name] = (p, f)
    for case in ET.parse(junit).getroot().iter("testcase"):
        name = case.get("name")
        ok = case.get("status") in ("run", "passed", None) and case.find("failure") is None
        if case.get("status") == "disabled":
            continue
        if name in gtest and ok:
            passed += gtest[name][0]
            failed += gtest[name][1]
        elif name in gtest:
            # The program failed as a whole (a crash or a failed case).
            passed += gtest[name][0]
            failed += max(gtest[name][1], 1)
            if gtest[name][1] == 0:
                failures.append(f"{build}: {name} (program failed)")
        elif ok:
            passed += 1
        else:
            failed += 1
            failures.append(f"{build}: {name}")

for line in failures:
    print("FAILED:", line)
print(f"{passed} passed, {failed} failed")
sys.exit(1 if failed or passed == 0 else 0)
