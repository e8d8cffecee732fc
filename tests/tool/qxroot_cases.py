#!/usr/bin/env python3
"""End-to-end cases of the installed qxroot: one row per case, every column checked.

Run with --list to print the case names, or with --case NAME --qxroot PATH to run one case."""
import argparse
import json
import os
import pty
import signal
import subprocess
import sys
import tempfile
import threading

CP1252_TEXT = "Zeichnung: Maße 12½ × 3¼ €, naïve café\nzweite Zeile\n"
# The descriptors that "text codepages" lists: each is accepted by "text convert".
CODE_PAGES = ("undefined ascii iso8859_1 iso8859_2 iso8859_3 iso8859_4 iso8859_5 iso8859_6 iso8859_7 iso8859_8 "
              "iso8859_9 dos437 dos850 dos852 dos855 dos857 dos860 dos861 dos863 dos864 dos865 dos869 dos932 "
              "mac_roman big5 ksc5601 johab dos866 ansi_1250 ansi_1251 ansi_1252 gb2312 ansi_1253 ansi_1254 "
              "ansi_1255 ansi_1256 ansi_1257 ansi_874 ansi_932 ansi_936 ansi_949 ansi_950 ansi_1361 undefined ansi_1258").split()


def row(args, status=0, stdout=None, stderr=None, **columns):
    """A case. Columns beyond the first four:
    stdin       bytes, "directory" (a directory as standard input) or a function yielding pieces
    stdout_has  byte strings standard output must contain
    json        what standard output parses to: a dict or list of expected members (a type matches any
                value of that type), or a function of the parsed value that raises AssertionError
    files       files made in the scratch directory first: name -> bytes (a tuple (bytes, mode) sets the mode)
    left        the files the run must leave, name -> bytes or None for any content; default: the ones made
    stdout_to   "pipe", "full" (/dev/full), "closed", "broken" (a pipe nobody reads, SIGPIPE ignored) or
                "broken-default" (the same with the default SIGPIPE action)
    stderr_to   "pipe" or "tty"
    user        "nobody" to run without root's rights
    env         variables set for the run
    stdout_size, stdout_tail  for outputs too large to spell out
    stderr is a text standard error must contain, or "" for nothing at all; stdout is the exact text or bytes.
    """
    return dict(args=args, status=status, stdout=stdout, stderr=stderr, **columns)


CASES = {
    # Units, numbers and colours.
    "units_format_architectural": row(["units", "format", "15.5", "--style", "architectural", "--precision", "1"],
                                      stdout="1'-3 1/2\"\n", stderr=""),
    "units_format_input_form": row(["units", "format", "15.5", "--style", "architectural", "--precision", "1",
                                    "--input-form"], stdout="1'3-1/2\"\n"),
    "units_format_area": row(["units", "format", "288", "--kind", "area", "--style", "architectural",
                              "--precision", "2"], stdout="288.00 sq. in. (2.00 sq. ft.)\n"),
    "units_format_surveyor": row(["units", "format", "0.7853981633974483", "--kind", "angle", "--style",
                                  "surveyor", "--precision", "0"], stdout="N 45d E\n"),
    "units_format_choices_any_case": row(["units", "format", "15.5", "--kind", "Distance", "--style",
                                          "ARCHITECTURAL", "--precision", "1"], stdout="1'-3 1/2\"\n"),
    "units_format_negative_value": row(["units", "format", "-1.5"], stdout="-1.5000\n"),
    "units_format_decimal_separator": row(["units", "format", "0.5", "--decimal-separator", ","], stdout="0,5000\n"),
    "units_format_separator_one_character": row(["units", "format", "0.5", "--decimal-separator", "é"],
                                                stdout="0é5000\n"),
    "error_separator_two_characters": row(["units", "format", "0.5", "--decimal-separator", "ab"], 2, "",
                                          "'ab' is not one character"),
    "error_precision_out_of_range": row(["units", "format", "1", "--precision", "15"], 2, "",
                                        "out of range 0 to 14"),
    "error_angle_precision_out_of_range": row(["units", "format", "1", "--kind", "angle", "--precision", "14"], 2,
                                              "", "out of range 0 to 13"),
    "units_parse_feet_inches": row(["units", "parse", "1'-6 1/2\""], stdout="18.5\n"),
    "units_parse_bearing_degrees": row(["units", "parse", "N45dE", "--kind", "angle", "--degrees"], stdout="45\n"),
    "error_units_parse": row(["units", "parse", "1'13"], 1, "", "qxroot: Cannot read \"1'13\" as a distance"),
    "error_units_parse_overflow": row(["units", "parse", "1e308'"], 1, "", "out of range"),
    "error_bad_number": row(["units", "format", "abc"], 2, "", "'abc' is not a number"),
    "error_bad_style": row(["units", "format", "1", "--style", "gothic"], 2, "", "unknown style 'gothic'"),
    "number_parse": row(["number", "parse", "0.1"], stdout="0.10000000000000001\n"),
    "number_parse_rest": row(["number", "parse", "2.5e1x"], stdout="25\nunread: x\n"),
    "number_parse_json": row(["number", "parse", "2.5e1x", "--json"],
                             json={"value": 25.0, "text": "25", "unread": "x"}),
    "error_number_parse_overflow": row(["number", "parse", "1e400"], 1, "", "'1e400' is out of range"),
    "error_number_parse_infinity": row(["number", "parse", "-inf"], 2, "", "'-inf' does not start with a number"),
    "number_format_e": row(["number", "format", "12345.678", "--format", "E", "--precision", "3"],
                           stdout="1.235E+004\n"),
    "number_format_json": row(["number", "format", "0.5", "--format", "f", "--precision", "2", "--json"],
                              json={"value": 0.5, "text": "0.50"}),
    "error_number_format_overflow": row(["number", "format", "-1e999"], 1, "", "out of range"),
    "color_aci": row(["color", "aci", "1"], stdout="FF0000 (255, 0, 0)\n"),
    "color_aci_background": row(["color", "aci", "0", "--light"], stdout="FFFFFF (255, 255, 255)\n"),
    "color_aci_json": row(["color", "aci", "7", "--light", "--json"],
                          json={"index": 7, "rgb": "000000", "red": 0, "green": 0, "blue": 0}),
    "color_nearest": row(["color", "nearest", "FE0101"], stdout="1: FF0000 (255, 0, 0)\n"),
    "color_nearest_json": row(["color", "nearest", "804020", "--json"], json={"index": 17, "rgb": "7F3F3F"}),
    "error_bad_colour": row(["color", "nearest", "XYZ"], 2, "", "hexadecimal"),
    "error_index_out_of_range": row(["color", "aci", "300"], 2, "", "not in range 0 to 255"),
    # Conventions of the command line.
    "version": row(["--version"], stdout_has=[b"qxroot 3.5.9", b"module API 3.5"], stderr=""),
    "help_units": row(["units", "format", "--help"], stdout_has=[b"Usage: qxroot units format", b"--precision INT=4",
                                                                 b"distance"]),
    "error_no_subcommand": row([], 2, "", "qxroot: a command is required; see 'qxroot --help'"),
    "error_unknown_subcommand": row(["bogus"], 2, "", "qxroot: 'bogus' is not a command; see 'qxroot --help'\n"),
    "error_unknown_nested_subcommand": row(["units", "bogus"], 2, "", "'bogus' is not a command of 'qxroot units'"),
    "error_unknown_option": row(["units", "format", "--bogus", "1"], 2, "",
                                "qxroot: unknown option '--bogus'; see 'qxroot units format --help'"),
    "time": row(["time"], stdout_has=[b"local:", b"universal:", b"iso 8601:", b"julian day:"]),
    "time_json": row(["time", "--json"], json=lambda t: check_time(t)),
    "time_zone_offset": row(["time"], env={"TZ": "IST-5:30"}, stdout_has=[b"+05:30\n"]),
    # Text conversion.
    "text_to_1252": row(["text", "convert", "--from", "utf-8", "--to", "ansi_1252"], stdin=CP1252_TEXT.encode(),
                        stdout=CP1252_TEXT.encode("cp1252"), stderr=""),
    "text_from_1252": row(["text", "convert", "--from", "ANSI_1252", "--to", "UTF-8", "-"],
                          stdin=CP1252_TEXT.encode("cp1252"), stdout=CP1252_TEXT.encode()),
    "text_escape": row(["text", "convert", "--from", "utf-8", "--to", "ansi_1252"], stdin="日本".encode(),
                       stdout="\\U+65E5\\U+672C"),
    "text_escape_back": row(["text", "convert", "--from", "ansi_1252", "--to", "utf-8"],
                            stdin=b"\\U+65E5\\U+672C \\U+D83D\\U+DE00", stdout="日本 😀".encode()),
    "text_four_byte_utf8": row(["text", "convert", "--from", "utf-8", "--to", "utf-8"], stdin="a😀b".encode(),
                               stdout="a😀b".encode(), stderr=""),
    "text_invalid_utf8_replaced": row(["text", "convert", "--from", "utf-8", "--to", "utf-8"],
                                      stdin=b"a\xc0\xafb\xed\xa0\x80c\xe2\x82", stdout="a\ufffd\ufffdb\ufffd\ufffd\ufffdc\ufffd".encode(),
                                      stderr="6 invalid UTF-8 sequence(s) replaced by U+FFFD, the first at byte 1"),
    "text_zero_bytes": row(["text", "convert", "--from", "ansi_1252", "--to", "utf-8"], stdin=b"a\0\xe9\0",
                           stdout="a\0é\0".encode()),
    "error_strict_invalid_utf8": row(["text", "convert", "--strict", "--from", "utf-8", "--to", "ansi_1252"],
                                     1, stdin=b"abc\xc0\xaf", stderr="invalid UTF-8 at byte 3"),
    "error_strict_escape_shaped": row(["text", "convert", "--strict", "--from", "utf-8", "--to", "ansi_1252"],
                                      1, stdin=b"ab \\u+00e9", stderr="escape-shaped text at byte 3"),
    "error_strict_unconvertible": row(["text", "convert", "--strict", "--from", "utf-8", "--to", "ansi_1252"],
                                      1, stdin="café 日本".encode(),
                                      stderr="the character U+65E5 at byte 6 has no code in ansi_1252"),
    "error_strict_unconvertible_beyond_bmp": row(["text", "convert", "--strict", "--from", "utf-8", "--to",
                                                  "ANSI_1251"], 1, stdin="a😀".encode(),
                                                 stderr="the character U+1F600 at byte 1 has no code in ansi_1251"),
    "error_strict_code_without_character": row(["text", "convert", "--strict", "--from", "ansi_949", "--to",
                                                "utf-8"], 1, stdin=b"ab\xc9\xa1",
                                               stderr="the code C9 A1 at byte 2 has no character in Unicode"),
    "text_strict_convertible": row(["text", "convert", "--strict", "--from", "utf-8", "--to", "ansi_932"],
                                   stdin="日本\n".encode(), stdout="日本\n".encode("cp932")),
    "text_output_file": row(["text", "convert", "--from", "utf-8", "--to", "ansi_1251", "in.txt", "-o", "out.txt"],
                            files={"in.txt": "Привет\n".encode()}, stdout="", stderr="",
                            left={"in.txt": None, "out.txt": "Привет\n".encode("cp1251")}),
    "error_output_file_kept": row(["text", "convert", "--strict", "--from", "utf-8", "--to", "ansi_1251", "in.txt",
                                   "--output", "out.txt"], 1, "", "has no code",
                                  files={"in.txt": "Привет 日本\n".encode(), "out.txt": b"old"},
                                  left={"in.txt": None, "out.txt": b"old"}),
    "error_output_directory_missing": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "-o",
                                           "missing/out.txt"], 1, "", "missing/out.txt: No such file or directory",
                                          stdin=b"x", left={}),
    "error_unknown_code_page": row(["text", "convert", "--from", "klingon", "--to", "utf-8"], 2, "",
                                   "unknown code page 'klingon'"),
    "text_codepages": row(["text", "codepages"], stdout_has=[b"29   ansi_1251        1251      yes\n"]),
    "text_codepages_json": row(["text", "codepages", "--json"], json=lambda pages: check_code_pages(pages)),
    "text_line_over_2gib": row(["text", "convert", "--from", "utf-8", "--to", "ansi_1251"],
                               stdin=lambda: long_line((1 << 31) + 16), stdout_size=(1 << 31) + 16 - 4,
                               stdout_tail=b"a" * 10 + "Жж".encode("cp1251") + b"\n"),
    "text_zero_stream": row(["text", "convert", "--from", "ansi_1251", "--to", "utf-8"],
                            stdin=lambda: (b"\0" * (1 << 20) for _ in range(64)), stdout_size=64 << 20,
                            stdout_tail=b"\0" * 64, stderr=""),
    "text_progress_on_terminal": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "big.txt", "-o", "o"],
                                     files={"big.txt": b"x" * (16 << 20)}, stderr_to="tty",
                                     stderr="16.0 MiB of 16.0 MiB", left={"big.txt": None, "o": None}),
    "text_progress_quiet": row(["text", "convert", "--quiet", "--from", "utf-8", "--to", "utf-8", "big.txt", "-o",
                                "o"], files={"big.txt": b"x" * (16 << 20)}, stderr_to="tty", stderr="",
                               left={"big.txt": None, "o": None}),
    "text_progress_not_on_pipe": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "big.txt", "-o", "o"],
                                     files={"big.txt": b"x" * (16 << 20)}, stderr="",
                                     left={"big.txt": None, "o": None}),
    # Every read and write checked.
    "error_missing_file": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "/nonexistent/file"], 1, "",
                              "qxroot: /nonexistent/file: No such file or directory"),
    "error_input_directory": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "."], 1, "",
                                 "qxroot: .: Is a directory"),
    "error_stdin_directory": row(["text", "convert", "--from", "utf-8", "--to", "utf-8"], 1, "",
                                 "qxroot: standard input: Is a directory", stdin="directory"),
    "error_input_io_error": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "/proc/self/mem"], 1, "",
                                "/proc/self/mem: Input/output error"),
    "error_input_unreadable": row(["text", "convert", "--from", "utf-8", "--to", "utf-8", "secret"], 1, "",
                                  "secret: Permission denied", files={"secret": (b"x", 0o000)}, user="nobody"),
    "error_stdout_closed": row(["color", "aci", "1"], 1, stderr="qxroot: standard output: Bad file descriptor",
                               stdout_to="closed"),
    "error_stdout_broken_pipe": row(["text", "codepages"], 1, stderr="qxroot: standard output: Broken pipe",
                                    stdout_to="broken"),
    "stdout_broken_pipe_quiet": row(["text", "codepages"], -signal.SIGPIPE, stderr="", stdout_to="broken-default"),
    "error_run_stdin_directory": row(["run", "qxhello", "HALLO"], 1, "", "standard input: Is a directory",
                                     stdin="directory"),
    # Modules and commands.
    # The module writes its greeting with C's stdio, between the tool's own lines.
    "demo": row(["demo"], stdout_has=[b"qxhello: loaded", b"an object of class QxHelloGreeter",
                                      b"Whom shall I greet <World>: QX_Root\nHello, QX_Root! (from",
                                      b"unloaded: yes; the class is gone, the command gone"]),
    "modules_load_sample": row(["modules", "load", "qxhello"], stdout_has=[b"qxhello: unloaded"]),
    "modules_load_json": row(["modules", "load", "qxhello", "--json"],
                             json={"loaded": ["qxhello"],
                                   "events": [{"module": "qxhello", "event": "will be loaded"},
                                              {"module": "qxhello", "event": "loaded"},
                                              {"module": "qxhello", "event": "will be unloaded"},
                                              {"module": "qxhello", "event": "unloaded"}]}),
    "run_command": row(["run", "qxhello", "HALLO"], stdin=b"Alice\n",
                       stdout="Hello, Alice! (from the qxhello module's HELLO command)\n",
                       stderr="Whom shall I greet <World>: "),
    "error_run_cancelled": row(["run", "qxhello", "HELLO"], 1, "", "(no input left: cancelled)"),
    "error_run_unknown_command": row(["run", "qxhello", "NOPE"], 1, "", "No loaded module has a command NOPE"),
    "error_module_missing": row(["modules", "load", "/nonexistent/missing.kvm"], 1, "", "qxroot:"),
}

# Output to a full disk fails every subcommand that writes, help included.
for name, args in {"units": ["units", "format", "1"], "number": ["number", "parse", "1"],
                   "color": ["color", "aci", "1"], "text": ["text", "convert", "--from", "utf-8", "--to", "utf-8"],
                   "codepages": ["text", "codepages"], "time": ["time"], "modules": ["modules", "load", "qxhello"],
                   "demo": ["demo"], "run": ["run", "qxhello", "HALLO"], "help": ["--help"],
                   "version": ["--version"]}.items():
    CASES[f"error_full_disk_{name}"] = row(args, 1, stdin=b"text\n", stdout_to="full",
                                           stderr="qxroot: standard output: No space left on device")
# Characters and escapes that straddle the end of a 256 KiB piece of a file come out whole.
PIECE = 1 << 18
for shift in (1, 2, 3):
    CASES[f"text_piece_end_utf8_{shift}"] = row(
        ["text", "convert", "--from", "utf-8", "--to", "utf-8", "in"], files={"in": b"a" * (PIECE - shift) +
                                                                              "😀日Ж".encode()},
        stdout=b"a" * (PIECE - shift) + "😀日Ж".encode(), stderr="")
    CASES[f"text_piece_end_to_1251_{shift}"] = row(
        ["text", "convert", "--from", "utf-8", "--to", "ansi_1251", "in"],
        files={"in": b"a" * (PIECE - shift) + "Ж日".encode()}, stdout=b"a" * (PIECE - shift) + b"\xc6\\U+65E5")
    CASES[f"text_piece_end_escape_{shift}"] = row(
        ["text", "convert", "--from", "ansi_1251", "--to", "utf-8", "in"],
        files={"in": b"a" * (PIECE - shift) + b"\\U+65E5\\M+18140"}, stdout=b"a" * (PIECE - shift) + "日\u3000".encode())
    CASES[f"text_piece_end_double_byte_{shift}"] = row(
        ["text", "convert", "--from", "ansi_932", "--to", "utf-8", "in"],
        files={"in": b"a" * (PIECE - shift) + "日本".encode("cp932")}, stdout=b"a" * (PIECE - shift) + "日本".encode())
for page in CODE_PAGES:
    CASES[f"text_code_page_{page}"] = row(["text", "convert", "--from", "utf-8", "--to", page], stdin=b"abc\n",
                                          stdout=b"abc\n")


def long_line(size):
    """One line of size bytes: a two-letter word, a run of ASCII, a two-letter word, a line feed."""
    yield "Жж".encode()
    left = size - 9
    piece = b"a" * (1 << 20)
    while left > len(piece):
        yield piece
        left -= len(piece)
    yield b"a" * left
    yield "Жж".encode() + b"\n"


def check_time(value):
    for key, kind in (("local", str), ("universal", str), ("iso8601", str), ("julian_day", int),
                      ("julian_date", float)):
        assert isinstance(value.get(key), kind), f"{key}: {value.get(key)!r}"
    iso = value["iso8601"]
    assert len(iso) == 25 and iso[10] == "T" and iso[19] in "+-" and iso[22] == ":", iso


def check_code_pages(pages):
    assert [page["id"] for page in pages] == list(range(len(CODE_PAGES))), pages
    assert [page["name"] for page in pages] == CODE_PAGES
    assert {"id": 29, "name": "ansi_1251", "platform": 1251, "converts": True} in pages


def matches(expected, actual):
    if isinstance(expected, type):
        return isinstance(actual, expected)
    if isinstance(expected, dict):
        return isinstance(actual, dict) and all(k in actual and matches(v, actual[k]) for k, v in expected.items())
    if isinstance(expected, list):
        return isinstance(actual, list) and len(expected) == len(actual) and all(map(matches, expected, actual))
    return expected == actual


class Collected:
    """A stream read to its end: all of it when small, otherwise its size and its last bytes."""
    LIMIT = 1 << 24

    def __init__(self, stream):
        self.data, self.size, self.tail = bytearray(), 0, b""
        self.thread = threading.Thread(target=self.read, args=(stream,))
        self.thread.start()

    def read(self, stream):
        while True:
            piece = os.read(stream, 1 << 20) if isinstance(stream, int) else stream.read1(1 << 20)
            if not piece:
                break
            self.size += len(piece)
            self.tail = (self.tail + piece)[-64:]
            if len(self.data) < self.LIMIT:
                self.data += piece

    def text(self):
        self.thread.join()
        return bytes(self.data)


def feed(stream, stdin):
    try:
        for piece in (stdin() if callable(stdin) else [stdin]):
            stream.write(piece)
        stream.close()
    except BrokenPipeError:
        pass


EMULATOR = []  # the command that runs a program of a cross build (Wine for Windows), if any


def drop_to_nobody():
    os.setgid(65534)
    os.setuid(65534)


def run_row(qxroot, case, directory):
    """Runs the case in directory; returns the status, standard output and standard error."""
    stdout_to = case.get("stdout_to", "pipe")
    stdin = case.get("stdin", b"")
    closers, stdout = [], subprocess.PIPE
    if stdout_to == "full":
        stdout = open("/dev/full", "wb")
        closers.append(stdout)
    elif stdout_to.startswith("broken"):
        reader, stdout = os.pipe()
        os.close(reader)
        closers.append(stdout)
    stdin_file = subprocess.PIPE
    if stdin == "directory":
        stdin_file = os.open(directory, os.O_RDONLY)
        closers.append(stdin_file)
    stderr, tty = subprocess.PIPE, None
    if case.get("stderr_to") == "tty":
        tty, stderr = pty.openpty()
        closers.append(stderr)

    def prepare():
        if stdout_to == "closed":
            os.close(1)
        if stdout_to == "broken":
            signal.signal(signal.SIGPIPE, signal.SIG_IGN)
        if case.get("user") == "nobody" and os.getuid() == 0:
            drop_to_nobody()

    process = subprocess.Popen(EMULATOR + [qxroot] + case["args"], stdin=stdin_file, stdout=stdout, stderr=stderr,
                               cwd=directory, preexec_fn=prepare, env={**os.environ, **case.get("env", {})})
    for closer in closers:
        closer.close() if hasattr(closer, "close") else os.close(closer)
    out = Collected(process.stdout) if process.stdout else None
    err = Collected(tty if tty is not None else process.stderr)
    if process.stdin:
        feed(process.stdin, stdin)
    status = process.wait(timeout=600)
    if tty is not None:
        err.thread.join(timeout=5)
        os.close(tty)
    return status, out, err


def check(case, status, out, err, directory):
    failures = []
    if status != case["status"]:
        failures.append(f"status {status}, expected {case['status']}")
    stdout = out.text() if out else b""
    expected = case["stdout"]
    if expected is not None:
        expected = expected.encode() if isinstance(expected, str) else expected
        if stdout != expected:
            failures.append(f"stdout {stdout[:400]!r}, expected {expected[:400]!r}")
    for text in case.get("stdout_has", []):
        if text not in stdout:
            failures.append(f"stdout lacks {text!r}: {stdout[:400]!r}")
    if "stdout_size" in case and (out.size, out.tail[-len(case["stdout_tail"]):]) != (case["stdout_size"],
                                                                                    case["stdout_tail"]):
        failures.append(f"stdout of {out.size} bytes ending {out.tail!r}")
    if "json" in case:
        try:
            parsed = json.loads(stdout)
            if callable(case["json"]):
                case["json"](parsed)
            elif not matches(case["json"], parsed):
                failures.append(f"JSON {parsed!r} does not match {case['json']!r}")
        except (ValueError, AssertionError) as e:
            failures.append(f"JSON {stdout[:400]!r}: {e}")
    stderr = err.text().decode("utf-8", "replace").replace("\r\n", "\n")
    if case["stderr"] == "" and stderr != "":
        failures.append(f"stderr {stderr!r}, expected nothing")
    elif case["stderr"] and case["stderr"] not in stderr:
        failures.append(f"stderr {stderr!r} lacks {case['stderr']!r}")
    left = case.get("left", {name: None for name in case.get("files", {})})
    found = sorted(os.listdir(directory))
    if found != sorted(left):
        failures.append(f"files left {found}, expected {sorted(left)}")
    for name, content in left.items():
        path = os.path.join(directory, name)
        if content is not None and os.path.exists(path) and open(path, "rb").read() != content:
            failures.append(f"{name} holds {open(path, 'rb').read()[:200]!r}, expected {content[:200]!r}")
    return failures


def run_case(qxroot, name):
    if name == "docs_cover_every_command":
        return docs_cover_every_command(qxroot)
    case = CASES[name]
    with tempfile.TemporaryDirectory() as directory:
        os.chmod(directory, 0o777)
        for file_name, content in case.get("files", {}).items():
            content, mode = content if isinstance(content, tuple) else (content, 0o644)
            with open(os.path.join(directory, file_name), "wb") as f:
                f.write(content)
            os.chmod(os.path.join(directory, file_name), mode)
        status, out, err = run_row(qxroot, case, directory)
        return check(case, status, out, err, directory)


def commands_of(qxroot, path=()):
    """Every subcommand path, from the tool's own help."""
    help_text = subprocess.run([*EMULATOR, qxroot, *path, "--help"], capture_output=True, text=True, check=True).stdout
    names = []
    if "Subcommands:" in help_text:
        for line in help_text.split("Subcommands:")[1].splitlines()[1:]:
            if line.startswith("  ") and line.split():
                names.append(line.split()[0])
    paths = []
    for name in names:
        paths.append(path + (name,))
        paths += commands_of(qxroot, path + (name,))
    return paths


def docs_cover_every_command(qxroot):
    """The installed completion script and man page name every subcommand, and the script completes."""
    prefix = os.path.dirname(os.path.dirname(qxroot))
    completion = open(os.path.join(prefix, "share/bash-completion/completions/qxroot")).read()
    manual = open(os.path.join(prefix, "share/man/man1/qxroot.1")).read()
    failures = []
    paths = commands_of(qxroot)
    if ("text", "convert") not in paths:
        failures.append(f"the help lists {paths}, without text convert")
    for path in paths:
        parent = " ".join(("qxroot",) + path[:-1])
        if f'"{parent}|{path[-1]}")' not in completion:
            failures.append(f"the completion script lacks {' '.join(path)}")
        if " ".join(("qxroot",) + path) not in manual.replace("\\-", "-"):
            failures.append(f"the man page lacks {' '.join(path)}")
    probe = (f"source {os.path.join(prefix, 'share/bash-completion/completions/qxroot')}; "
             "COMP_WORDS=(qxroot text convert --to ansi_125); COMP_CWORD=4; _qxroot; echo ${COMPREPLY[@]}")
    reply = subprocess.run(["bash", "-c", probe], capture_output=True, text=True).stdout.split()
    if "ansi_1251" not in reply or "ascii" in reply:
        failures.append(f"completing --to ansi_125 gave {reply}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--qxroot")
    parser.add_argument("--emulator", default="", help="a ';'-separated command to run qxroot through")
    options = parser.parse_args()
    EMULATOR.extend(part for part in options.emulator.split(";") if part)
    if options.list:
        print(";".join(list(CASES) + ["docs_cover_every_command"]))
        return 0
    failures = run_case(options.qxroot, options.case)
    for failure in failures:
        print(f"{options.case}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
