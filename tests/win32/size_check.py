#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails when a Windows program's exe is larger than the limit, in KiB (1,024 bytes).

Usage: size_check.py LIMIT_KIB PROGRAM"""

import os
import sys

limit_kib, program = sys.argv[1:]
limit = int(limit_kib) * 1024
size = os.path.getsize(program)
if size > limit:
    print(f"{program}: {size:,} bytes, more than {limit_kib} KiB ({limit:,} bytes)")
    sys.exit(1)
print(f"{program}: {size:,} bytes, within {limit_kib} KiB ({limit - size:,} bytes to spare)")
