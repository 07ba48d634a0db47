#!/usr/bin/env python3
"""Runs the benchmark binary and prints each structure beside its
standard-library peer, as a Markdown table on standard output: per pair and
size, both times per pass and per operation, the ratio ours/peer with its
range over the rounds, and the heap bytes per element of both. Progress goes
to standard error.

Every benchmark at every size runs in a process of its own, once per round,
so that no benchmark inherits the heap that another one left behind: each run
starts from the same fresh allocator, whatever ran before. Each round runs
every benchmark once, in a shuffled order, so both sides of a pair meet the
same load from elsewhere on the machine. A side's time is the median of its
rounds; the range beside the ratio is that of the ratio within each round.

A benchmark chosen with --filter brings the other side of its pair along, at
the same size, so that every row has both sides. Only when asked does the
script write anything besides the table: the chart of time per operation
against n (--svg), the table in place in the developer's guide (--guide), the report
of the runs (--save).
"""

import argparse
import json
import math
import os
import random
import re
import statistics
import subprocess
import sys

# (ours, peer) by benchmark family name; a family with no results is left out.
PAIRS = [
    ("Avl/Insert", "StdMultiset/Insert"),
    ("Avl/Retrieve", "StdMultiset/Find"),
    ("Avl/Delete", "StdMultiset/Erase"),
    ("Bst/Insert", "StdMultiset/Insert"),
    ("Bst/Delete", "StdMultiset/Erase"),
    ("Heap/PushPop", "StdPriorityQueue/PushPop"),
    ("NumberList/Add", "StdForwardList/SortedInsert"),
    ("WordList/Add", "StdForwardListWords/SortedInsert"),
    ("BiWordList/Add", "StdForwardListWords/SortedInsert"),
    ("WordReader/Read", "Fscanf/Read"),
]

NANOSECONDS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_BINARY = os.path.join(HERE, "..", "build", "bench", "bin", "structures_bench")
DEFAULT_SVG = os.path.join(HERE, "..", "docs", "benchmarks.svg")
DEFAULT_GUIDE = os.path.join(HERE, "..", "docs", "DEVELOPING.md")


def list_benchmarks(binary):
    """The names of the binary's benchmarks, such as 'Avl/Insert/1024'."""
    result = subprocess.run(
        [binary, "--benchmark_list_tests=true"], stdout=subprocess.PIPE, check=True, text=True
    )
    return [line.strip() for line in result.stdout.splitlines() if line.strip()]


def run_one(binary, name):
    """The JSON report of a process that runs the benchmark `name` once."""
    command = [
        binary,
        "--benchmark_format=json",
        "--benchmark_repetitions=1",
        f"--benchmark_filter=^{re.escape(name)}$",
    ]
    result = subprocess.run(command, stdout=subprocess.PIPE, check=True, text=True)
    return json.loads(result.stdout)


def with_partners(names, chosen):
    """The names of `names` that are chosen, or the other side of a pair
    with a chosen one at the same size, in the order of `names`."""
    partners = {}
    for ours, peer in PAIRS:
        partners.setdefault(ours, set()).add(peer)
        partners.setdefault(peer, set()).add(ours)
    wanted = set(chosen)
    for name in chosen:
        family, size = family_and_size(name)
        for partner in partners.get(family, ()):
            wanted.add(partner if size is None else f"{partner}/{size}")
    return [name for name in names if name in wanted]


def run_benchmarks(binary, rounds, filter_regex):
    """One report of all the runs: `rounds` rounds of one process per
    benchmark, each row marked with its round."""
    every = list_benchmarks(binary)
    chosen = [name for name in every if re.search(filter_regex, name)]
    if not chosen:
        sys.exit(f"no benchmark matches {filter_regex!r}")
    names = with_partners(every, chosen)
    shuffle = random.Random()
    merged = {"context": None, "benchmarks": []}
    for round_index in range(rounds):
        order = names[:]
        shuffle.shuffle(order)
        for done, name in enumerate(order, 1):
            print(f"\rround {round_index + 1}/{rounds}: {done}/{len(order)} {name:40}",
                  end="", file=sys.stderr, flush=True)
            report = run_one(binary, name)
            if merged["context"] is None:
                merged["context"] = report["context"]
            for row in report["benchmarks"]:
                if row.get("run_type") == "iteration":
                    row["round"] = round_index
                    merged["benchmarks"].append(row)
    print(file=sys.stderr)
    return merged


def read_reports(paths):
    """One report of several saved ones, the rounds of each following those
    of the one before."""
    merged = {"context": None, "benchmarks": []}
    rounds_before = 0
    for path in paths:
        with open(path, encoding="utf-8") as saved:
            report = json.load(saved)
        if merged["context"] is None:
            merged["context"] = report["context"]
        rounds = 0
        for row in report["benchmarks"]:
            if row.get("run_type") == "iteration":
                round_index = row.get("round", 0)
                rounds = max(rounds, round_index + 1)
                merged["benchmarks"].append(dict(row, round=rounds_before + round_index))
        rounds_before += rounds
    return merged


def family_and_size(run_name):
    """('Avl/Insert', 1024) for 'Avl/Insert/1024'; (name, None) without a size."""
    head, _, tail = run_name.rpartition("/")
    if head and tail.isdigit():
        return head, int(tail)
    return run_name, None


def collect(report):
    """By (family, size): each round's time per pass and per operation, in
    nanoseconds, and the heap bytes per element."""
    results = {}
    for row in report["benchmarks"]:
        if row.get("error_occurred"):
            sys.exit(f"{row['name']}: {row.get('error_message', 'failed')}")
        if row.get("run_type") != "iteration":
            continue
        scale = NANOSECONDS[row["time_unit"]]
        nanoseconds = row["real_time"] * scale
        # The rates are per second of processor time; times that time per
        # pass, they give back the operations (or bytes) of one pass.
        rate = row.get("items_per_second") or row.get("bytes_per_second")
        operations = round(rate * row["cpu_time"] * scale / 1e9) if rate else 0
        entry = results.setdefault(
            family_and_size(row["run_name"]),
            {"ns": {}, "per_op": {}, "bytes": row.get("bytes_per_element"),
             "unit": "byte" if "items_per_second" not in row else "operation"},
        )
        round_index = row.get("round", len(entry["ns"]))
        entry["ns"][round_index] = nanoseconds
        entry["per_op"][round_index] = nanoseconds / operations if operations else None
    return results


def pair_rows(results):
    """One row per pair and size that both sides have."""
    rows = []
    for ours, peer in PAIRS:
        sizes = sorted({size for family, size in results if family == ours}, key=lambda s: s or 0)
        for size in sizes:
            if (peer, size) not in results:
                continue
            mine, theirs = results[(ours, size)], results[(peer, size)]
            rounds = sorted(set(mine["ns"]) & set(theirs["ns"]))
            ratios = [mine["ns"][r] / theirs["ns"][r] for r in rounds]
            rows.append({
                "ours": ours,
                "peer": peer,
                "size": size,
                "mine": mine,
                "theirs": theirs,
                "ratio": statistics.median(mine["ns"].values())
                / statistics.median(theirs["ns"].values()),
                "low": min(ratios),
                "high": max(ratios),
            })
    return rows


def median_per_op(entry):
    values = [value for value in entry["per_op"].values() if value is not None]
    return statistics.median(values) if values else None


def format_time(nanoseconds):
    if nanoseconds is None:
        return "-"
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if nanoseconds >= scale:
            return f"{nanoseconds / scale:.3g} {unit}"
    return f"{nanoseconds:.3g} ns"


def format_bytes(value):
    return "-" if value is None else f"{value:.2f}"


def table_lines(rows, context, rounds):
    """The table, its heading line first, as lines without newlines."""
    heading = (f"Run of {context['date'][:10]}, {context['num_cpus']} cores at "
               f"{context['mhz_per_cpu']} MHz; medians of {rounds} rounds, each benchmark "
               "in a process of its own:")
    header = ("ours", "peer", "n", "ours time", "peer time", "ours per op", "peer per op",
              "ratio", "ratio range", "ours B/elem", "peer B/elem")
    cells = []
    for row in rows:
        cells.append((
            row["ours"],
            row["peer"],
            "-" if row["size"] is None else str(row["size"]),
            format_time(statistics.median(row["mine"]["ns"].values())),
            format_time(statistics.median(row["theirs"]["ns"].values())),
            format_time(median_per_op(row["mine"])),
            format_time(median_per_op(row["theirs"])),
            f"{row['ratio']:.2f}",
            f"{row['low']:.2f}-{row['high']:.2f}",
            format_bytes(row["mine"]["bytes"]),
            format_bytes(row["theirs"]["bytes"]),
        ))
    return [heading, ""] + markdown_lines(header, cells)


def markdown_lines(header, rows):
    widths = [max(len(str(cell)) for cell in column) for column in zip(header, *rows)]

    def line(cells):
        return "| " + " | ".join(str(cell).ljust(width) for cell, width in zip(cells, widths)) + " |"

    return ([line(header), "|" + "|".join("-" * (width + 2) for width in widths) + "|"]
            + [line(row) for row in rows])


# The developer's guide holds the table between these two lines, which --guide
# keeps.
GUIDE_START = "<!-- The table below is written by bench/compare.py --guide. -->"
GUIDE_END = "<!-- The table above is written by bench/compare.py --guide. -->"


def write_guide_table(path, lines):
    """Puts `lines` between the guide's two marker lines, in place of what
    was there."""
    with open(path, encoding="utf-8") as guide:
        text = guide.read()
    start, end = text.find(GUIDE_START), text.find(GUIDE_END)
    if start < 0 or end < start:
        sys.exit(f"{path}: no pair of marker lines for the table")
    before = text[:start + len(GUIDE_START)]
    after = text[end:]
    with open(path, "w", encoding="utf-8") as guide:
        guide.write(before + "\n\n" + "\n".join(lines) + "\n\n" + after)


# The chart: a grid of panels, each with n on a base-2 logarithmic axis and
# the time per operation on a base-10 one, the bar at each point spanning
# the fastest to the slowest repetition.
PANEL_WIDTH, PANEL_HEIGHT = 340, 220
MARGIN_LEFT, MARGIN_RIGHT, MARGIN_TOP, MARGIN_BOTTOM = 62, 14, 34, 40
COLUMNS = 3
OURS_COLOUR, PEER_COLOUR = "#c0392b", "#2c6fbb"


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _series(results, family, sizes):
    """(size, median, fastest, slowest) per size, times per operation."""
    points = []
    for size in sizes:
        values = [v for v in results[(family, size)]["per_op"].values() if v is not None]
        if values:
            points.append((size, statistics.median(values), min(values), max(values)))
    return points


def _panel(results, ours, peer, left, top):
    """The SVG elements of one pair's panel, its corner at (left, top)."""
    sizes = sorted(size for family, size in results if family == ours and (peer, size) in results)
    series = [(ours, OURS_COLOUR, "", _series(results, ours, sizes)),
              (peer, PEER_COLOUR, ' stroke-dasharray="5 3"', _series(results, peer, sizes))]
    values = [v for _, _, _, points in series for p in points for v in p[1:]]
    if not values:
        return []
    unit = results[(ours, sizes[0])]["unit"]
    plot_left, plot_top = left + MARGIN_LEFT, top + MARGIN_TOP
    plot_width = PANEL_WIDTH - MARGIN_LEFT - MARGIN_RIGHT
    plot_height = PANEL_HEIGHT - MARGIN_TOP - MARGIN_BOTTOM

    low_decade = math.floor(math.log10(min(values)))
    high_decade = math.ceil(math.log10(max(values)))
    if high_decade == low_decade:
        high_decade += 1

    def y_of(value):
        share = (math.log10(value) - low_decade) / (high_decade - low_decade)
        return plot_top + plot_height * (1 - share)

    numbered = [size for size in sizes if size is not None]
    if len(numbered) >= 2:
        low_bits, high_bits = math.log2(numbered[0]), math.log2(numbered[-1])

        def x_of(size):
            share = (math.log2(size) - low_bits) / (high_bits - low_bits)
            return plot_left + plot_width * (0.08 + 0.84 * share)
    else:
        def x_of(size):
            return plot_left + plot_width / 2

    out = [
        f'<text x="{left + PANEL_WIDTH / 2:.1f}" y="{top + 18}" text-anchor="middle" '
        f'font-size="11"><tspan fill="{OURS_COLOUR}">{_escape(ours)}</tspan> vs '
        f'<tspan fill="{PEER_COLOUR}">{_escape(peer)}</tspan></text>',
        f'<rect x="{plot_left}" y="{plot_top}" width="{plot_width}" height="{plot_height}" '
        'fill="none" stroke="#999"/>',
    ]
    for decade in range(low_decade, high_decade + 1):
        for step in (1, 2, 5):
            value = step * 10.0 ** decade
            if decade == high_decade and step > 1:
                break
            y = y_of(value)
            if step == 1:
                out.append(f'<line x1="{plot_left}" y1="{y:.1f}" x2="{plot_left + plot_width}" '
                           f'y2="{y:.1f}" stroke="#ddd"/>')
            out.append(f'<text x="{plot_left - 4}" y="{y + 4:.1f}" text-anchor="end" '
                       f'font-size="10">{_escape(format_time(value))}</text>')
    for size in sizes:
        x = x_of(size)
        label = "one text" if size is None else f"2^{int(math.log2(size))}"
        out.append(f'<text x="{x:.1f}" y="{plot_top + plot_height + 14}" text-anchor="middle" '
                   f'font-size="10">{label}</text>')
    out.append(f'<text x="{plot_left + plot_width / 2:.1f}" y="{top + PANEL_HEIGHT - 8}" '
               f'text-anchor="middle" font-size="10">{"n" if numbered else "time per " + unit}</text>')
    for offset, (family, colour, dash, points) in zip((-3, 3), series):
        coordinates = [(x_of(size) + offset, y_of(median)) for size, median, _, _ in points]
        if len(coordinates) > 1:
            path = " ".join(f"{x:.1f},{y:.1f}" for x, y in coordinates)
            out.append(f'<polyline points="{path}" fill="none" stroke="{colour}" '
                       f'stroke-width="1.5"{dash}/>')
        for (x, y), (_, median, fastest, slowest) in zip(coordinates, points):
            out.append(f'<line x1="{x:.1f}" y1="{y_of(fastest):.1f}" x2="{x:.1f}" '
                       f'y2="{y_of(slowest):.1f}" stroke="{colour}"/>')
            out.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="3" fill="{colour}">'
                       f'<title>{_escape(family)}: {_escape(format_time(median))}</title></circle>')
    return out


def write_svg(path, results, context):
    pairs = [(ours, peer) for ours, peer in PAIRS
             if any(family == ours and (peer, size) in results for family, size in results)]
    rows = (len(pairs) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * PANEL_WIDTH, rows * PANEL_HEIGHT + 40
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}" font-family="sans-serif" font-size="12">',
        f'<rect width="{width}" height="{height}" fill="white"/>',
        f'<text x="10" y="20">Time per operation against n (median, bar: fastest to slowest '
        f'run), {_escape(context["date"][:10])}</text>',
        f'<line x1="{width - 190}" y1="16" x2="{width - 165}" y2="16" stroke="{OURS_COLOUR}" '
        'stroke-width="2"/>',
        f'<text x="{width - 160}" y="20">ours</text>',
        f'<line x1="{width - 110}" y1="16" x2="{width - 85}" y2="16" stroke="{PEER_COLOUR}" '
        'stroke-width="2" stroke-dasharray="5 3"/>',
        f'<text x="{width - 80}" y="20">peer</text>',
    ]
    for index, (ours, peer) in enumerate(pairs):
        left = (index % COLUMNS) * PANEL_WIDTH
        top = 40 + (index // COLUMNS) * PANEL_HEIGHT
        out.extend(_panel(results, ours, peer, left, top))
    out.append("</svg>")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    with open(path, "w", encoding="utf-8") as chart:
        chart.write("\n".join(out) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", default=DEFAULT_BINARY,
                        help="the benchmark binary (default: build/bench/bin/structures_bench)")
    parser.add_argument("--rounds", "--repetitions", type=int, default=5, metavar="N",
                        help="rounds of runs, each benchmark once a round (default: 5)")
    parser.add_argument("--filter", default="", metavar="REGEX",
                        help="run only the benchmarks whose names match, and their peers")
    parser.add_argument("--json", metavar="FILE", nargs="+",
                        help="read these saved reports, as successive rounds, instead of running")
    parser.add_argument("--save", metavar="FILE", help="also save the report of the runs here")
    parser.add_argument("--svg", metavar="FILE", nargs="?", const=DEFAULT_SVG,
                        help="also draw the chart, into FILE (without one: docs/benchmarks.svg)")
    parser.add_argument("--guide", metavar="FILE", nargs="?", const=DEFAULT_GUIDE,
                        help="also put the table into FILE between its marker lines "
                             "(without one: docs/DEVELOPING.md)")
    arguments = parser.parse_args()
    if arguments.rounds < 1:
        parser.error("--rounds must be at least 1")

    if arguments.json:
        report = read_reports(arguments.json)
    else:
        report = run_benchmarks(arguments.binary, arguments.rounds, arguments.filter)
        if arguments.save:
            with open(arguments.save, "w", encoding="utf-8") as saved:
                json.dump(report, saved)
    results = collect(report)
    rounds = max((len(entry["ns"]) for entry in results.values()), default=0)
    lines = table_lines(pair_rows(results), report["context"], rounds)
    print("\n".join(lines))
    if arguments.guide:
        write_guide_table(arguments.guide, lines)
    if arguments.svg:
        write_svg(arguments.svg, results, report["context"])


if __name__ == "__main__":
    main()
