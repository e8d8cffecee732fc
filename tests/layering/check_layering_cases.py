#!/usr/bin/env python3
"""Cases of tools/check-layering: each builds a small tree and says which problems the check must
report (an empty list: it must pass). Usage: check_layering_cases.py <check-layering>."""
import os
import subprocess
import sys
import tempfile

# The headers every case's tree holds: one public header, private headers of two layers and of
# the platform layer's POSIX folder.
BASE = {
    "include/text/KvChar.h": "",
    "include/text/KvString.h": "",
    "src/text/KvTextPrivate.h": "",
    "src/dict/KvDictPrivate.h": "",
    "src/platform/KvPlatformText.h": '#include "text/KvChar.h"\n#include <cstdint>\n',
    "src/platform/posix/KvPosixError.h": "",
}

CASES = [
    ("clean tree", {"src/text/KvString.cpp": '#include "platform/KvPlatformText.h"\n#include "text/KvTextPrivate.h"\n'},
     "", []),
    ("platform header includes a text header",
     {"src/platform/KvPlatformText.h": '#include "text/KvChar.h"\n#include "text/KvString.h"\n'}, "",
     ["src/platform/KvPlatformText.h:2: the platform layer includes text/KvString.h"]),
    ("platform source includes the umbrella header through angle brackets",
     {"include/QxRoot.h": "", "src/platform/posix/KvPlatformText.cpp": "#include <QxRoot.h>\n"}, "",
     ["src/platform/posix/KvPlatformText.cpp:1: the platform layer includes QxRoot.h"]),
    ("system-independent platform code includes the POSIX folder",
     {"src/platform/KvPlatformUtf8.cpp": '#include "platform/posix/KvPosixError.h"\n'}, "",
     ["src/platform/KvPlatformUtf8.cpp:1: the code beside the platform headers is the same on every system"]),
    ("one system's folder includes another's",
     {"src/platform/win32/KvPlatformError.cpp": '#include "platform/posix/KvPosixError.h"\n'}, "",
     ["src/platform/win32/KvPlatformError.cpp:1: platform/posix/KvPosixError.h belongs to another system's"]),
    ("a layer reaches into the POSIX folder",
     {"src/module/KvRxLibrary.cpp": '#include "platform/posix/KvPosixError.h"\n'}, "",
     ["src/module/KvRxLibrary.cpp:1: platform/posix/KvPosixError.h is inside the platform layer"]),
    ("a layer includes another's private header",
     {"src/ed/KvEdStack.cpp": '#include "dict/KvDictPrivate.h"\n'}, "",
     ["src/ed/KvEdStack.cpp:1: dict/KvDictPrivate.h is private to dict/"]),
    ("an allow-list entry lets it pass",
     {"src/ed/KvEdStack.cpp": '  #  include "dict/KvDictPrivate.h"\n'}, "src/ed/* | dict/KvDictPrivate.h | embeds one\n", []),
    ("a layer's tests may include its private headers",
     {"tests/text/KvTextTest.cpp": '#include "text/KvTextPrivate.h"\n'}, "", []),
    ("test support belongs to no layer",
     {"tests/support/Scope.cpp": '#include "text/KvTextPrivate.h"\n'}, "",
     ["tests/support/Scope.cpp:1: text/KvTextPrivate.h is private to text/"]),
    ("an operating-system header outside the platform layer",
     {"src/host/QxFile.cpp": "#include <unistd.h>\n#include <sys/stat.h>\n#include <string>\n"}, "",
     ["src/host/QxFile.cpp:1: <unistd.h> is the operating system's", "src/host/QxFile.cpp:2: <sys/stat.h>"]),
    ("an entry without a reason, and one that matches nothing",
     {}, "src/ed/* | dict/KvDictPrivate.h\nsrc/ed/* | dict/KvDictPrivate.h | gone\n",
     ["tools/layering-allow.txt:1: want 'files | header | reason'", "tools/layering-allow.txt:2: matches no include"]),
]


def run_case(checker, files, allow):
    with tempfile.TemporaryDirectory() as root:
        tree = dict(BASE, **files)
        tree["tools/layering-allow.txt"] = allow
        for path, text in tree.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        result = subprocess.run([sys.executable, checker, root], capture_output=True, text=True)
        return result.returncode, result.stdout.splitlines()


def main():
    checker = sys.argv[1]
    failures = 0
    for name, files, allow, expected in CASES:
        code, lines = run_case(checker, files, allow)
        problems = lines[:-1]
        wrong = (code != 0) != bool(expected) or len(problems) != len(expected) or not all(
            problem.startswith(want) for problem, want in zip(sorted(problems), sorted(expected)))
        if wrong:
            failures += 1
            print(f"FAILED {name}: exit {code}, expected {expected}, got:")
            print("\n".join("  " + line for line in lines))
    print(f"{len(CASES) - failures} of {len(CASES)} cases passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
