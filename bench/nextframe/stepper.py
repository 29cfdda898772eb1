#!/usr/bin/env python3
"""Viewers stepping as a browser does: each viewer asks for one frame at a time, a new uniq on every step,
over HTTP/1.0 on loopback (one connection per request), the viewers side by side in threads.

Usage: stepper.py STEPS URL... ; "{n}" in a URL becomes the step's number, so every step is a new uniq.
Prints: requests per elapsed second over all viewers, then the median milliseconds of one step. Fails when
an answer is not a 200 JPEG (a placeholder GIF, such as the no-more picture, included)."""
import socket
import statistics
import sys
import threading
import time
from urllib.parse import urlsplit


def fetch(host, port, target):
    with socket.create_connection((host, port)) as conn:
        conn.sendall(f"GET {target} HTTP/1.0\r\nHost: {host}\r\n\r\n".encode())
        chunks = []
        while chunk := conn.recv(1 << 16):
            chunks.append(chunk)
    answer = b"".join(chunks)
    head, _, body = answer.partition(b"\r\n\r\n")
    if not head.startswith(b"HTTP/1.") or b" 200 " not in head.split(b"\r\n")[0] or body[:2] != b"\xff\xd8":
        raise RuntimeError(f"{target}: not a JPEG frame: {head[:80]!r} {body[:6]!r}")


def main():
    steps = int(sys.argv[1])
    urls = sys.argv[2:]
    times, failures = [], []

    def viewer(url):
        parts = urlsplit(url)
        target = parts.path + ("?" + parts.query if parts.query else "")
        mine = []
        try:
            for n in range(steps):
                start = time.perf_counter()
                fetch(parts.hostname, parts.port, target.replace("{n}", str(n + 100)))
                mine.append(time.perf_counter() - start)
        except Exception as error:  # noqa: BLE001 - reported, the run fails
            failures.append(str(error))
        times.extend(mine)

    threads = [threading.Thread(target=viewer, args=(url,)) for url in urls]
    start = time.perf_counter()
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    elapsed = time.perf_counter() - start
    if failures:
        print(failures[0], file=sys.stderr)
        sys.exit(1)
    print(f"{len(times) / elapsed:.1f} {statistics.median(times) * 1000:.2f}")


if __name__ == "__main__":
    main()
