#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that a Windows program loads on Windows 7 SP1 and later, from its PE header and import
table as the cross objdump reads them: the machine, the GUI subsystem of version 6.1 (Windows 7)
or lower, no link time in the header, and imports, all by name, of only the functions that
windows7_functions.txt lists, which names only system DLLs.

Usage: pe_check.py OBJDUMP PROGRAM FORMAT FUNCTIONS_LIST
FORMAT is the file format objdump names: pei-x86-64 or pei-i386."""

import os
import re
import subprocess
import sys


def read_allowed(path):
    allowed = set()
    with open(path, encoding="utf-8") as listing:
        for line in listing:
            line = line.split("#", 1)[0].strip()
            if line:
                dll, function = line.split()
                allowed.add((dll.lower(), function))
    return allowed


def read_header_and_imports(objdump, program):
    # objdump writes the link time in the local zone.
    dump = subprocess.run([objdump, "-p", program], check=True, capture_output=True, text=True,
                          env=dict(os.environ, TZ="UTC", LC_ALL="C")).stdout
    header = {}
    imports = []
    dll = None
    for line in dump.splitlines():
        if m := re.search(r"file format (\S+)", line):
            header["format"] = m.group(1)
        elif m := re.match(r"(Time/Date|MajorSubsystemVersion|MinorSubsystemVersion|Subsystem)\s+(.*)", line):
            header[m.group(1)] = m.group(2).strip()
        elif m := re.match(r"\s+DLL Name: (\S+)", line):
            dll = m.group(1)
        elif dll and re.match(r"\t[0-9a-f]+\s", line):
            # "vma hint name" (binutils 2.40) or "vma ordinal hint name" (2.44), the name
            # "<none>" for an import by ordinal.
            imports.append((dll, line.split()[-1]))
        elif not line.strip() or not line.startswith("\t"):
            dll = None
    return header, imports


def problems(header, imports, expected_format, allowed):
    if header.get("format") != expected_format:
        yield f"file format {header.get('format')}, not {expected_format}"
    if not header.get("Subsystem", "").endswith("(Windows GUI)"):
        yield f"subsystem {header.get('Subsystem')}, not Windows GUI"
    version = (int(header.get("MajorSubsystemVersion", 99)), int(header.get("MinorSubsystemVersion", 99)))
    if version > (6, 1):
        yield "subsystem version %d.%d: Windows 7 loads 6.1 and lower" % version
    if header.get("Time/Date") != "Thu Jan  1 00:00:00 1970":
        yield f"link time {header.get('Time/Date')} in the header, which makes every build differ"
    if not imports:
        yield "no imports read: objdump's output is not what this check knows"
    dlls = {dll for dll, _ in allowed}
    for dll, function in imports:
        if dll.lower() not in dlls:
            yield f"imports {dll}, which is not a system DLL that windows7_functions.txt lists"
        elif function == "<none>":
            yield f"imports from {dll} by ordinal, which cannot be checked"
        elif (dll.lower(), function) not in allowed:
            yield (f"imports {dll} {function}, which windows7_functions.txt does not list: add it there"
                   " once its documentation gives a minimum client of Windows 7 or earlier, or look it up"
                   " at run time")


def main():
    objdump, program, expected_format, functions = sys.argv[1:]
    header, imports = read_header_and_imports(objdump, program)
    found = sorted(set(problems(header, imports, expected_format, read_allowed(functions))))
    for problem in found:
        print(f"{program}: {problem}")
    if found:
        sys.exit(1)
    print(f"{program}: {expected_format}, Windows GUI {header['MajorSubsystemVersion']}."
          f"{header['MinorSubsystemVersion']}, no link time, {len(imports)} imports all in Windows 7 SP1")


main()
