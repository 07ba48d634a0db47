#!/usr/bin/env python3
"""Runs the benchmark binary and prints each structure beside its
standard-library peer: per pair and size, both times, the ratio ours/peer and
the heap bytes per element of both, then the growth that Google Benchmark fits
to each side's times.

Each benchmark runs several times, the benchmarks interleaved in random order,
and the fastest repetition is kept: load from elsewhere on the machine only
ever slows a run down, so the fastest is the least disturbed.
"""

import argparse
import json
import os
import subprocess
import sys

# (ours, peer) by benchmark family name; a family with no results is left out.
PAIRS = [
    ("Avl/Insert", "StdMultiset/Insert"),
    ("Avl/Retrieve", "StdMultiset/Find"),
    ("Bst/Insert", "StdMultiset/Insert"),
    ("Bst/Delete", "StdMultiset/Erase"),
    ("Heap/PushPop", "StdPriorityQueue/PushPop"),
    ("NumberList/Add", "StdForwardList/SortedInsert"),
    ("WordList/Add", "StdForwardListWords/SortedInsert"),
    ("BiWordList/Add", "StdForwardListWords/SortedInsert"),
    ("WordReader/Read", "Fscanf/Read"),
]

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

DEFAULT_BINARY = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "build", "bench", "bin", "structures_bench"
)


def run_benchmarks(binary, repetitions, filter_regex):
    """The JSON report of one run of the binary, read from its output."""
    command = [
        binary,
        "--benchmark_format=json",
        f"--benchmark_repetitions={repetitions}",
        "--benchmark_enable_random_interleaving=true",
    ]
    if filter_regex:
        command.append(f"--benchmark_filter={filter_regex}")
    result = subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True)
    return json.loads(result.stdout)


def family_and_size(run_name):
    """('Avl/Insert', 1024) for 'Avl/Insert/1024'; (name, None) without a size."""
    head, _, tail = run_name.rpartition("/")
    if head and tail.isdigit():
        return head, int(tail)
    return run_name, None


def collect(report):
    """The fastest repetition by (family, size), and complexity fits by family."""
    fastest = {}
    fits = {}
    for row in report["benchmarks"]:
        if row.get("error_occurred"):
            sys.exit(f"{row['name']}: {row.get('error_message', 'failed')}")
        aggregate = row.get("aggregate_name")
        if row.get("run_type") == "iteration":
            key = family_and_size(row["run_name"])
            nanoseconds = row["real_time"] * NANOSECONDS[row["time_unit"]]
            if key not in fastest or nanoseconds < fastest[key]["ns"]:
                fastest[key] = {"ns": nanoseconds, "bytes": row.get("bytes_per_element")}
        elif aggregate == "BigO":
            fits.setdefault(row["run_name"], {})["big_o"] = row["big_o"]
        elif aggregate == "RMS":
            fits.setdefault(row["run_name"], {})["rms"] = row["rms"]
    return fastest, fits


def format_time(nanoseconds):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= scale:
            return f"{nanoseconds / scale:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def format_bytes(value):
    return "-" if value is None else f"{value:.2f}"


def print_table(fastest, fits, context):
    print(f"{context['date']}, {context['num_cpus']} cores at {context['mhz_per_cpu']} MHz")
    print()
    header = ("ours", "peer", "n", "ours time", "peer time", "ratio", "ours B/elem", "peer B/elem")
    rows = []
    for ours, peer in PAIRS:
        sizes = sorted({size for family, size in fastest if family == ours}, key=lambda s: s or 0)
        for size in sizes:
            if (peer, size) not in fastest:
                continue
            mine, theirs = fastest[(ours, size)], fastest[(peer, size)]
            rows.append((
                ours,
                peer,
                "-" if size is None else str(size),
                format_time(mine["ns"]),
                format_time(theirs["ns"]),
                f"{mine['ns'] / theirs['ns']:.2f}",
                format_bytes(mine["bytes"]),
                format_bytes(theirs["bytes"]),
            ))
    print_markdown(header, rows)

    fitted = []
    for ours, peer in PAIRS:
        for family in (ours, peer):
            if family in fits and all(family != row[0] for row in fitted):
                fit = fits[family]
                fitted.append((family, fit.get("big_o", "?"), f"{fit.get('rms', 0) * 100:.0f} %"))
    if fitted:
        print()
        print_markdown(("benchmark", "fitted growth", "RMS error"), fitted)


def print_markdown(header, rows):
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *rows)]
    def line(cells):
        return "| " + " | ".join(str(cell).ljust(width) for cell, width in zip(cells, widths)) + " |"
    print(line(header))
    print("|" + "|".join("-" * (width + 2) for width in widths) + "|")
    for row in rows:
        print(line(row))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=DEFAULT_BINARY, help="the benchmark binary")
    parser.add_argument("--repetitions", type=int, default=5, help="runs of each benchmark")
    parser.add_argument("--filter", default="", help="run only the benchmarks matching this")
    parser.add_argument("--json", metavar="FILE", help="read this saved JSON report instead")
    arguments = parser.parse_args()
    if arguments.repetitions < 1:
        parser.error("--repetitions must be at least 1")

    if arguments.json:
        with open(arguments.json, encoding="utf-8") as saved:
            report = json.load(saved)
    else:
        report = run_benchmarks(arguments.binary, arguments.repetitions, arguments.filter)
    fastest, fits = collect(report)
    print_table(fastest, fits, report["context"])


if __name__ == "__main__":
    main()
