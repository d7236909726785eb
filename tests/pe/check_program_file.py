#!/usr/bin/python3
"""Checks that a built tarnwick.exe carries what Windows reads from it
(machine, subsystem, manifest, version information, main icon), the main
form, the crash reporter's settings and assistant pages, and the crash
reporter's build-made resources: its glyph bitmaps, its symbol table EXCEPT
and its calibration CALIBRATE (type CREP) with the file's checksum. Resources
are read with wrestool, headers, the version block and the CREP resources with
pefile (wrestool lists resources of a named type under the type's name); the
expected values are the build's own files and settings."""
import argparse
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

import pefile

RT_BITMAP, RT_ICON, RT_RCDATA, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 2, 3, 10, 14, 16, 24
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
CALIBRATION_SIZE, MARKER_SIZE = 20, 16
# Functions of the program whose table entries must name the file and the line they begin on.
OWN_FUNCTIONS = [("tarnwick()", "tarnwick.cpp", "void tarnwick() {"),
                 ("wWinMain", "tarnwick.cpp", "int WINAPI wWinMain("),
                 ("Tftarnwick::FormCreate(ui::TObject*)", "tarnwick_u.cpp", "void Tftarnwick::FormCreate("),
                 ("Tftarnwick::WriteScancodeMap()", "tarnwick_u.cpp", "void Tftarnwick::WriteScancodeMap() {")]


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
        # The crash reporter's, for an outside tool's trace of the running process.
        exported = getattr(pe, "DIRECTORY_ENTRY_EXPORT", None)
        names = [e.name.decode() if e.name else None for e in exported.symbols] if exported else []
        self.expect(names == ["crashRepTraceProcess"], f"exports: crashRepTraceProcess alone, found {names}")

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

    def glyphs(self):
        """The glyph bitmaps: the bytes glyphgen drew, 32-bit with premultiplied alpha."""
        bitmaps = {r[1]: r for r in self.of_type(RT_BITMAP)}
        self.expect(sorted(bitmaps) == sorted(self.args.glyph_names),
                    f"glyphs: bitmaps {sorted(self.args.glyph_names)}, found {sorted(bitmaps)}")
        for name in self.args.glyph_names:
            if name not in bitmaps:
                continue
            at = f"glyph {name}: "
            data = self.data(RT_BITMAP, name, bitmaps[name][2])
            with open(os.path.join(self.args.glyphs, name + ".bmp"), "rb") as f:
                self.expect(data == f.read()[14:], at + "the bytes glyphgen wrote, without the file header")
            if not self.expect(len(data) >= 40, at + "a bitmap header"):
                continue
            header, width, height, planes, depth, compression = struct.unpack_from("<IiiHHI", data)
            self.expect(header == 40 and planes == 1 and depth == 32 and compression == 0,
                        at + "BITMAPINFOHEADER, 32 bits, uncompressed")
            self.expect(width == height and width in (16, 32), at + f"16 or 32 pixels square, found {width}x{height}")
            pixels = data[40:]
            self.expect(len(pixels) == 4 * width * abs(height), at + "4 bytes a pixel")
            alpha = pixels[3::4]
            self.expect(0 in alpha and 255 in alpha, at + "transparent and opaque pixels")
            self.expect(all(max(pixels[i:i + 3]) <= pixels[i + 3] for i in range(0, len(pixels), 4)),
                        at + "colour premultiplied by alpha")

    def crep(self, pe):
        """EXCEPT and CALIBRATE of type CREP: the file's checksum stamped, the table readable."""
        found = {}
        root = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
        for t in root.entries if root else []:
            if t.name is not None and str(t.name) == "CREP":
                for n in t.directory.entries:
                    for lang in n.directory.entries:
                        entry = lang.data.struct
                        found.setdefault(str(n.name), []).append(pe.get_data(entry.OffsetToData, entry.Size))
        self.expect(sorted(found) == ["CALIBRATE", "EXCEPT"], f"CREP: EXCEPT and CALIBRATE, found {sorted(found)}")
        if not all(self.expect(len(found.get(n, [])) == 1, f"CREP {n}: once") for n in ("CALIBRATE", "EXCEPT")):
            return
        calibration, table = found["CALIBRATE"][0], found["EXCEPT"][0]
        if not self.expect(len(calibration) == CALIBRATION_SIZE, f"CALIBRATE: {CALIBRATION_SIZE} bytes"):
            return
        stamped, = struct.unpack_from("<I", calibration, MARKER_SIZE)
        self.expect(any(calibration[:MARKER_SIZE]), "CALIBRATE: a marker")
        self.expect(stamped != 0, "CALIBRATE: a checksum stamped")
        with open(self.args.exe, "rb") as f:
            file = f.read()
        at = [m.start() for m in re.finditer(re.escape(calibration), file)]
        if self.expect(len(at) == 1, f"CALIBRATE: its bytes once in the file, found {len(at)}"):
            zeroed = file[:at[0]] + bytes(CALIBRATION_SIZE) + file[at[0] + CALIBRATION_SIZE:]
            self.expect(zlib.crc32(zeroed) == stamped,
                        f"CALIBRATE: checksum 0x{stamped:08x} is the file's, 0x{zlib.crc32(zeroed):08x}")
        self.symbols(pe, table, calibration)

    def symbols(self, pe, table, calibration):
        with tempfile.TemporaryDirectory() as d:
            paths = [os.path.join(d, "except"), os.path.join(d, "calibrate")]
            for path, data in zip(paths, (table, calibration)):
                with open(path, "wb") as f:
                    f.write(data)
            dump = subprocess.run([self.args.symgen, "dump"] + paths, capture_output=True, text=True)
        if not self.expect(dump.returncode == 0, f"EXCEPT: unpacks with CALIBRATE's marker: {dump.stderr.strip()}"):
            return
        functions = {}
        for line in dump.stdout.splitlines():
            m = re.match(r"function ([0-9a-f]+) ([0-9a-f]+) (\S*):(\d+) (.*)$", line)
            if m:
                functions.setdefault(m[5], []).append((int(m[1], 16), int(m[2], 16), m[3], int(m[4])))
        code = [(s.VirtualAddress, s.VirtualAddress + s.Misc_VirtualSize) for s in pe.sections
                if s.Characteristics & 0x20]
        every = [f for fs in functions.values() for f in fs]
        self.expect(len(every) > 1000, f"EXCEPT: the functions of the program and its libraries, found {len(every)}")
        self.expect(all(any(lo <= start and start + size <= hi for lo, hi in code) for start, size, _, _ in every),
                    "EXCEPT: every function inside a code section")
        for name, file, text in OWN_FUNCTIONS:
            with open(os.path.join(self.args.source, "app", file), encoding="utf-8") as f:
                line = next(i for i, t in enumerate(f, 1) if text in t)
            entries = functions.get(name, [])
            self.expect(len(entries) == 1 and entries[0][2:] == (file, line),
                        f"EXCEPT: {name} once, beginning at {file}:{line}, found {entries}")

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
        self.glyphs()
        self.crep(pe)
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
    p.add_argument("--glyphs", required=True, help="the folder of the bitmaps that glyphgen drew")
    p.add_argument("--glyph-names", required=True, nargs="+", help="the crash reporter's glyph bitmaps")
    p.add_argument("--symgen", required=True, help="unpacks the symbol table with its dump command")
    p.add_argument("--source", required=True, help="the source tree, for the lines the table must give")
    return Checker(p.parse_args()).run()


if __name__ == "__main__":
    sys.exit(main())
