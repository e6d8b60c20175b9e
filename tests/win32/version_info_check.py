#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fails unless a Windows program's version information names it as Windows should show it:
its variant's window caption as the description, gatedrill-N.exe as its internal and original
file name, the company given, the product's name, and the release's version. The resource is
read from the PE file as Windows reads it: the resource directory's RT_VERSION entry, then the
VS_VERSIONINFO tree's Russian string table.

Usage: version_info_check.py PROGRAM VARIANT EXPECTED_VARIANTS COMPANY VERSION"""

import struct
import sys

RT_VERSION = 16


def resource_reader(binary):
    """The resource section's bytes and a function from an RVA to a file offset."""
    header = struct.unpack_from("<I", binary, 0x3C)[0]
    if binary[header:header + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    section_count, = struct.unpack_from("<H", binary, header + 6)
    optional_size, = struct.unpack_from("<H", binary, header + 20)
    optional = header + 24
    magic, = struct.unpack_from("<H", binary, optional)
    directories = optional + (96 if magic == 0x10B else 112)  # PE32 or PE32+
    resources_rva, _ = struct.unpack_from("<II", binary, directories + 2 * 8)
    sections = []
    for i in range(section_count):
        _, virtual_size, rva, raw_size, raw_offset = struct.unpack_from(
            "<8sIIII", binary, optional + optional_size + 40 * i)
        sections.append((rva, max(virtual_size, raw_size), raw_offset))

    def offset(address):
        for rva, size, raw_offset in sections:
            if rva <= address < rva + size:
                return raw_offset + address - rva
        raise ValueError(f"RVA {address:#x} lies in no section")

    if not resources_rva:
        raise ValueError("no resources")
    return offset(resources_rva), offset


def entries(binary, base, directory):
    """(id or None for a named entry, is_directory, offset from the section's start)."""
    named, numbered = struct.unpack_from("<HH", binary, base + directory + 12)
    for i in range(named + numbered):
        name, target = struct.unpack_from("<II", binary, base + directory + 16 + 8 * i)
        yield (None if name & 0x80000000 else name), bool(target & 0x80000000), target & 0x7FFFFFFF


def version_resource(binary):
    base, offset = resource_reader(binary)
    for type_id, is_directory, names in entries(binary, base, 0):
        if type_id == RT_VERSION and is_directory:
            _, _, languages = next(entries(binary, base, names))
            _, _, data = next(entries(binary, base, languages))
            rva, size = struct.unpack_from("<II", binary, base + data)
            return binary[offset(rva):offset(rva) + size]
    raise ValueError("no version resource")


def align(position):
    return (position + 3) & ~3


def node(block, position):
    """One VS_VERSIONINFO node: (key, value bytes, children), and where it ends."""
    length, value_length, text = struct.unpack_from("<HHH", block, position)
    end = position + length
    key_start = position + 6
    key_end = key_start
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[key_start:key_end].decode("utf-16-le")
    value_start = align(key_end + 2)
    value = block[value_start:value_start + (value_length * 2 if text else value_length)]
    children = []
    child = align(value_start + len(value))
    while child < end:
        found, child_end = node(block, child)
        children.append(found)
        child = align(child_end)
    return (key, value, children), end


def strings(block, table):
    (key, _, children), _ = node(block, 0)
    if key != "VS_VERSION_INFO":
        raise ValueError(f"the version resource's root is {key!r}")
    for key, _, tables in children:
        if key == "StringFileInfo":
            for name, _, values in tables:
                if name.upper() == table:
                    return {k: v.decode("utf-16-le").rstrip("\0") for k, v, _ in values}
    raise ValueError(f"no string table {table}")


def main():
    program, variant, expected_variants, company, version = sys.argv[1:]
    with open(expected_variants, encoding="utf-8") as lines:
        caption = next(line.split("|")[1] for line in lines if line.startswith(variant + "|"))
    expected = {
        "FileDescription": caption,
        "InternalName": f"gatedrill-{variant}.exe",
        "OriginalFilename": f"gatedrill-{variant}.exe",
        "CompanyName": company,
        "ProductName": "Логические Элементы",
        "FileVersion": version,
        "ProductVersion": version,
    }
    with open(program, "rb") as exe:
        found = strings(version_resource(exe.read()), "041904B0")
    wrong = [f'{key} is "{found.get(key)}", not "{value}"' for key, value in expected.items()
             if found.get(key) != value]
    for problem in wrong:
        print(f"{program}: {problem}")
    if wrong:
        sys.exit(1)
    print(f'{program}: "{caption}" by "{company}", {expected["OriginalFilename"]} {version}')


main()
