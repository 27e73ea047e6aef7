#!/usr/bin/env python3
"""Checks that Windows 7 can load the given programs: every function each
one imports is on win7_functions.txt (beside this script) or comes from
msvcrt.dll. Names the functions known to need a later Windows.
    win7_imports_check.py Kestrane.exe Dovrin.exe Talmere.exe
Prints each import that is not allowed and exits 1, or exits 0.
"""
import os
import sys

from pe_file import PeFile

# Functions the Win32 documentation gives a later minimum client for, with
# that client, for a clearer message.
LATER = {
    "GetDpiForWindow": "Windows 10, version 1607",
    "GetDpiForSystem": "Windows 10, version 1607",
    "GetSystemMetricsForDpi": "Windows 10, version 1607",
    "AdjustWindowRectExForDpi": "Windows 10, version 1607",
    "SystemParametersInfoForDpi": "Windows 10, version 1607",
    "EnableNonClientDpiScaling": "Windows 10, version 1607",
    "SetThreadDpiAwarenessContext": "Windows 10, version 1607",
    "SetProcessDpiAwarenessContext": "Windows 10, version 1703",
    "SetProcessDpiAwareness": "Windows 8.1",
    "GetDpiForMonitor": "Windows 8.1",
    "SetThreadDescription": "Windows 10, version 1607",
    "GetThreadDescription": "Windows 10, version 1607",
    "GetSystemTimePreciseAsFileTime": "Windows 8",
    "CreateFile2": "Windows 8",
    "WaitOnAddress": "Windows 8",
    "WakeByAddressSingle": "Windows 8",
    "WakeByAddressAll": "Windows 8",
    "GetCurrentThreadStackLimits": "Windows 8",
    "PrefetchVirtualMemory": "Windows 8",
    "GetOverlappedResultEx": "Windows 8",
    "CopyFile2": "Windows 8",
}


def allowed_functions():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "win7_functions.txt")
    allowed = set()
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].split()
            if len(line) == 2:
                allowed.add((line[0].upper(), line[1]))
    return allowed


def not_loadable(exe_path, allowed):
    problems = []
    for dll, functions in sorted(PeFile(exe_path).imports().items()):
        if dll.upper() == "MSVCRT.DLL":
            continue
        for function in functions:
            if (dll.upper(), function) in allowed:
                continue
            if function in LATER:
                problems.append("%s!%s needs %s" % (dll, function, LATER[function]))
            else:
                problems.append("%s!%s is not on win7_functions.txt: add it if its "
                                "documented minimum client is Windows 7 or earlier"
                                % (dll, function))
    return problems


def main():
    allowed = allowed_functions()
    failed = False
    for exe in sys.argv[1:]:
        for problem in not_loadable(exe, allowed):
            print("%s: %s" % (os.path.basename(exe), problem))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
