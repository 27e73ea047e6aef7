#!/usr/bin/env python3
"""Checks that shipped programs hold none of the test-only code: the
headless backend's scripted operator (tests/support/headless_script.h) and
the file layer's test access to its call table.

    no_test_code_check.py --symbols PROGRAM...   (Linux: the names nm -C lists)
    no_test_code_check.py --strings PROGRAM...   (the .exe, stripped: its strings)

Either way the program's printable strings are read too, for the texts the
scripted operator names its actions with. Prints each test-only name found,
as PROGRAM: NAME, and exits 1 when there is one; exit 0 otherwise.
"""
import re
import subprocess
import sys

# Names of functions that only tests call, as nm -C prints them.
TEST_FUNCTIONS = ["tickItem", "typeText", "clickCheckBox", "clearText", "dismissMessage",
                  "pressEsc", "closeWindow", "windowText", "runHeadless", "restoreFileSystem"]
# Texts the scripted operator names its actions with in a failure.
TEST_TEXTS = ["tick item", "click check box", "dismiss the message box", "press Esc in"]


def function_names(listing):
    """The test-only functions `listing` (nm -C output) defines or uses."""
    found = []
    for name in TEST_FUNCTIONS:
        if re.search(r"(^|[\s:])" + name + r"\(", listing, re.MULTILINE):
            found.append(name)
    return found


def texts(strings):
    return [text for text in TEST_TEXTS if text in strings]


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True, errors="replace").stdout


def main(argv):
    if len(argv) < 3 or argv[1] not in ("--symbols", "--strings"):
        print(__doc__, file=sys.stderr)
        return 2
    found = False
    for program in argv[2:]:
        names = texts(run(["strings", "-a", program]))
        if argv[1] == "--symbols":
            names = function_names(run(["nm", "-C", program])) + names
        for name in names:
            print(f"{program}: {name}")
            found = True
    if not found:
        print("no test-only name in " + " ".join(argv[2:]))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
