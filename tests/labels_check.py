# SPDX-License-Identifier: GPL-3.0-or-later
"""Every test of a build carries a label for its kind, so that ctest -L picks it with its kind.

Usage: labels_check.py BUILD_DIR
"""
import json
import subprocess
import sys

listing = subprocess.run(["ctest", "--show-only=json-v1"], cwd=sys.argv[1], check=True,
                         capture_output=True, text=True).stdout
tests = json.loads(listing)["tests"]
unlabelled = [test["name"] for test in tests
              if not any(p["name"] == "LABELS" and p["value"] for p in test.get("properties", []))]
if not tests or unlabelled:
    print("tests without a label:", ", ".join(unlabelled) or "no tests listed at all")
    sys.exit(1)
print(len(tests), "tests, each with a label")
