#!/usr/bin/env python3
"""Writes the profile files of the small recording-suite folder the settings tests use (suite/Profiles).

A profile is a file of 128-byte records, one field per record: the version (32-bit), then from version 2 a
16-bit field, from version 33 a text, from version 14 a 38-character text, six 16-bit fields, and the working
folder (a text: 16-bit length, then the bytes). Skipped records hold decoy texts, so that a reader that
miscounts records reads a wrong folder rather than the right one by luck."""
import pathlib
import struct

RECORD = 128


def record(payload: bytes) -> bytes:
    return payload.ljust(RECORD, b"\0")


def text(value: str) -> bytes:
    data = value.encode("latin-1")
    return struct.pack("<H", len(data)) + data


def profile(version: int, working: str) -> bytes:
    records = [record(struct.pack("<i", version))]
    if version > 1:
        records.append(record(text("/decoy/after-version")))
    if version > 32:
        records.append(record(text("/decoy/name")))
    if version > 13:
        records.append(record(b"/decoy/fixed-38".ljust(38, b" ")))
    if version > 1:
        records += [record(text("/decoy/number")) for _ in range(6)]
        records.append(record(text(working)))
    return b"".join(records)


profiles = pathlib.Path(__file__).resolve().parent / "suite" / "Profiles"
profiles.mkdir(parents=True, exist_ok=True)
(profiles / "Front Door.prf").write_bytes(profile(40, "/srv/vistrel"))
(profiles / "Porch.prf").write_bytes(profile(20, "/srv/porch/"))
(profiles / "Yard.prf").write_bytes(profile(1, "/srv/never-read"))
(profiles / "Archive").mkdir(exist_ok=True)
(profiles / "Archive" / "README").write_text("A folder among the profiles: listed, but it holds no working folder.\n")
