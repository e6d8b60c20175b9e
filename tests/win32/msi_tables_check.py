#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the two installers from the given programs (packaging/windows/msi.cmake) and reads their
tables (msiinfo export) for what Windows Installer's validation would report, where no validator
runs: the rules that concern a per-machine install with Start-menu shortcuts, and the files.

- The programs: one file for each variant given, and no other, each the key path of its own
  component; one advertised shortcut for each, in the menu folder, started through the feature.
- ICE03: every file, folder, shortcut and cabinet name is in 8.3 form or has an 8.3 short name
  ("SHORT|long name"), and no two files of a folder share a short name.
- ICE18: a component whose key path is its folder creates that folder.
- ICE38: a component in the user's profile (the Start menu among it) has a key path in HKCU.
- ICE43: a plain (non-advertised) shortcut in the profile is in a component with an HKCU key path.
- ICE50: an advertised shortcut has an icon of the Icon table, of its program's extension.
- ICE57: no component holds per-user data with a per-machine key path, or the other way round.
- ICE59: an advertised shortcut's feature installs the shortcut's component.
- ICE60: a file with a version has a language.
- ICE64: each folder made in the profile is removed (a RemoveFile row for the folder itself).
- The File table's version and language are the program's own, from its version resource.

Usage: msi_tables_check.py SOURCE_TOP X64_PROGRAMS X86_PROGRAMS SCRATCH_DIR VARIANT..."""

import os
import re
import shutil
import struct
import subprocess
import sys

# The folders that Windows Installer's validation counts as the user's profile.
PROFILE_FOLDERS = {
    "AppDataFolder", "DesktopFolder", "FavoritesFolder", "FontsFolder", "LocalAppDataFolder",
    "MyPicturesFolder", "NetHoodFolder", "PersonalFolder", "PrintHoodFolder", "ProgramMenuFolder",
    "RecentFolder", "SendToFolder", "StartMenuFolder", "StartupFolder", "TemplateFolder",
}
HKCU = 1
KEY_PATH_IS_REGISTRY = 0x4
SHORT_PART = r"[^\\?|><:/*\"+,;=\[\]. ]"
SHORT_NAME = re.compile(rf"{SHORT_PART}{{1,8}}(\.{SHORT_PART}{{1,3}})?")
RT_VERSION = 16


def version_resource(program):
    """The file version (VS_FIXEDFILEINFO) and the first translation's language of a program,
    read through the PE header's resource directory."""
    with open(program, "rb") as exe:
        data = exe.read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resources_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]

    def offset_of(rva):
        for i in range(sections):
            at = optional + optional_size + 40 * i
            size, address, _, raw = struct.unpack_from("<4I", data, at + 8)
            if address <= rva < address + size:
                return rva - address + raw
        sys.exit(f"{program}: address {rva:#x} in no section")

    base = offset_of(resources_rva)

    def first_entry(directory, wanted=None):
        named, numbered = struct.unpack_from("<HH", data, directory + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            if wanted is None or name == wanted:
                return target
        sys.exit(f"{program}: no version resource")

    # type, then name, then language: each level's entry points at the next level's directory.
    target = first_entry(base, RT_VERSION)
    target = first_entry(base + (target & 0x7FFFFFFF))
    target = first_entry(base + (target & 0x7FFFFFFF))
    rva, size = struct.unpack_from("<II", data, base + target)
    block = data[offset_of(rva):offset_of(rva) + size]

    def children(start, end):
        """(key, value offset, value length, children's start, end) of each block in start..end"""
        at = start
        while at < end:
            length, value_length, _ = struct.unpack_from("<3H", block, at)
            key_end = block.index(b"\0\0", at + 6)
            while (key_end - at) % 2:
                key_end = block.index(b"\0\0", key_end + 1)
            key = block[at + 6:key_end].decode("utf-16-le")
            value = (key_end + 2 + 3) & ~3
            yield key, value, value_length, at + length
            at = (at + length + 3) & ~3

    key, value, _, _ = next(children(0, len(block)))
    signature, _, ms, ls = struct.unpack_from("<4I", block, value)
    if key != "VS_VERSION_INFO" or signature != 0xFEEF04BD:
        sys.exit(f"{program}: the version resource has no fixed part")
    version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    language = None
    for key, start, _, end in children((value + 52 + 3) & ~3, len(block)):
        if key == "VarFileInfo":
            for var, var_value, _, _ in children(start, end):
                if var == "Translation":
                    language = str(struct.unpack_from("<H", block, var_value)[0])
    return version, language


def table(msi, name, scratch):
    """The rows of a table, as dictionaries of its columns; none where the table is missing."""
    run = subprocess.run(["msiinfo", "export", msi, name], capture_output=True, text=True, cwd=scratch)
    if run.returncode != 0:
        return []
    lines = run.stdout.replace("\r", "").split("\n")
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:] if line]


def long_name(value):
    return value.split("|")[-1]


def check(msi, programs, variants, scratch):
    failures = []
    fail = failures.append
    tables = {name: table(msi, name, scratch) for name in (
        "Component", "CreateFolder", "Directory", "Feature", "FeatureComponents", "File", "Icon", "Media", "Property",
        "Registry", "RemoveFile", "Shortcut")}
    directories = {row["Directory"]: row for row in tables["Directory"]}
    components = {row["Component"]: row for row in tables["Component"]}
    files = {row["File"]: row for row in tables["File"]}
    registry = {row["Registry"]: row for row in tables["Registry"]}
    features = {row["Feature"] for row in tables["Feature"]}
    icons = {row["Name"] for row in tables["Icon"]}
    properties = {row["Property"]: row["Value"] for row in tables["Property"]}

    def in_profile(directory):
        while directory:
            if directory in PROFILE_FOLDERS:
                return True
            directory = directories[directory]["Directory_Parent"]
        return False

    def key_path(component):
        """'user' or 'machine', where the component's key path lies"""
        row = components[component]
        if row["KeyPath"] and int(row["Attributes"]) & KEY_PATH_IS_REGISTRY:
            return "user" if int(registry[row["KeyPath"]]["Root"]) == HKCU else "machine"
        # A file, or the folder itself: in the component's folder.
        return "user" if in_profile(row["Directory_"]) else "machine"

    if properties.get("ALLUSERS") != "1":
        fail(f"not installed for the machine: ALLUSERS is {properties.get('ALLUSERS')!r}")

    # The programs, and their shortcuts.
    expected = sorted(f"gatedrill-{variant}.exe" for variant in variants)
    held = sorted(long_name(row["FileName"]) for row in files.values())
    if held != expected:
        fail(f"the File table holds {held}, where the variants give {expected}")
    def started(shortcut):
        """the program a shortcut starts: its component's key file if advertised, else its target"""
        if shortcut["Target"] in features:
            key_file = components[shortcut["Component_"]]["KeyPath"]
            return long_name(files[key_file]["FileName"]) if key_file in files else key_file
        return re.sub(r"^.*[]\\]", "", shortcut["Target"])

    shortcuts = [(started(row), row) for row in tables["Shortcut"]]
    if sorted(program for program, _ in shortcuts) != expected:
        fail(f"the shortcuts start {sorted(program for program, _ in shortcuts)}, where the variants give {expected}")
    for program, row in shortcuts:
        if row["Target"] not in features:
            fail(f"the shortcut to {program} is not advertised: its target is {row['Target']}")
        if directories[row["Directory_"]]["Directory_Parent"] != "ProgramMenuFolder":
            fail(f"the shortcut to {program} is in {row['Directory_']}, not a folder of the Start menu")
    for row in files.values():
        if components[row["Component_"]]["KeyPath"] != row["File"]:
            fail(f"{row['FileName']} is not its component's key path")

    # ICE03: 8.3 names.
    names = [("File", row["File"], row["FileName"]) for row in files.values()]
    names += [("Shortcut", row["Shortcut"], row["Name"]) for row in tables["Shortcut"]]
    names += [("RemoveFile", row["FileKey"], row["FileName"]) for row in tables["RemoveFile"] if row["FileName"]]
    names += [("Media", row["DiskId"], row["Cabinet"].lstrip("#")) for row in tables["Media"] if row["Cabinet"]]
    for row in directories.values():
        for name in row["DefaultDir"].split(":"):
            if name != "." and not (row["Directory"] == "TARGETDIR" and name == "SourceDir"):
                names.append(("Directory", row["Directory"], name))
    for where, key, name in names:
        if not SHORT_NAME.fullmatch(name.split("|")[0]):
            fail(f"ICE03: {where} {key}: {name!r} has no 8.3 short name")
    short_names = {}
    for row in files.values():
        folder = components[row["Component_"]]["Directory_"]
        short = row["FileName"].split("|")[0].upper()
        if short_names.setdefault((folder, short), row["File"]) != row["File"]:
            fail(f"ICE03: {row['File']} shares the short name {short} in {folder}")

    # ICE18, ICE38, ICE57.
    created = {(row["Directory_"], row["Component_"]) for row in tables["CreateFolder"]}
    for name, row in components.items():
        if not row["KeyPath"] and (row["Directory_"], name) not in created:
            fail(f"ICE18: {name}'s key path is its folder {row['Directory_']}, which it does not create")
        if in_profile(row["Directory_"]) and key_path(name) != "user":
            fail(f"ICE38: {name} is in the user's profile ({row['Directory_']}) without a key path in HKCU")
        per_user = in_profile(row["Directory_"])
        per_user |= any(int(r["Root"]) == HKCU for r in registry.values() if r["Component_"] == name)
        per_user |= any(s["Component_"] == name and s["Target"] not in features and in_profile(s["Directory_"])
                        for s in tables["Shortcut"])
        if per_user and key_path(name) == "machine":
            fail(f"ICE57: {name} holds per-user data with a per-machine key path")
        per_machine = any(f["Component_"] == name and not in_profile(row["Directory_"]) for f in files.values())
        per_machine |= any(int(r["Root"]) != HKCU for r in registry.values() if r["Component_"] == name)
        if per_machine and key_path(name) == "user":
            fail(f"ICE57: {name} holds per-machine data with a per-user key path")

    # ICE43, ICE50, ICE59.
    installed_by = {(row["Feature_"], row["Component_"]) for row in tables["FeatureComponents"]}
    for row in tables["Shortcut"]:
        component = row["Component_"]
        if row["Target"] not in features:
            if in_profile(row["Directory_"]) and key_path(component) != "user":
                fail(f"ICE43: the plain shortcut {row['Shortcut']} is in {component}, whose key path is not in HKCU")
            continue
        if (row["Target"], component) not in installed_by:
            fail(f"ICE59: the feature {row['Target']} of the advertised shortcut {row['Shortcut']} does not install {component}")
        key_file = long_name(files[components[component]["KeyPath"]]["FileName"])
        if row["Icon_"] not in icons:
            fail(f"ICE50: the advertised shortcut {row['Shortcut']} has no icon of the Icon table")
        elif os.path.splitext(row["Icon_"])[1].lower() != os.path.splitext(key_file)[1].lower():
            fail(f"ICE50: the icon {row['Icon_']} of {row['Shortcut']} is not of {key_file}'s kind")

    # ICE64: a folder made in the profile is removed with the product.
    removed = {row["DirProperty"] for row in tables["RemoveFile"] if not row["FileName"]}
    for name, row in directories.items():
        if name not in PROFILE_FOLDERS and in_profile(name) and name not in removed:
            fail(f"ICE64: the folder {name} in the user's profile is not removed")

    # ICE60, and the versions.
    for row in files.values():
        if row["Version"] and not row["Language"]:
            fail(f"ICE60: {row['FileName']} has a version and no language")
        program = os.path.join(programs, long_name(row["FileName"]))
        if os.path.exists(program):
            version, language = version_resource(program)
            if (row["Version"], row["Language"]) != (version, language):
                fail(f"{row['FileName']}: version {row['Version']!r}, language {row['Language']!r} in the "
                     f"File table, where the program's resource says {version}, {language}")
    return failures


def main():
    top, x64, x86, scratch, *variants = sys.argv[1:]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    failed = False
    for arch, programs in (("x64", x64), ("x86", x86)):
        subprocess.run(["cmake", f"-DARCH={arch}", f"-DPROGRAMS={programs}", f"-DOUTPUT_DIR={scratch}",
                        "-P", os.path.join(top, "packaging/windows/msi.cmake")], check=True, stdout=subprocess.DEVNULL)
        [msi] = [os.path.join(scratch, name) for name in os.listdir(scratch) if name.endswith(f"-{arch}.msi")]
        for failure in check(msi, programs, variants, scratch):
            print(f"{os.path.basename(msi)}: {failure}")
            failed = True
    if failed:
        sys.exit(1)
    print(f"both installers pass the rules, with the programs of variants {' '.join(variants)}")


main()
