#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints what a Windows shortcut (.lnk) starts: "plain TARGET", or "advertised".

An advertised shortcut names a Windows Installer feature (its Darwin descriptor) rather than
the program, and Windows Installer may repair the product from its source when it is opened.
"""
import struct
import sys

HAS_TARGET_ID_LIST = 0x1
HAS_LINK_INFO = 0x2
HAS_DARWIN_ID = 0x1000
HEADER_SIZE = 0x4C


def target(data):
    (flags,) = struct.unpack_from("<I", data, 0x14)
    if flags & HAS_DARWIN_ID:
        return "advertised"
    at = HEADER_SIZE
    if flags & HAS_TARGET_ID_LIST:
        (id_list_size,) = struct.unpack_from("<H", data, at)
        at += 2 + id_list_size
    if not flags & HAS_LINK_INFO:
        sys.exit("the shortcut holds no path")
    # The path in the system's ANSI code page, 1251 on a Russian Windows.
    _, _, _, _, path_offset = struct.unpack_from("<5I", data, at)
    start = at + path_offset
    path = data[start : data.index(b"\0", start)].decode("cp1251")
    return f"plain {path}"


with open(sys.argv[1], "rb") as link:
    print(target(link.read()))
