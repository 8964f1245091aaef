#!/usr/bin/env python3
"""Fails when a library needs a symbol that only a library above it defines.

The libraries are linked in a straight line, each after the ones that use it; a library that
reaches back up for a symbol may still link while the one above happens to be pulled in first,
so the symbols themselves are read here. Run by ctest with the build's nm; also by hand:
`scripts/check-link-order.py NM LOWER UPPER...`.
"""

import subprocess
import sys


def symbols(nm, library, *options):
    """The mangled names nm lists for `library` (every member of an archive)."""
    listed = subprocess.run([nm, "--no-sort", *options, library], check=True, capture_output=True, text=True)
    found = {}
    for line in listed.stdout.splitlines():
        parts = line.split()
        # "ADDRESS TYPE NAME" for a definition, "U NAME" (or "w NAME") for a use; member headers
        # ("file.o:") and blank lines are skipped.
        if len(parts) == 3:
            found[parts[2]] = parts[1]
        elif len(parts) == 2 and len(parts[0]) == 1:
            found[parts[1]] = parts[0]
    return found


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip().splitlines()[-1])
        return 2
    nm, lower, uppers = sys.argv[1], sys.argv[2], sys.argv[3:]
    defined_below = symbols(nm, lower, "--defined-only")
    needed = set(symbols(nm, lower, "--undefined-only")) - set(defined_below)
    faults = []
    for upper in uppers:
        # Weak definitions are inline functions and templates that every user emits for itself.
        defined_above = {name for name, kind in symbols(nm, upper, "--defined-only").items() if kind not in "VvWw"}
        for name in sorted(needed & defined_above):
            faults.append((upper, name))
    for upper, name in faults:
        demangled = subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip() or name
        print(f"{lower} needs {demangled}, defined above it in {upper}")
    if not faults:
        print(f"{lower} needs nothing of {', '.join(uppers)}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
