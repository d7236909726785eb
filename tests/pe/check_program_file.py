#!/usr/bin/python3
"""Checks that a built tarnwick.exe carries what Windows reads from it
(machine, subsystem, manifest, version information, main icon), the main
form and the crash reporter's settings and assistant pages. Resources are
read with wrestool, headers and the version block with pefile; the expected
values are the build's own files and settings."""
import argparse
import re
import struct
import subprocess
import sys

import pefile

RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 10, 14, 16, 24
MACHINES = {"X86": (0x14C, 0x10B), "amd64": (0x8664, 0x20B)}  # machine, optional header magic
GUI_SUBSYSTEM = 2
MANIFEST_SIZE_X86 = 1101
MANIFEST_TEXTS = [
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
    'xmlns="urn:schemas-microsoft-com:asm.v1"',
    'manifestVersion="1.0"',
    'type="win32"',
    'name="Microsoft.Windows.Common-Controls"',
    'version="6.0.0.0"',
    'publicKeyToken="6595b64144ccf1df"',
    'language="*"',
    '<trustInfo xmlns="urn:schemas-microsoft-com:asm.v2">',
    "<requestedPrivileges>",
    'level="requireAdministrator"',
    'uiAccess="false"',
]
MANIFEST_ABSENT = ["compatibility", "dpiAware", "dpiAwareness", "supportedOS"]
NESTING = ["<dependency>", "<dependentAssembly>", "<assemblyIdentity", "<security>", "<requestedPrivileges>",
           "<requestedExecutionLevel"]
VOS__WINDOWS32, VFT_APP, VS_FFI_FILEFLAGSMASK = 4, 1, 0x3F


class Checker:
    def __init__(self, args):
        self.args = args
        self.checks = 0
        self.failures = []
        self.language = int(args.language, 16)
        listing = subprocess.run([args.wrestool, "--list", args.exe], check=True, capture_output=True, text=True)
        self.resources = []  # (type, name, language); ids that are numbers as int
        for line in listing.stdout.splitlines():
            m = re.match(r"--type=(\S+) --name=(\S+) --language=(\d+) \[", line)
            if self.expect(m is not None, f"wrestool lists a resource: {line}"):
                self.resources.append(tuple(self.resource_id(g) for g in m.groups()))

    @staticmethod
    def resource_id(text):
        return int(text) if text.isdigit() else text.strip("'")

    def expect(self, ok, what):
        self.checks += 1
        if not ok:
            self.failures.append(what)
        return ok

    def of_type(self, rtype):
        return [r for r in self.resources if r[0] == rtype]

    def data(self, rtype, name, lang):
        return subprocess.run([self.args.wrestool, "--extract", "--raw", f"--type={rtype}", f"--name={name}",
                               f"--language={lang}", self.args.exe], check=True, capture_output=True).stdout

    def only(self, rtype, name, what):
        """The bytes of the one resource of a type, checked for its name and language."""
        found = self.of_type(rtype)
        self.expect(len(found) == 1, f"{what}: exactly one resource of type {rtype}, found {len(found)}")
        if not found:
            return None
        _, n, lang = found[0]
        self.expect(n == name, f"{what}: name {name}, found {n}")
        self.expect(lang == self.language, f"{what}: language {self.language}, found {lang}")
        return self.data(rtype, n, lang)

    def headers(self, pe):
        machine, magic = MACHINES[self.args.arch]
        self.expect(pe.FILE_HEADER.Machine == machine, f"machine 0x{machine:x}")
        self.expect(pe.OPTIONAL_HEADER.Magic == magic, "optional header kind matches the machine")
        self.expect(pe.OPTIONAL_HEADER.Subsystem == GUI_SUBSYSTEM,
                    f"GUI subsystem, found {pe.OPTIONAL_HEADER.Subsystem}")

    def manifest(self):
        data = self.only(RT_MANIFEST, 1, "manifest")
        if data is None:
            return
        with open(self.args.manifest, "rb") as f:
            self.expect(data == f.read(), f"manifest: the bytes of {self.args.manifest}")
        # The text differs between the architectures only in the architecture's name.
        size = MANIFEST_SIZE_X86 - len("X86") + len(self.args.arch)
        self.expect(len(data) == size, f"manifest: {size} bytes, found {len(data)}")
        self.expect(not data.startswith(b"\xef\xbb\xbf"), "manifest: no byte-order mark")
        self.expect(data.isascii() and b"\n" in data and data.count(b"\n") == data.count(b"\r\n") == data.count(b"\r"),
                    "manifest: ASCII lines ended by CR LF")
        text = data.decode("ascii", "replace")
        self.expect(text.startswith(MANIFEST_TEXTS[0]), "manifest: starts with the XML declaration")
        for t in MANIFEST_TEXTS + [f'processorArchitecture="{self.args.arch}"']:
            self.expect(text.count(t) == 1, f"manifest: once {t}")
        self.expect(text.count("<assemblyIdentity") == 1, "manifest: no assembly identity of its own")
        for t in MANIFEST_ABSENT:
            self.expect(t not in text, f"manifest: no {t}")
        at = [text.find(t) for t in NESTING]
        self.expect(-1 not in at and at[0] < at[1] < at[2] and at[3] < at[4] < at[5], "manifest: elements nested in order")

    def version(self, pe):
        if self.only(RT_VERSION, 1, "version") is None:
            return
        if not self.expect(hasattr(pe, "VS_FIXEDFILEINFO"), "version: root block VS_VERSION_INFO with a fixed part"):
            return
        self.expect(pe.VS_VERSIONINFO[0].ValueLength == 52, "version: fixed part of 52 bytes")
        parts = [int(p) for p in self.args.version.split(".")]
        high, low = parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]
        fixed = pe.VS_FIXEDFILEINFO[0]
        for field, value in [("Signature", 0xFEEF04BD), ("StrucVersion", 0x10000), ("FileVersionMS", high),
                             ("FileVersionLS", low), ("ProductVersionMS", high), ("ProductVersionLS", low),
                             ("FileFlagsMask", VS_FFI_FILEFLAGSMASK), ("FileFlags", 0), ("FileOS", VOS__WINDOWS32),
                             ("FileType", VFT_APP), ("FileSubtype", 0), ("FileDateMS", 0), ("FileDateLS", 0)]:
            self.expect(getattr(fixed, field) == value, f"version: {field} 0x{value:x}, found 0x{getattr(fixed, field):x}")
        blocks = {b.Key: b for b in pe.FileInfo[0]}
        tables = getattr(blocks.get(b"StringFileInfo"), "StringTable", [])
        key = (self.args.language + self.args.codepage).encode()
        self.expect([t.LangID for t in tables] == [key], f"version: one string table {key.decode()}")
        if tables:
            strings = {k.decode(): v.decode() for k, v in tables[0].entries.items()}
            expected = dict(s.split("=", 1) for s in self.args.strings)
            self.expect(len(strings) == len(expected), f"version: {len(expected)} strings, found {len(strings)}")
            for k, v in expected.items():
                self.expect(strings.get(k) == v, f'version: {k} = "{v}", found "{strings.get(k)}"')
        variables = [v.entry for v in getattr(blocks.get(b"VarFileInfo"), "Var", [])]
        translation = f"0x{self.args.language} 0x{self.args.codepage}".lower()
        self.expect(variables == [{b"Translation": translation}], f"version: Translation {translation}")

    def icons(self):
        table = [tuple(int(v) for v in line.split())
                 for line in subprocess.run([self.args.icongen, "--table"], check=True, capture_output=True,
                                            text=True).stdout.splitlines()]
        with open(self.args.icon, "rb") as f:
            ico = f.read()
        group = self.only(RT_GROUP_ICON, "MAINICON", "icon group")
        images = {r[1]: r for r in self.of_type(RT_ICON)}
        self.expect(len(images) == len(table), f"icons: {len(table)} images, found {len(images)}")
        if group is None:
            return
        n = len(table)
        self.expect(len(group) == 6 + 14 * n, f"icon group: header and {n} entries")
        self.expect(group[:6] == struct.pack("<HHH", 0, 1, n), f"icon group: icon directory of {n}")
        for i, (size, bits) in enumerate(table):
            at = f"icon group entry {i + 1}: "
            entry = group[6 + 14 * i:20 + 14 * i]
            if not self.expect(len(entry) == 14, at + "present"):
                continue
            width, height, colours, _, planes, depth, nbytes, icon_id = struct.unpack("<BBBBHHIH", entry)
            dib = 40 + (4 << bits if bits <= 8 else 0) + ((size * bits + 31) // 32 + (size + 31) // 32) * 4 * size
            self.expect(width == height == size, at + f"size {size}")
            self.expect(colours == 0, at + "colour count 0")
            self.expect(planes == 1, at + "1 plane")
            self.expect(depth == bits, at + f"{bits} bits per pixel")
            self.expect(nbytes == dib, at + f"{dib} bytes (uncompressed, with its mask), found {nbytes}")
            self.expect(icon_id == i + 1, at + f"id {i + 1}")
            self.expect(entry[:12] == ico[6 + 16 * i:18 + 16 * i], at + f"as in {self.args.icon}")
            self.icon_image(images.get(i + 1), i, size, bits, dib, ico)

    def icon_image(self, resource, index, size, bits, dib, ico):
        at = f"icon {index + 1}: "
        if not self.expect(resource is not None, at + "present"):
            return
        self.expect(resource[2] == self.language, at + f"language {self.language}")
        d = self.data(RT_ICON, index + 1, resource[2])
        self.expect(len(d) == dib, at + f"{dib} bytes, found {len(d)}")
        offset, = struct.unpack_from("<I", ico, 6 + 16 * index + 12)
        self.expect(d == ico[offset:offset + len(d)], at + f"the bytes of image {index + 1} in {self.args.icon}")
        if not self.expect(len(d) >= 40, at + "a bitmap header"):
            return
        header, width, height, planes, depth, compression = struct.unpack_from("<IiiHHI", d)
        self.expect(header == 40, at + "BITMAPINFOHEADER, not PNG")
        self.expect(width == size and height == 2 * size, at + f"bitmap of {size} pixels with its mask")
        self.expect(planes == 1 and depth == bits, at + f"1 plane, {bits} bits")
        self.expect(compression == 0, at + "uncompressed")
        if bits == 8:
            colours, = struct.unpack_from("<I", d, 32)
            self.expect(colours in (0, 256), at + "full 256-colour palette")
        else:
            alpha = d[40 + 3:40 + 4 * size * size:4]
            self.expect(0 in alpha and 255 in alpha, at + "alpha channel used")

    def stream(self, name, what, path):
        """An RCDATA component stream: the form, the crash reporter's settings and its pages."""
        found = [r for r in self.of_type(RT_RCDATA) if r[1] == name]
        if not self.expect(len(found) == 1, f"{what} present"):
            return
        self.expect(found[0][2] == self.language, f"{what}: language {self.language}")
        data = self.data(RT_RCDATA, name, found[0][2])
        self.expect(data.startswith(b"TPF0"), f"{what}: component stream")
        with open(path, "rb") as f:
            self.expect(data == f.read(), f"{what}: the bytes of {path}")

    def run(self):
        pe = pefile.PE(self.args.exe)
        self.headers(pe)
        self.manifest()
        self.version(pe)
        self.icons()
        self.stream("TFTARNWICK", "form TFTARNWICK", self.args.form)
        self.stream("TCRASHREP", "crash-reporter settings TCRASHREP", self.args.crashrep)
        for name, path in [("TCRCONTACTFORM", self.args.contactform), ("TCRDETAILSFORM", self.args.detailsform),
                           ("TCRSCRSHOTFORM", self.args.scrshotform)]:
            self.stream(name, f"assistant page {name}", path)
        for f in self.failures:
            print(f"FAILED: {f}")
        print(f"{self.checks} checks, {len(self.failures)} failed")
        return 0 if not self.failures else 1


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("--exe", required=True)
    p.add_argument("--arch", required=True, choices=sorted(MACHINES))
    p.add_argument("--wrestool", required=True)
    p.add_argument("--manifest", required=True, help="the configured manifest file")
    p.add_argument("--icon", required=True, help="the .ico that icongen wrote")
    p.add_argument("--icongen", required=True, help="prints the icon's images with --table")
    p.add_argument("--form", required=True, help="the component stream that formc wrote")
    p.add_argument("--crashrep", required=True, help="the settings stream that formc wrote")
    for page in ("contactform", "detailsform", "scrshotform"):
        p.add_argument(f"--{page}", required=True, help=f"the stream of the page TCR{page.upper()} that formc wrote")
    p.add_argument("--version", required=True, help="MAJOR.MINOR.PATCH.TWEAK")
    p.add_argument("--language", required=True, help="4 hex digits")
    p.add_argument("--codepage", required=True, help="4 hex digits")
    p.add_argument("--strings", required=True, nargs="+", help="KEY=VALUE of each version string")
    return Checker(p.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
