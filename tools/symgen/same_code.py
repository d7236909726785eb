#!/usr/bin/python3
"""same_code.py STAGE1 FINAL: fails unless the final image has the code of the
first stage where the first stage had it: the same image base and entry point,
and each code section at the same address with the same size and bytes. The
symbol table made from the first stage then describes the final image."""
import sys

import pefile

IMAGE_SCN_CNT_CODE = 0x20
IMAGE_SCN_MEM_EXECUTE = 0x20000000


def code_sections(pe):
    return {s.Name.rstrip(b"\0").decode(): s for s in pe.sections
            if s.Characteristics & (IMAGE_SCN_CNT_CODE | IMAGE_SCN_MEM_EXECUTE)}


def section_bytes(pe, s):
    return pe.get_data(s.VirtualAddress, s.Misc_VirtualSize)


def compare(stage1_path, final_path):
    stage1, final = pefile.PE(stage1_path, fast_load=True), pefile.PE(final_path, fast_load=True)
    problems = []
    for field in ("ImageBase", "AddressOfEntryPoint"):
        a, b = getattr(stage1.OPTIONAL_HEADER, field), getattr(final.OPTIONAL_HEADER, field)
        if a != b:
            problems.append(f"{field}: 0x{a:x} in stage 1, 0x{b:x} in the final image")
    first, last = code_sections(stage1), code_sections(final)
    if not first:
        problems.append("stage 1 has no code section")
    if sorted(first) != sorted(last):
        problems.append(f"code sections {sorted(first)} in stage 1, {sorted(last)} in the final image")
    summary = []
    for name in sorted(set(first) & set(last)):
        a, b = first[name], last[name]
        if (a.VirtualAddress, a.Misc_VirtualSize) != (b.VirtualAddress, b.Misc_VirtualSize):
            problems.append(f"{name}: at 0x{a.VirtualAddress:x}, 0x{a.Misc_VirtualSize:x} bytes in stage 1, "
                            f"at 0x{b.VirtualAddress:x}, 0x{b.Misc_VirtualSize:x} bytes in the final image")
        elif section_bytes(stage1, a) != section_bytes(final, b):
            problems.append(f"{name}: its bytes differ")
        summary.append(f"{name} at 0x{a.VirtualAddress:x}, 0x{a.Misc_VirtualSize:x} bytes")
    for p in problems:
        print(f"same_code: {final_path}: {p}", file=sys.stderr)
    if not problems:
        print(f"same_code: code as in stage 1: {', '.join(summary)}, "
              f"image base 0x{final.OPTIONAL_HEADER.ImageBase:x}")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(compare(sys.argv[1], sys.argv[2]))
