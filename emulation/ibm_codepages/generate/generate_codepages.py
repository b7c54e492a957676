#!/usr/bin/env python3
"""Writes the generated tables of the IBM code-page library:

  src/singlebytetables.cpp  the single-byte EBCDIC code pages: the Unicode
                            character of every host byte and the byte of the
                            same character in the PC code page that a printer
                            of that script uses;
  src/doublebytetable.cpp   the Japanese double-byte table: host double-byte
                            code, Shift-JIS code and Unicode character.

The characters come from glibc's iconv converters (Debian libc-bin), read
through ctypes one code at a time so that an unmapped code stays unmapped.
Two code pages iconv lacks are made here: 924 is 1047's layout with the
ISO 8859-15 characters in place of their ISO 8859-1 counterparts, and 833
comes from IBM's published table, kept beside this script as ibm833.map
(lines "0xHH U+XXXX", as OpenJDK ships IBM's table).

Run it from anywhere: python3 generate_codepages.py. The build does not run
it; the generated files are kept in the tree.
"""

import ctypes
import ctypes.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, "..", "src")

# Host code page: (iconv name or a maker below, PC code page of the printer bytes).
SINGLE_BYTE = [
    (37, "IBM037", "CP1252"),
    (273, "IBM273", "CP1252"),
    (277, "IBM277", "CP1252"),
    (278, "IBM278", "CP1252"),
    (280, "IBM280", "CP1252"),
    (284, "IBM284", "CP1252"),
    (285, "IBM285", "CP1252"),
    (297, "IBM297", "CP1252"),
    (420, "IBM420", "CP1256"),
    (423, "IBM423", "CP1253"),
    (424, "IBM424", "CP1255"),
    (500, "IBM500", "CP1252"),
    (833, "ibm833.map", "CP949"),
    (870, "IBM870", "CP1250"),
    (871, "IBM871", "CP1252"),
    (875, "IBM875", "CP1253"),
    (880, "IBM880", "CP1251"),
    (924, "1047+8859-15", "CP1252"),
    (930, "IBM930", "CP932"),
    (939, "IBM939", "CP932"),
    (1025, "IBM1025", "CP1251"),
    (1026, "IBM1026", "CP1254"),
    (1047, "IBM1047", "CP1252"),
    (1140, "IBM1140", "CP1252"),
    (1141, "IBM1141", "CP1252"),
    (1142, "IBM1142", "CP1252"),
    (1143, "IBM1143", "CP1252"),
    (1144, "IBM1144", "CP1252"),
    (1145, "IBM1145", "CP1252"),
    (1146, "IBM1146", "CP1252"),
    (1147, "IBM1147", "CP1252"),
    (1148, "IBM1148", "CP1252"),
    (1149, "IBM1149", "CP1252"),
    (1155, "IBM1155", "CP1254"),
]

# ISO 8859-15 against ISO 8859-1: the eight characters it replaces.
LATIN9 = {0xA4: 0x20AC, 0xA6: 0x0160, 0xA8: 0x0161, 0xB4: 0x017D,
          0xB8: 0x017E, 0xBC: 0x0152, 0xBD: 0x0153, 0xBE: 0x0178}

QUESTION_MARK = 0x3F
EIGHT_ONES = 0xFF

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


class Converter:
    """One iconv conversion, reset before every code."""

    def __init__(self, source, target):
        self.cd = libc.iconv_open(target.encode(), source.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"iconv has no conversion from {source} to {target}")

    def __call__(self, data):
        libc.iconv(self.cd, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        source_pointer = ctypes.c_char_p(ctypes.addressof(source))
        source_left = ctypes.c_size_t(len(data))
        target = ctypes.create_string_buffer(32)
        target_pointer = ctypes.c_char_p(ctypes.addressof(target))
        target_left = ctypes.c_size_t(32)
        result = libc.iconv(self.cd, ctypes.byref(source_pointer), ctypes.byref(source_left),
                            ctypes.byref(target_pointer), ctypes.byref(target_left))
        if result == ctypes.c_size_t(-1).value or source_left.value:
            return None
        if libc.iconv(self.cd, None, None, ctypes.byref(target_pointer), ctypes.byref(target_left)) \
                == ctypes.c_size_t(-1).value:
            return None
        return target.raw[:32 - target_left.value]


def to_unicode(converter, data):
    """The one UTF-16 unit the bytes decode to, or 0."""
    out = converter(data)
    if out is None or len(out) != 2:
        return 0
    return out[0] | out[1] << 8


def single_byte_unicode(name):
    if name == "ibm833.map":
        table = [0] * 256
        with open(os.path.join(HERE, name)) as f:
            for line in f:
                fields = line.split()
                if len(fields) >= 2 and fields[0].startswith("0x") and fields[1].startswith("U+"):
                    table[int(fields[0], 16)] = int(fields[1][2:], 16)
        return table
    if name == "1047+8859-15":
        return [LATIN9.get(u, u) for u in single_byte_unicode("IBM1047")]
    converter = Converter(name, "UTF-16LE")
    table = [to_unicode(converter, bytes([b])) for b in range(256)]
    if name in ("IBM930", "IBM939"):
        # Shift-out and shift-in switch the mixed code page's state; as
        # characters of the single-byte table they are the controls.
        table[0x0E], table[0x0F] = 0x0E, 0x0F
    return table


def printer_bytes(unicode, pc_code_page):
    """The PC byte of each host character, where the PC code page holds the
    character itself (not a look-alike). Controls keep their Latin-1 image
    where the PC code page has no character on that byte; unmapped bytes,
    characters the PC code page lacks and host 0xFF (which prints nothing)
    become '?'."""
    encode = Converter("UTF-16LE", pc_code_page)
    decode = Converter(pc_code_page, "UTF-16LE")
    result = [QUESTION_MARK] * 256
    for host, u in enumerate(unicode):
        if host == EIGHT_ONES or not u or u < 0x20 or 0x7F <= u <= 0x9F:
            continue
        out = encode(bytes([u & 0xFF, u >> 8]))
        if out is not None and len(out) == 1 and to_unicode(decode, out) == u:
            result[host] = out[0]
    taken = {b for h, b in enumerate(result) if b != QUESTION_MARK or unicode[h] == ord("?")}
    for host, u in enumerate(unicode):
        if host != EIGHT_ONES and (host == 0 or u) and (u < 0x20 or 0x7F <= u <= 0x9F) and u not in taken:
            result[host] = u
    return result


def check_single_byte(code_page, unicode, pc):
    mapped = [u for u in unicode if u]
    if len(set(mapped)) != len(mapped):
        sys.exit(f"code page {code_page}: two host bytes share a character")
    printable = [p for h, p in enumerate(pc) if p != QUESTION_MARK or unicode[h] == ord("?")]
    if len(set(printable)) != len(printable):
        sys.exit(f"code page {code_page}: two host bytes share a printer byte")


def rows(values, width, per_line):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(f"0x{v:0{width}X}" for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


HEADER = """// Generated by generate/generate_codepages.py from glibc's iconv tables
// (and IBM's table of code page 833); do not edit.
"""


def write_single_byte():
    parts = [HEADER, '#include "ibmcodepages/singlebyte.h"\n\nnamespace ql::ibmcodepages {\n\nnamespace {\n']
    entries = []
    for code_page, name, pc_code_page in SINGLE_BYTE:
        unicode = single_byte_unicode(name)
        pc = printer_bytes(unicode, pc_code_page)
        check_single_byte(code_page, unicode, pc)
        parts.append(f"\n// {code_page} ({name}); printer bytes in {pc_code_page}.\n")
        parts.append(f"constexpr std::array<char16_t, 256> kUnicode{code_page} = {{\n{rows(unicode, 4, 8)}\n}};\n")
        parts.append(f"constexpr std::array<uint8_t, 256> kPc{code_page} = {{\n{rows(pc, 2, 12)}\n}};\n")
        pc_number = int(pc_code_page[2:])
        entries.append(f"    {{{code_page}, {pc_number}, &kUnicode{code_page}, &kPc{code_page}}},")
    parts.append("\nconstexpr SingleByteTable kTables[] = {\n" + "\n".join(entries) + "\n};\n\n}  // namespace\n")
    parts.append("\nstd::span<const SingleByteTable> SingleByteTables() { return kTables; }\n")
    parts.append("\n}  // namespace ql::ibmcodepages\n")
    with open(os.path.join(SRC, "singlebytetables.cpp"), "w") as f:
        f.write("".join(parts))


def write_double_byte():
    ibm930 = Converter("IBM930", "UTF-16LE")
    ibm939 = Converter("IBM939", "UTF-16LE")
    cp932 = Converter("UTF-16LE", "CP932")
    entries = []
    for first in range(0x40, 0xFF):
        for second in range(0x40, 0xFF):
            code = bytes([0x0E, first, second, 0x0F])
            u = to_unicode(ibm930, code) or to_unicode(ibm939, code)
            if not u:
                continue
            sjis = cp932(bytes([u & 0xFF, u >> 8]))
            shift_jis = sjis[0] << 8 | sjis[1] if sjis is not None and len(sjis) == 2 else 0
            entries.append((shift_jis, first << 8 | second, u))
    lines = [f"    {{0x{s:04X}, 0x{h:04X}, 0x{u:04X}}}," for s, h, u in entries]
    text = (HEADER + '#include "ibmcodepages/doublebyte.h"\n\nnamespace ql::ibmcodepages {\n\nnamespace {\n\n'
            "// Shift-JIS code (0 when Shift-JIS lacks the character), host code, Unicode.\n"
            "constexpr DoubleByteEntry kJapanese[] = {\n" + "\n".join(lines) + "\n};\n\n}  // namespace\n\n"
            "std::span<const DoubleByteEntry> JapaneseDoubleByteTable() { return kJapanese; }\n\n"
            "}  // namespace ql::ibmcodepages\n")
    with open(os.path.join(SRC, "doublebytetable.cpp"), "w") as f:
        f.write(text)
    with_sjis = sum(1 for s, _, _ in entries if s)
    print(f"double-byte: {len(entries)} entries, {with_sjis} with a Shift-JIS code")


if __name__ == "__main__":
    os.makedirs(SRC, exist_ok=True)
    write_single_byte()
    write_double_byte()
