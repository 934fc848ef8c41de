# PNG pictures of one colour, small in bytes at any size (one bit a pixel with a palette), for
# the window tests and benchmarks that need large pictures.
import struct
import zlib


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def one_colour_png(side, rgb):
    """The bytes of a side x side PNG of colour rgb (three numbers from 0 to 255)."""
    row = b"\0" + b"\0" * ((side + 7) // 8)
    return (b"\x89PNG\r\n\x1a\n" +
            _chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 1, 3, 0, 0, 0)) +
            _chunk(b"PLTE", bytes(rgb)) + _chunk(b"IDAT", zlib.compress(row * side, 9)) +
            _chunk(b"IEND", b""))
