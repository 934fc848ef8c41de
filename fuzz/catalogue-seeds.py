#!/usr/bin/env python3
"""Writes generated starting inputs of the catalogue fuzz target into the folder given: property
lists at the reader's limits, too large to keep in the repository as files.

  python3 fuzz/catalogue-seeds.py FOLDER
"""
import os
import struct
import sys


def binary_list(objects):
    """A binary property list of encoded objects (references of four bytes); the first is the root."""
    out = bytearray(b"bplist00")
    offsets = []
    for obj in objects:
        offsets.append(len(out))
        out += obj
    table = len(out)
    for offset in offsets:
        out += struct.pack(">I", offset)
    out += bytes(6) + bytes([4, 4]) + struct.pack(">QQQ", len(objects), 0, table)
    return bytes(out)


def container(kind, refs):
    count = len(refs) // 2 if kind == 0xD else len(refs)
    head = bytes([kind << 4 | count]) if count < 15 else bytes([kind << 4 | 15, 0x12]) + struct.pack(">I", count)
    return head + b"".join(struct.pack(">I", r) for r in refs)


def ascii_text(text):
    return bytes([0x50 | len(text)]) + text.encode()


def catalogue(rest):
    """Revision 7; "Books" is rest[0], object 4 (references count from the whole list)."""
    return binary_list([container(0xD, [1, 2, 3, 4]), ascii_text("Revision"), ascii_text("Books"),
                        b"\x10\x07"] + rest)


def nested_xml(depth, closed=True):
    head = '<?xml version="1.0"?><plist version="1.0"><dict><key>Revision</key><integer>1</integer><key>Books</key>'
    tail = "</dict></plist>"
    return (head + "<array>" * depth + ("</array>" * depth + tail if closed else "")).encode()


def flat_xml(books):
    entries = "".join(
        "<dict><key>SKU</key><string>kv%05d</string><key>Title</key><dict><key>en</key><string>Book %d</string>"
        "<key>de</key><string>Buch %d</string></dict><key>Enabled</key><integer>1</integer>"
        "<key>Order</key><real>%d.5</real><key>Languages</key><array><string>en</string><string>de</string></array></dict>"
        % (i, i, i, i) for i in range(books))
    return ('<?xml version="1.0"?><plist version="1.0"><dict><key>Revision</key><integer>3</integer>'
            "<key>Files</key><array/><key>Books</key><array>" + entries + "</array></dict></plist>").encode()


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    seeds = {
        "xml-depth-31": nested_xml(31),
        "xml-depth-33": nested_xml(33),
        "xml-unclosed": nested_xml(20000, closed=False),
        "bin-chain-31": catalogue([container(0xA, [5 + i] if i < 30 else []) for i in range(31)]),
        "bin-chain-5000": catalogue([container(0xA, [5 + i] if i < 4999 else []) for i in range(5000)]),
        "bin-shared-twice-16": catalogue([container(0xA, [5 + i, 5 + i] if i < 15 else [1, 1]) for i in range(16)]),
        "bin-shared-twice-30": catalogue([container(0xA, [5 + i, 5 + i] if i < 29 else [1, 1]) for i in range(30)]),
        "bin-self": catalogue([container(0xA, [3, 4])]),
        "xml-flat-large": flat_xml(5000),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
