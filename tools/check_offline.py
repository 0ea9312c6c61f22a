#!/usr/bin/env python3
"""Checks that no test, benchmark, fuzz target or script names a machine but this one.

Run from anywhere:  python3 tools/check_offline.py [SOURCE_DIR]
ctest runs it (OfflineSources). Exits 0 when clean, 1 with one line per find otherwise.
Allowed: 127.0.0.0/8, 0.0.0.0, ::1 and localhost. Flagged: any other IPv4 or IPv6
address, the host of any URL, and any name ending in one of the top-level domains below.
The test command also runs the test programs with no network but the loopback where the
machine allows it; this check catches a slip on machines that do not.
"""
import os
import re
import sys

FOLDERS = ("tests", "bench", "scripts")
SKIP = (os.path.join("tests", "fuzz", "seeds"),)  # fuzz inputs: bytes, never connected to
SUFFIXES = (".cpp", ".h", ".hpp", ".c", ".py", ".sh", ".txt", ".json", ".cmake")

# Generic, country and reserved ones (a reserved name is still looked up, to no answer).
TLDS = {
    "com", "net", "org", "io", "dev", "app", "info", "biz", "co", "me", "tv", "ai", "gg",
    "xyz", "site", "online", "cloud", "edu", "gov", "mil", "int", "arpa", "local",
    "localdomain", "lan", "home", "internal", "example", "test", "invalid", "onion",
    "ru", "ua", "uk", "de", "fr", "eu", "us", "nl", "jp", "cn", "pl", "it", "es", "ca",
    "au", "br", "in", "kz", "by", "ly", "to", "cc", "sh",
}

IPV4 = re.compile(r"(?<![\w.])(\d{1,3})\.(\d{1,3})\.(\d{1,3})\.(\d{1,3})(?![\w.])")
HOST = re.compile(r"(?<![\w.@/-])((?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?\.)+([A-Za-z]{2,}))(?![\w-]|\.\w)")
URL = re.compile(r"[A-Za-z][A-Za-z0-9+.-]*://([^/:\s\"'?#]+)")
# Compressed (with ::) or full eight groups, so clock times like 01:02:05 pass.
IPV6 = re.compile(r"(?<![\w:])(?:(?:[0-9A-Fa-f]{1,4}:){7}[0-9A-Fa-f]{1,4}|[0-9A-Fa-f:]*::[0-9A-Fa-f:]*)(?![\w:])")
# In C and C++ only the string literals can name a peer (c.info is a member).
LITERAL = re.compile(r'"(?:[^"\\\n]|\\.)*"')
CODE = (".cpp", ".h", ".hpp", ".c")


def finds(line):
    for m in URL.finditer(line):
        host = m.group(1).lower()
        if host != "localhost" and not IPV4.fullmatch(host) and not host.startswith("["):
            yield "host " + host
    for m in IPV4.finditer(line):
        parts = [int(p) for p in m.groups()]
        if max(parts) > 255 or parts[0] == 127 or parts == [0, 0, 0, 0]:
            continue
        yield "address " + m.group(0)
    for m in HOST.finditer(line):
        if m.group(2).lower() in TLDS:
            yield "host " + m.group(1)
    for m in IPV6.finditer(line):
        if m.group(0) not in ("::1", "::") and m.group(0).count(":") >= 2:
            yield "address " + m.group(0)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    for folder in FOLDERS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, folder)):
            rel = os.path.relpath(dirpath, root)
            if any(rel == s or rel.startswith(s + os.sep) for s in SKIP):
                dirnames[:] = []
                continue
            for name in sorted(filenames):
                if not name.endswith(SUFFIXES) and name != "CMakeLists.txt":
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        text = " ".join(LITERAL.findall(line)) if name.endswith(CODE) else line
                        for what in finds(text):
                            problems.append(f"{os.path.relpath(path, root)}:{number}: names {what}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} outside address(es) or host name(s): tests reach only this machine")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
