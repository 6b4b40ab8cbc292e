#!/usr/bin/env python3
"""Python's zipfile doing what the library benchmark measures: given a library file written by
the program, write its entries (deflated, level 5) into a new archive and read them all back,
timing each step. Prints the median of each in milliseconds."""
import os
import statistics
import sys
import tempfile
import time
import zipfile


def main():
    source = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    with zipfile.ZipFile(source) as z:
        entries = [(info.filename, z.read(info)) for info in z.infolist()]

    target = os.path.join(tempfile.mkdtemp(), "python.qltnlib")
    save_times, load_times = [], []
    for _ in range(rounds):
        start = time.perf_counter()
        with zipfile.ZipFile(target, "w", compression=zipfile.ZIP_DEFLATED, compresslevel=5) as z:
            for name, data in entries:
                info = zipfile.ZipInfo(name, (2013, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, data, compresslevel=5)
        save_times.append(time.perf_counter() - start)

        start = time.perf_counter()
        with zipfile.ZipFile(target) as z:
            loaded = {info.filename: z.read(info) for info in z.infolist()}
        load_times.append(time.perf_counter() - start)
        assert len(loaded) == len(entries)

    os.remove(target)
    print("python zipfile: %d entries, save %.3f ms, load %.3f ms (median of %d)"
          % (len(entries), statistics.median(save_times) * 1000, statistics.median(load_times) * 1000, rounds))


if __name__ == "__main__":
    main()
