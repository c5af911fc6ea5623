#!/usr/bin/env python3
"""Reads the installer's header and resources back: a 64-bit program that asks for no
administrator, carrying the program's version and its icon images, and (the test build) marked
as a test build.

Usage: installer_resources_test.py <installer.exe> <source dir>
Needs x86_64-w64-mingw32-objdump and wrestool (icoutils)."""

import os
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(sys.argv[2], "tests", "e2e"))
import windows_executable_test as exe_test  # noqa: E402  (its readers and its check tally)

ICON_SIZES = (16, 32, 48, 64, 128, 256)


def check_header(installer):
    fields = exe_test.header_fields(installer)
    exe_test.check("a 64-bit program", fields.get("Magic") == "020b\t(PE32+)", f"got {fields}")


def check_version(installer):
    block = exe_test.resource(installer, 16, 1)
    fixed = block.index(struct.pack("<I", 0xFEEF04BD))
    product_ms, product_ls = struct.unpack_from("<II", block, fixed + 16)
    exe_test.check("product version 0.1.1.0", (product_ms, product_ls) == (0x1, 0x10000),
                   f"{product_ms:#x} {product_ls:#x}")
    table = {path[-1]: value for path, value in exe_test.version_strings(block).items()
             if path[1:2] == ("StringFileInfo",)}
    expected = {"ProductName": "A-L Quillmere", "CompanyName": "quillmere",
                "FileVersion": "0.1.1", "ProductVersion": "0.1.1",
                "FileDescription": "Quillmere Setup"}
    got = {key: table.get(key) for key in expected}
    exe_test.check("version strings", got == expected, f"got {table}")
    exe_test.check("marked as a test build", "Test build" in table.get("Comments", ""),
                   f"got {table}")


def check_icons(installer, source):
    listing = subprocess.run(["wrestool", "-l", "--type=3", installer], check=True,
                             capture_output=True, text=True).stdout
    names = re.findall(r"--name=(\d+)", listing)
    images = sorted(exe_test.resource(installer, 3, name) for name in names)
    program_images = []
    for size in ICON_SIZES:
        with open(os.path.join(source, "resources", "icons", f"{size}x{size}.png"), "rb") as f:
            program_images.append(f.read())
    exe_test.check("its icon is the program's six images", images == sorted(program_images),
                   f"{len(images)} images")


def check_no_administrator(installer):
    root = ET.fromstring(exe_test.resource(installer, 24, 1))
    levels = [e.get("level") for e in root.iter() if e.tag.endswith("requestedExecutionLevel")]
    exe_test.check("asks for no administrator", levels == ["asInvoker"], f"got {levels}")


def main():
    installer, source = sys.argv[1], sys.argv[2]
    check_header(installer)
    check_version(installer)
    check_icons(installer, source)
    check_no_administrator(installer)
    print(f"{exe_test.checks - exe_test.failures} passed, {exe_test.failures} failed")
    return 1 if exe_test.failures else 0


if __name__ == "__main__":
    sys.exit(main())
