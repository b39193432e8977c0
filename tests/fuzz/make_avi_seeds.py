#!/usr/bin/env python3
"""Writes small hand-made AVI clips into corpus/avi/, one per feature the
reader handles, so the fuzzer starts from every branch instead of finding the
RIFF layout by chance. Run again after changing it; the output is committed."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "avi")


def chunk(fourcc, body):
    pad = b"\0" if len(body) % 2 else b""
    return fourcc + struct.pack("<I", len(body)) + body + pad


def lst(kind, *children):
    return chunk(b"LIST", kind + b"".join(children))


def avih(us_per_frame, frames, width, height, streams=1):
    return chunk(b"avih", struct.pack("<14I", us_per_frame, 0, 0, 0, frames, 0, streams, 0,
                                      width, height, 0, 0, 0, 0))


def strh(kind, scale=1, rate=10):
    handler = b"\0\0\0\0"
    return chunk(b"strh", kind + handler + struct.pack("<IHHIIIIIIII", 0, 0, 0, 0, scale, rate,
                                                        0, 0, 0, 0, 0) + struct.pack("<4h", 0, 0, 0, 0))


def bitmap_info(width, height, bits, compression, palette=()):
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, 0, 0, 0,
                         len(palette), 0)
    return chunk(b"strf", header + b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette))


def riff(hdrl, movi, extra=b""):
    return chunk(b"RIFF", b"AVI " + hdrl + extra + lst(b"movi", *movi))


def video_clip(width, height, bits, compression, frames, palette=(), us=100000, scale=1, rate=10):
    hdrl = lst(b"hdrl", avih(us, len(frames), width, height),
               lst(b"strl", strh(b"vids", scale, rate),
                   bitmap_info(width, height, bits, compression, palette)))
    return riff(hdrl, frames)


def rows(width, height, bits, seed):
    stride = (width * bits + 31) // 32 * 4
    data = bytearray()
    for y in range(height):
        row = bytes((seed + 7 * x + 13 * y) & 0xFF for x in range(width * bits // 8))
        data += row + b"\0" * (stride - len(row))
    return bytes(data)


PALETTE4 = [(0, 0, 0), (0, 128, 128), (255, 255, 255), (200, 30, 30)]


def patch(data, at, value):
    out = bytearray(data)
    out[at:at + 4] = struct.pack("<I", value)
    return bytes(out)


def derived_from_the_clip():
    """The program's own clip, cut short and with lying header fields."""
    path = os.path.join(HERE, "..", "..", "assets", "cool.avi")
    if not os.path.exists(path):
        return {}
    with open(path, "rb") as f:
        clip = f.read()
    strf = clip.index(b"strf") + 8
    movi = clip.index(b"movi")
    first_frame = clip.index(b"00dc")
    return {
        "cool.avi": clip,
        "cool_cut_in_headers.avi": clip[:strf + 20],
        "cool_cut_before_frames.avi": clip[:first_frame + 4],
        "cool_cut_in_first_frame.avi": clip[:first_frame + 200],
        "cool_cut_by_one.avi": clip[:-1],
        "cool_riff_size_huge.avi": patch(clip, 4, 0xFFFFFFFF),
        "cool_width_huge.avi": patch(clip, strf + 4, 0x7FFFFFFF),
        "cool_height_negative.avi": patch(clip, strf + 8, 0xFFFFFFDF),
        "cool_colours_300.avi": patch(clip, strf + 32, 300),
        "cool_movi_size_huge.avi": patch(clip, movi - 4, 0x7FFFFFF0),
        "cool_frame_size_huge.avi": patch(clip, first_frame + 4, 0xFFFFFFF0),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    clips = {}

    clips["rgb8_palette.avi"] = video_clip(
        5, 3, 8, 0, [chunk(b"00db", bytes(i % 4 for i in range(8 * 3))),
                     chunk(b"00db", bytes((i + 1) % 4 for i in range(8 * 3)))], PALETTE4)

    # Run-length frames: a run, a literal with its pad byte, a delta, end of
    # line and end of picture; then a palette change and a dropped frame.
    rle = bytes([0, 3, 2, 3, 1, 0, 1, 0, 0, 0, 0, 2, 1, 1, 2, 2, 0, 1])
    clips["rle8_delta_palette.avi"] = video_clip(
        4, 3, 8, 1, [chunk(b"00dc", rle),
                     chunk(b"00pc", bytes([1, 2, 0, 0]) + bytes([9, 9, 9, 0, 50, 60, 70, 0])),
                     chunk(b"00dc", b""),
                     chunk(b"00dc", bytes([0, 2, 1, 1, 2, 3, 0, 1]))], PALETTE4)

    clips["rgb24_bottom_up.avi"] = video_clip(
        3, 2, 24, 0, [chunk(b"00db", rows(3, 2, 24, s)) for s in (0, 40, 80)])

    # Top-down (negative height) true colour, timed by scale/rate only.
    clips["rgb32_top_down_rate.avi"] = video_clip(
        2, 2, 32, 0, [chunk(b"00db", rows(2, 2, 32, 5))], us=0, scale=1, rate=15)
    top_down = bytearray(clips["rgb32_top_down_rate.avi"])
    height_at = top_down.index(b"strf") + 8 + 8
    top_down[height_at:height_at + 4] = struct.pack("<i", -2)
    clips["rgb32_top_down_rate.avi"] = bytes(top_down)

    # Sound first, picture second: frames are "01dc", grouped in rec lists.
    hdrl = lst(b"hdrl", avih(66666, 2, 2, 1, streams=2),
               lst(b"strl", strh(b"auds"), chunk(b"strf", struct.pack("<HHIIHH", 1, 1, 8000, 8000, 1, 8))),
               lst(b"strl", strh(b"vids"), bitmap_info(2, 1, 8, 0, PALETTE4)))
    clips["two_streams_rec.avi"] = riff(hdrl, [
        lst(b"rec ", chunk(b"00wb", b"\x80" * 5), chunk(b"01dc", bytes([1, 2, 0, 0]))),
        lst(b"rec ", chunk(b"01dc", bytes([3, 0, 0, 0]))),
        chunk(b"JUNK", b"\0" * 3),
    ], extra=chunk(b"JUNK", b"\0" * 4))

    clips.update(derived_from_the_clip())

    for name, data in clips.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
