#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails unless a Windows program holds its own variant's texts and none of the others', in
UTF-8 (as the variants' data is written) or in UTF-16LE (as Windows takes text, in resources,
wide literals and the version information).

Usage: variant_texts_check.py PROGRAM VARIANT EXPECTED_VARIANTS"""

import re
import sys

program, variant, expected = sys.argv[1:]
with open(program, "rb") as exe:
    binary = exe.read()

failed = False
with open(expected, encoding="utf-8") as lines:
    for line in lines:
        if not re.match(r"[0-9]", line):
            continue
        number, *texts = line.rstrip("\n").split("|")
        # The caption's own words too, apart from the words the three captions share.
        texts.append(re.search(r"Вариант [0-9]+$", texts[0]).group(0))
        for text in texts:
            held = any(text.encode(encoding) in binary for encoding in ("utf-8", "utf-16-le"))
            if number == variant and not held:
                print(f'{program} lacks its own text "{text}"')
                failed = True
            elif number != variant and held:
                print(f'{program} holds variant {number}\'s text "{text}"')
                failed = True

if failed:
    sys.exit(1)
print(f"{program} holds variant {variant}'s texts alone")
