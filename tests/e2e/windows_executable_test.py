#!/usr/bin/env python3
"""Reads the Windows executable's header and resources back and checks them against the
program's identity: PE header, version information, icon group and manifest.

Usage: windows_executable_test.py <quillmere.exe>
Needs x86_64-w64-mingw32-objdump and wrestool (icoutils)."""

import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

failures = 0
checks = 0


def check(name, ok, detail=""):
    global failures, checks
    checks += 1
    if ok:
        print(f"ok - {name}")
    else:
        failures += 1
        print(f"FAIL - {name} {detail}")


def run(*args):
    return subprocess.run(args, check=True, capture_output=True).stdout


def resource(exe, type_id, name):
    return run("wrestool", "-x", "--raw", f"--type={type_id}", f"--name={name}", exe)


def header_fields(exe):
    fields = {}
    for line in run("x86_64-w64-mingw32-objdump", "-p", exe).decode().splitlines():
        match = re.match(r"^(\w+)\s+(.*)$", line)
        if match and match.group(1) not in fields:
            fields[match.group(1)] = match.group(2).strip()
    return fields


def check_header(exe):
    fields = header_fields(exe)
    expected = {
        "Magic": "020b\t(PE32+)",
        "Subsystem": "00000002\t(Windows GUI)",
        "MajorSubsystemVersion": "6",
        "MinorSubsystemVersion": "0",
        "SizeOfStackReserve": "0000000000100000",
        "SizeOfStackCommit": "0000000000001000",
    }
    for key, value in expected.items():
        got = re.sub(r"\s+", " ", fields.get(key, ""))
        check(f"header {key}", got == re.sub(r"\s+", " ", value), f"got {got!r}")
    characteristics = int(fields.get("DllCharacteristics", "0"), 16)
    # HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT, TERMINAL_SERVER_AWARE
    for bit, name in [(0x20, "high-entropy addresses"), (0x40, "relocatable"),
                      (0x100, "non-executable data"), (0x8000, "terminal-server aware")]:
        check(f"header {name}", characteristics & bit, f"DllCharacteristics {characteristics:#x}")


def version_strings(block):
    """The key/value pairs of a VS_VERSIONINFO's string tables, by walking its nodes."""
    found = {}

    def node(data, offset, depth, path):
        length, value_length, kind = struct.unpack_from("<HHH", data, offset)
        end = offset + length
        key_start = offset + 6
        key_end = data.index(b"\0\0", key_start)
        while (key_end - key_start) % 2:
            key_end = data.index(b"\0\0", key_end + 1)
        key = data[key_start:key_end].decode("utf-16-le")
        pos = (key_end + 2 + 3) & ~3
        if kind == 1 and value_length:
            value = data[pos:pos + value_length * 2].decode("utf-16-le").rstrip("\0")
            found[tuple(path + [key])] = value
            pos += value_length * 2
        else:
            pos += value_length
        pos = (pos + 3) & ~3
        while pos < end:
            pos = node(data, pos, depth + 1, path + [key])
            pos = (pos + 3) & ~3
        return end

    node(block, 0, 0, [])
    return found


def check_version(exe):
    block = resource(exe, 16, 1)
    fixed = block.index(struct.pack("<I", 0xFEEF04BD))
    (signature, struc_version, file_ms, file_ls, product_ms, product_ls, flags_mask, flags,
     file_os, file_type, subtype, date_ms, date_ls) = struct.unpack_from("<13I", block, fixed)
    check("version structure 1.0", struc_version == 0x00010000, f"{struc_version:#x}")
    check("file version 0.1.1.0", (file_ms, file_ls) == (0x00000001, 0x00010000),
          f"{file_ms:#x} {file_ls:#x}")
    check("product version 0.1.1.0", (product_ms, product_ls) == (0x00000001, 0x00010000))
    check("flags mask 0x3F, flags 0", (flags_mask, flags) == (0x3F, 0))
    check("operating system 0x00040004", file_os == 0x00040004, f"{file_os:#x}")
    check("application, subtype 0, no date",
          (file_type, subtype, date_ms, date_ls) == (1, 0, 0, 0))
    strings = version_strings(block)
    expected = {
        "CompanyName": "quillmere",
        "FileDescription": "A-L Quillmere",
        "FileVersion": "0.1.1",
        "ProductName": "A-L Quillmere",
        "ProductVersion": "0.1.1",
    }
    table = {path[-1]: value for path, value in strings.items()
             if path[:3] == ("VS_VERSION_INFO", "StringFileInfo", "000004b0")}
    check("one string table 000004b0", table == expected, f"got {table}")
    other_tables = {path[2] for path in strings if path[1:2] == ("StringFileInfo",)}
    check("no other string table", other_tables == {"000004b0"}, f"got {other_tables}")
    var = block.index("Translation".encode("utf-16-le"))
    pos = (var + len("Translation\0".encode("utf-16-le")) + 3) & ~3
    check("translation 0x0000 / 0x04B0", struct.unpack_from("<HH", block, pos) == (0, 0x04B0))
    length = struct.unpack_from("<H", block, var - 6)[0]
    check("one translation entry", length == 6 + len("Translation\0".encode("utf-16-le")) + 2 + 4)


def check_icons(exe):
    group = resource(exe, 14, 32512)
    reserved, kind, count = struct.unpack_from("<HHH", group, 0)
    check("icon group 32512 holds six icons", (reserved, kind, count) == (0, 1, 6))
    sizes = []
    for index in range(count):
        width, height, colours, _, planes, bits, size, ident = struct.unpack_from(
            "<BBBBHHIH", group, 6 + index * 14)
        image = resource(exe, 3, ident)
        png = image.startswith(b"\x89PNG\r\n\x1a\n")
        png_width, png_height, depth, colour_type = struct.unpack_from(">IIBB", image, 16)
        check(f"icon {ident}: 32 bits, one plane, PNG 8-bit RGBA",
              (planes, bits, png, depth, colour_type, len(image)) == (1, 32, True, 8, 6, size))
        sizes.append(png_width)
        check(f"icon {ident}: entry size matches the image",
              (width or 256, height or 256) == (png_width, png_height))
    check("icon sizes", sizes == [16, 32, 48, 64, 128, 256], f"got {sizes}")


def check_manifest(exe):
    root = ET.fromstring(resource(exe, 24, 1))
    ns = "{urn:schemas-microsoft-com:asm.v1}"
    check("manifest version 1.0", root.tag == f"{ns}assembly" and
          root.get("manifestVersion") == "1.0")
    identities = root.findall(f"{ns}dependency/{ns}dependentAssembly/{ns}assemblyIdentity")
    check("one dependency", len(identities) == 1)
    if identities:
        got = dict(identities[0].attrib)
        check("Common-Controls 6.0.0.0", got == {
            "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
            "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"},
            f"got {got}")
    text = ET.tostring(root).decode()
    check("no DPI awareness or execution level",
          "dpiAware" not in text and "requestedExecutionLevel" not in text)


def main():
    exe = sys.argv[1]
    check_header(exe)
    check_version(exe)
    check_icons(exe)
    check_manifest(exe)
    print(f"{checks - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
