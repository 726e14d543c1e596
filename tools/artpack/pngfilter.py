"""Writes a PNG's rows again without filtering, when that makes the file no larger.

The art is flat colour and smooth gradients: rows left as they are compress better than the
per-row filters rsvg-convert picks, and a row without a filter is unpacked by a straight copy,
which is most of what decoding the full-screen pictures at start-up costs. The pixels stay
exactly as they were. Only 8-bit, non-interlaced pictures are rewritten; any other is left
alone. Standard library only."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}  # by colour type


def chunks(data):
    """(type, body) of every chunk; ValueError when the file is not a whole PNG."""
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG")
    at, out = len(SIGNATURE), []
    while at < len(data):
        if at + 12 > len(data):
            raise ValueError("a chunk runs past the end of the file")
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        if at + 12 + length > len(data):
            raise ValueError("a chunk runs past the end of the file")
        out.append((kind, data[at + 8:at + 8 + length]))
        at += 12 + length
    return out


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def unfilter(raw, width, height, channels):
    """The rows of 8-bit samples, each without its filter byte."""
    stride = width * channels
    if len(raw) != height * (stride + 1):
        raise ValueError("the image data does not hold the rows the header names")
    # Up is a byte-wise add of two rows: done on whole rows as integers, no carry crossing
    # a byte.
    low7 = int.from_bytes(b"\x7f" * stride, "little")
    high = int.from_bytes(b"\x80" * stride, "little")
    rows, prior = [], bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 255
        elif kind == 2:
            a, b = int.from_bytes(line, "little"), int.from_bytes(prior, "little")
            line = bytearray((((a & low7) + (b & low7)) ^ ((a ^ b) & high)).to_bytes(stride, "little"))
        elif kind == 3:
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                line[i] = (line[i] + ((left + prior[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(min(channels, stride)):
                line[i] = (line[i] + prior[i]) & 255
            for i in range(channels, stride):
                a, b, c = line[i - channels], prior[i], prior[i - channels]
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - c - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        elif kind != 0:
            raise ValueError(f"row {y} has the unknown filter {kind}")
        rows.append(bytes(line))
        prior = line
    return rows


def unfiltered(data):
    """The file with its rows unfiltered in one image-data chunk, or None when it is not an
    8-bit, non-interlaced PNG."""
    parts = chunks(data)
    if not parts or parts[0][0] != b"IHDR" or len(parts[0][1]) != 13:
        raise ValueError("no header")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", parts[0][1])
    if depth != 8 or interlace != 0 or colour not in CHANNELS:
        return None
    raw = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
    rows = unfilter(raw, width, height, CHANNELS[colour])
    image = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    out, placed = [SIGNATURE], False
    for kind, body in parts:
        if kind == b"IDAT":
            if not placed:
                out.append(chunk(b"IDAT", image))
                placed = True
        else:
            out.append(chunk(kind, body))
    return b"".join(out)


def refilter(path):
    """Rewrites the file at path unfiltered when that is no larger; True when it did."""
    with open(path, "rb") as f:
        data = f.read()
    better = unfiltered(data)
    if better is None or len(better) > len(data):
        return False
    with open(path, "wb") as f:
        f.write(better)
    return True
