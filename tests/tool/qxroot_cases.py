#!/usr/bin/env python3
"""End-to-end cases of the installed qxroot: arguments, standard input, expected output and status.

Run with --list to print the case names, or with --case NAME --qxroot PATH to run one case."""
import argparse
import os
import subprocess
import sys
import tempfile

# name: (arguments, standard input bytes, expected status, expected standard output or None, text that
# standard error must contain or None)
CASES = {
    "units_format_architectural": (["units", "format", "15.5", "--style", "architectural", "--precision", "1"],
                                   b"", 0, "1'-3 1/2\"\n", None),
    "units_format_input_form": (["units", "format", "15.5", "--style", "architectural", "--precision", "1",
                                 "--input-form"], b"", 0, "1'3-1/2\"\n", None),
    "units_format_area": (["units", "format", "288", "--kind", "area", "--style", "architectural",
                           "--precision", "2"], b"", 0, "288.00 sq. in. (2.00 sq. ft.)\n", None),
    "units_format_surveyor": (["units", "format", "0.7853981633974483", "--kind", "angle", "--style",
                               "surveyor", "--precision", "0"], b"", 0, "N 45d E\n", None),
    "units_format_decimal_separator": (["units", "format", "0.5", "--decimal-separator", ","], b"", 0,
                                       "0,5000\n", None),
    "units_parse_feet_inches": (["units", "parse", "1'-6 1/2\""], b"", 0, "18.5\n", None),
    "units_parse_bearing_degrees": (["units", "parse", "N45dE", "--kind", "angle", "--degrees"], b"", 0,
                                    "45\n", None),
    "number_parse": (["number", "parse", "0.1"], b"", 0, "0.10000000000000001\n", None),
    "number_parse_rest": (["number", "parse", "2.5e1x"], b"", 0, "25\nunread: x\n", None),
    "number_format_e": (["number", "format", "12345.678", "--format", "E", "--precision", "3"], b"", 0,
                        "1.235E+004\n", None),
    "color_aci": (["color", "aci", "1"], b"", 0, "FF0000 (255, 0, 0)\n", None),
    "color_nearest": (["color", "nearest", "FE0101"], b"", 0, "1: FF0000 (255, 0, 0)\n", None),
    "text_to_1252": (["text", "convert", "--from", "utf-8", "--to", "ansi_1252"], "café\n".encode(), 0,
                     None, None),
    "text_escape": (["text", "convert", "--from", "utf-8", "--to", "ansi_1252"], "日本".encode(), 0,
                    "\\U+65E5\\U+672C", None),
    "text_codepages": (["text", "codepages"], b"", 0, None, None),
    # Errors: the library's description and status 1; usage errors status 2 with a hint.
    "error_units_parse": (["units", "parse", "1'13"], b"", 1, "", "qxroot:"),
    "error_bad_number": (["units", "format", "abc"], b"", 2, "", "not a number"),
    "error_bad_style": (["units", "format", "1", "--style", "gothic"], b"", 2, "", "unknown style"),
    "error_no_subcommand": ([], b"", 2, "", "--help"),
    "error_unknown_subcommand": (["bogus"], b"", 2, "", "--help"),
    "error_unknown_code_page": (["text", "convert", "--from", "klingon", "--to", "utf-8"], b"", 2, "",
                                "unknown code page"),
    "error_missing_file": (["text", "convert", "--from", "utf-8", "--to", "utf-8", "/nonexistent/file"], b"",
                           2, "", "cannot open"),
    "error_bad_colour": (["color", "nearest", "XYZ"], b"", 2, "", "hexadecimal"),
    "error_index_out_of_range": (["color", "aci", "300"], b"", 2, "", None),
    "help_units": (["units", "format", "--help"], b"", 0, None, None),
    "demo": (["demo"], b"", 0, None, None),
    "modules_load_sample": (["modules", "load", "qxhello"], b"", 0, None, None),
    "run_command": (["run", "qxhello", "HALLO"], b"Alice\n", 0, None, None),
    "error_run_cancelled": (["run", "qxhello", "HELLO"], b"", 1, None, "Input cancelled"),
    "error_run_unknown_command": (["run", "qxhello", "NOPE"], b"", 1, "", "No loaded module has a command NOPE"),
    "error_module_missing": (["modules", "load", "/nonexistent/missing.kvm"], b"", 1, "", "qxroot:"),
}


def run(qxroot, args, stdin):
    return subprocess.run([qxroot] + args, input=stdin, capture_output=True, timeout=60)


def run_case(qxroot, name):
    if name == "text_round_trip_1252":
        return round_trip(qxroot)
    args, stdin, status, stdout, stderr = CASES[name]
    result = run(qxroot, args, stdin)
    failures = []
    if result.returncode != status:
        failures.append(f"status {result.returncode}, expected {status}")
    if stdout is not None and result.stdout.decode("utf-8", "replace") != stdout:
        failures.append(f"stdout {result.stdout!r}, expected {stdout!r}")
    if stderr is not None and stderr not in result.stderr.decode("utf-8", "replace"):
        failures.append(f"stderr {result.stderr!r} lacks {stderr!r}")
    if name == "text_to_1252" and result.stdout != "café\n".encode("cp1252"):
        failures.append(f"bytes {result.stdout!r}")
    if name == "text_codepages" and b"ansi_1252" not in result.stdout:
        failures.append("ansi_1252 not listed")
    if name == "demo":
        for step in (b"qxhello: loaded", b"an object of class QxHelloGreeter", b"Hello, QX_Root!",
                     b"unloaded: yes; the class is gone, the command gone"):
            if step not in result.stdout:
                failures.append(f"demo output lacks {step!r}")
    if name == "run_command" and b"Hello, Alice!" not in result.stdout:
        failures.append("the command did not greet Alice")
    if name == "modules_load_sample" and b"qxhello: unloaded" not in result.stdout:
        failures.append("the sample module was not unloaded again")
    if name == "help_units" and b"--precision" not in result.stdout:
        failures.append("help lacks --precision")
    return failures


def round_trip(qxroot):
    """A file through ansi_1252 and back comes back byte for byte."""
    text = "Zeichnung: Maße 12½ × 3¼ €, naïve café\nzweite Zeile\n".encode("utf-8")
    with tempfile.TemporaryDirectory() as directory:
        source = os.path.join(directory, "source.txt")
        with open(source, "wb") as f:
            f.write(text)
        narrow = run(qxroot, ["text", "convert", "--from", "utf-8", "--to", "ansi_1252", source], b"")
        if narrow.returncode != 0:
            return [f"to ansi_1252 failed: {narrow.stderr!r}"]
        if narrow.stdout != text.decode("utf-8").encode("cp1252"):
            return [f"ansi_1252 bytes {narrow.stdout!r}"]
        back = run(qxroot, ["text", "convert", "--from", "ansi_1252", "--to", "utf-8"], narrow.stdout)
        if back.stdout != text:
            return [f"round trip gave {back.stdout!r}"]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--case")
    parser.add_argument("--qxroot")
    options = parser.parse_args()
    if options.list:
        print(";".join(list(CASES) + ["text_round_trip_1252"]))
        return 0
    failures = run_case(options.qxroot, options.case)
    for failure in failures:
        print(f"{options.case}: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
