#!/usr/bin/env python3
"""Writes one game file in each form of text the game reader takes, and a picture, into the
folder given: the command-line test and the window test open the same files.

  utf16le.sgf, utf16le-ca.sgf, utf16be.sgf  UTF-16 after its byte-order mark (one naming CA)
  utf8-bom.sgf                              UTF-8 after its byte-order mark
  data002.sgf                               compressed as the program saves a file: the line
                                            "Data002 ..." and zlib at level 9 (FileInfo::Save);
                                            enough games that the zlib bytes hold a NUL, as a
                                            compressed file of any size does
  nul-start.sgf, nul-late.sgf               one NUL in a comment, near the start and after the
                                            first 64 KiB (a long comment before it, on a move:
                                            a window shows the start of the first game)
  picture.sgf                               a PNG picture (binary data)

Every game is named Enc, its white player 趙治勲 (to see the text decoded).
"""
import struct
import sys
import zlib

folder = sys.argv[1] + "/"
game = "(;GM[1]FF[4]SZ[19]GN[Enc]PB[Black]PW[\u8d99\u6cbb\u52f2];B[pd]C[A comment];W[dp])\n"
with_ca = game.replace("SZ[19]", "SZ[19]CA[UTF-16]")
with_nul = game.replace("A comment", "A com\0ment")

collection = game
packed = zlib.compress(collection.encode(), 9)
for number in range(1, 200):
    if b"\0" in packed:
        break
    collection += game.replace("A comment", "Comment %d" % number)
    packed = zlib.compress(collection.encode(), 9)


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


forms = {
    "utf16le.sgf": b"\xff\xfe" + game.encode("utf-16-le"),
    "utf16le-ca.sgf": b"\xff\xfe" + with_ca.encode("utf-16-le"),
    "utf16be.sgf": b"\xfe\xff" + game.encode("utf-16-be"),
    "utf8-bom.sgf": b"\xef\xbb\xbf" + game.encode(),
    "data002.sgf": b"Data002 compressed game records\n" + packed,
    "nul-start.sgf": with_nul.encode(),
    "nul-late.sgf": (
        "(;GM[1]FF[4]SZ[19]GN[Long];B[aa]C[" + "x" * 70000 + "])\n" + with_nul
    ).encode(),
    "picture.sgf": b"\x89PNG\r\n\x1a\n"
    + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
    + chunk(b"IDAT", zlib.compress(b"\0\0"))
    + chunk(b"IEND", b""),
}
for name, data in forms.items():
    with open(folder + name, "wb") as out:
        out.write(data)
