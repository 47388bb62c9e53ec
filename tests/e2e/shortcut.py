#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, one field a line:
"target=", "arguments=", "folder=" (its working folder).
Usage: shortcut.py FILE.lnk"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH = 0x1, 0x2, 0x4, 0x8
HAS_WORKING_DIR, HAS_ARGUMENTS, HAS_ICON, IS_UNICODE = 0x10, 0x20, 0x40, 0x80


def c_string(data, at):
    return data[at:data.index(b"\0", at)].decode("latin-1")


def read(data):
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shortcut")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = ""
    if flags & HAS_LINK_INFO:
        size, _, _, _, base, _, suffix = struct.unpack_from("<7I", data, at)
        target = c_string(data, at + base) + c_string(data, at + suffix)
        at += size
    fields = {}
    for flag, name in ((HAS_NAME, "name"), (HAS_RELATIVE_PATH, "relative"),
                       (HAS_WORKING_DIR, "folder"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON, "icon")):
        if flags & flag:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if flags & IS_UNICODE else 1
            raw = data[at + 2:at + 2 + count * width]
            # Some writers count the terminating null in the length.
            fields[name] = raw.decode("utf-16-le" if width == 2 else "latin-1").rstrip("\0")
            at += 2 + count * width
    return target, fields.get("arguments", ""), fields.get("folder", "")


def main():
    with open(sys.argv[1], "rb") as f:
        target, arguments, folder = read(f.read())
    print(f"target={target}\narguments={arguments}\nfolder={folder}")


if __name__ == "__main__":
    main()
