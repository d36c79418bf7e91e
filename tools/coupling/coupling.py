#!/usr/bin/env python3
"""Prints how the career is reached and how saved fields are named, for keeping both honest.

  - global fetches of the current career from the model and the screens;
  - archive keys a class spells more than once (once to write, once to read);
  - calls in the tests that reset process-wide state or drop a career host's career;
  - loops in the include graph of career/.

Run from anywhere: python3 tools/coupling/coupling.py
"""
import collections
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
MODEL_AND_SCREENS = ["career", "fight", "events", "shell", "fightscreens", "careerscreens"]
GLOBAL_FETCHES = {
    "CareerLinks": re.compile(r"\bCareerLinks::\w+"),
    "EventCareer": re.compile(r"\bEventCareer::\w+"),
    "ScreenParts career": re.compile(r"\b(?:ScreenParts|P)::(?:career|boxer|wholeReputation)\("),
    "GameFactory statics": re.compile(r"\bGameFactory::(?:shared\w*|exists|legacyHost)\("),
}
ARCHIVE_KEY = re.compile(r"\.(?:en|de)code\w*(?:<[^>]*>)?\(\s*\"([^\"]+)\"")
# Dropping a test's career through its host resets as closeFactory did.
TEST_RESETS = re.compile(
    r"\b(?:closeFactory|resetMain)\(|\bhost\(\)\.close\(|\bhost_?\.close\(|\bcareerHost\(\)\.close\("
)
CAREER_INCLUDE = re.compile(r'#include\s+"career/(\w+)\.h"')


def sources(folders):
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix in (".h", ".cpp") and path.is_file():
                yield path


def code_of(path):
    text = path.read_text(encoding="utf-8", errors="replace")
    return re.sub(r"//[^\n]*", "", text)  # comments may name what they like


def global_fetches():
    counts = collections.Counter()
    files = set()
    for path in sources(MODEL_AND_SCREENS):
        code = code_of(path)
        for name, pattern in GLOBAL_FETCHES.items():
            hits = len(pattern.findall(code))
            counts[name] += hits
            if hits:
                files.add(path)
    return counts, len(files)


def keys_spelled_twice():
    repeated = {}
    for path in sources(MODEL_AND_SCREENS + ["platform", "foundation"]):
        keys = collections.Counter(ARCHIVE_KEY.findall(code_of(path)))
        twice = sorted(k for k, n in keys.items() if n > 1)
        if twice:
            repeated[path.relative_to(ROOT)] = twice
    return repeated


def test_resets():
    return sum(len(TEST_RESETS.findall(code_of(p))) for p in sources(["tests"]))


def career_include_graph():
    graph = collections.defaultdict(set)
    headers = {}
    statics = collections.defaultdict(str)
    for path in sources(["career"]):
        unit = path.stem
        code = code_of(path)
        graph[unit] |= {u for u in CAREER_INCLUDE.findall(code) if u != unit}
        if path.suffix == ".h":
            headers[unit] = code
        else:
            # What a unit keeps in a static of its own (a table built once, a default installed).
            kept = "\n".join(re.findall(r"^\s*static\s[^;]*;", code, re.M))
            statics[unit] = re.sub(r'"[^"\n]*"', '""', kept)  # names inside texts hold nothing
    return graph, headers, statics


def owners(headers, statics):
    """For each unit, the units that hold it (as a member, a pointer, in a container or in a
    static of their own), also through a base class it derives from, and their holders in
    turn."""
    units = set(headers)
    bases = collections.defaultdict(set)
    for unit, code in headers.items():
        for base in re.findall(r"class\s+%s\s*(?:final\s*)?:\s*public\s+(\w+)" % unit, code):
            bases[unit].add(base)
    held = collections.defaultdict(set)  # held[x]: units holding x directly
    for holder, code in headers.items():
        for unit in units - {holder}:
            as_member = re.search(r"^\s+(?:const\s+)?%s\s+\w+_\s*[;{=]" % unit, code, re.M)
            in_holder = re.search(r"(?:shared_ptr|unique_ptr|weak_ptr|optional|vector|array|map)<[^;()]*\b%s\b" % unit, code)
            in_static = re.search(r"\b%s\b" % unit, statics.get(holder, ""))
            if as_member or in_holder or in_static:
                held[unit].add(holder)
    result = {}
    for unit in units:
        found, todo = set(), [unit] + sorted(bases[unit])
        while todo:
            current = todo.pop()
            for holder in held[current] | set().union(*(held[b] for b in bases[current])):
                if holder not in found:
                    found.add(holder)
                    todo.append(holder)
        result[unit] = found - {unit}
    return result


def strongly_connected(graph):
    # Tarjan's strongly connected components; a component of more than one unit is a loop.
    index, low, stack, on_stack, loops = {}, {}, [], set(), []
    sys.setrecursionlimit(10000)

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in graph.get(unit, ()):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                loops.append(sorted(component))

    for unit in list(graph):
        if unit not in index:
            visit(unit)
    return loops


def career_include_loops():
    """All loops, then those left once a unit's includes of its holders (an owned object
    reaching back to what owns it) are set aside."""
    graph, headers, statics = career_include_graph()
    held_by = owners(headers, statics)
    unowned = {u: {v for v in vs if v not in held_by.get(u, set())} for u, vs in graph.items()}
    return strongly_connected(graph), strongly_connected(unowned)


def main():
    counts, files = global_fetches()
    print(f"global fetches of the career: {sum(counts.values())} in {files} files")
    for name, n in counts.items():
        print(f"  {name}: {n}")
    repeated = keys_spelled_twice()
    print(f"archive keys spelled more than once in a class: {sum(len(k) for k in repeated.values())}")
    for path, keys in repeated.items():
        print(f"  {path}: {len(keys)}")
    print(f"closeFactory/resetMain/career host close calls in tests: {test_resets()}")
    loops, unexplained = career_include_loops()
    print(f"include loops among career units: {len(loops)}")
    for loop in loops:
        print(f"  {len(loop)} units: {' '.join(loop)}")
    print(f"  left when an owned unit's includes of its owners are set aside: {len(unexplained)}")
    for loop in unexplained:
        print(f"    {len(loop)} units: {' '.join(loop)}")


if __name__ == "__main__":
    main()
