#!/usr/bin/env python3
"""Runs the built zentra-view as an operator would: options, exit status,
messages, and the graph fixture through each kind of output.

Usage: program_test.py ZENTRA_VIEW TESTDATA_DIR PROJECT_VERSION
"""
import os
import pty
import shlex
import subprocess
import sys
import tempfile

# A cross build's viewer starts through these words (see cmake/test_launch.cmake).
RUNNER = shlex.split(os.environ.get("ZENTRA_RUNNER", ""))

failures = []


def check(what, condition):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(viewer, *args, cwd=None, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL):
    return subprocess.run([*RUNNER, viewer, *args], cwd=cwd, stdout=stdout, stdin=stdin,
                          stderr=subprocess.PIPE, timeout=30)


def check_refusals(viewer, scratch, system):
    cases = [
        ([], "zentra-view: no file named\n"),
        (["a", "b"], "zentra-view: one file at a time\n"),
        (["--bogus", "a"], "zentra-view: unknown option '--bogus'\n"),
        ([os.path.join(scratch, "missing.asc")],
         f"zentra-view: cannot read {scratch}/missing.asc: No such file or directory\n"),
        ([scratch], f"zentra-view: cannot read {scratch}: Is a directory\n"),
        (["-"], "zentra-view: cannot read standard input: Is a directory\n"),
    ]
    directory = os.open(scratch, os.O_RDONLY)  # what "-" reads here
    for args, first_line in cases:
        result = run(viewer, *args, stdin=directory)
        err = result.stderr.decode()
        check(f"{args}: exit status 1, not {result.returncode}", result.returncode == 1)
        if system == "windows" and ": cannot read " in first_line:
            # The system's reason is in its own words there.
            first_line = first_line.rsplit(": ", 1)[0] + ": "
        check(f"{args}: message {err!r}", err.startswith(first_line))
        check(f"{args}: nothing on standard output", result.stdout == b"")
    os.close(directory)


def check_outputs(viewer, testdata, version):
    def fixture(name):
        with open(os.path.join(testdata, name), "rb") as f:
            return f.read()

    graph = "graph_two_calls.asc"
    expected = {
        (): fixture("graph_two_calls.txt"),  # a pipe gets no colours
        ("--color",): fixture("graph_two_calls.ansi"),
        ("--color=never",): fixture("graph_two_calls.txt"),
        ("--html",): fixture("graph_two_calls.html"),
    }
    for options, output in expected.items():
        result = run(viewer, *options, graph, cwd=testdata)
        check(f"{options}: exit status 0", result.returncode == 0)
        check(f"{options}: output matches the fixture", result.stdout == output)
        # The same bytes through a pipe; only the page's title can tell.
        with open(os.path.join(testdata, graph), "rb") as piped:
            result = run(viewer, *options, "-", stdin=piped)
        if "--html" in options:
            output = output.replace(b"<title>graph_two_calls.asc</title>",
                                    b"<title>standard input</title>")
        check(f"{options} -: exit status 0", result.returncode == 0)
        check(f"{options} -: output matches the fixture", result.stdout == output)

    help_run = run(viewer, "--help")
    check("--help: exit 0 and usage", help_run.returncode == 0
          and help_run.stdout.startswith(b"Usage: zentra-view"))
    version_run = run(viewer, "--version")
    check(f"--version: exit 0 and {version_run.stdout!r}", version_run.returncode == 0
          and version_run.stdout == f"zentra-view {version}\n".encode()
          and version_run.stderr == b"")

    with open("/dev/full", "wb") as full:
        result = run(viewer, graph, cwd=testdata, stdout=full)
    check("a full disk: exit status 1", result.returncode == 1)
    check("a full disk: says so", b"cannot write the output" in result.stderr)


def check_terminal_gets_colours(viewer, testdata):
    controller, terminal = pty.openpty()
    process = subprocess.Popen([*RUNNER, viewer, "graph_two_calls.asc"], cwd=testdata,
                               stdout=terminal, stderr=subprocess.PIPE)
    os.close(terminal)
    shown = b""
    while True:
        try:
            chunk = os.read(controller, 65536)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(controller)
    check("a terminal: exit status 0", process.wait(timeout=30) == 0)
    # The terminal turns LF into CR LF; the bytes are otherwise the fixture's.
    with open(os.path.join(testdata, "graph_two_calls.ansi"), "rb") as f:
        ansi = f.read()
    check("a terminal: coloured by default", shown.replace(b"\r\n", b"\n") == ansi)


def main():
    viewer, testdata, version = sys.argv[1], sys.argv[2], sys.argv[3]
    system = sys.argv[4] if len(sys.argv) > 4 else "posix"
    with tempfile.TemporaryDirectory() as scratch:
        check_refusals(viewer, scratch, system)
    check_outputs(viewer, testdata, version)
    # Wine's console draws the screen its own way, so what reaches the
    # terminal is not the viewer's bytes.
    if system != "windows":
        check_terminal_gets_colours(viewer, testdata)
    print("zentra-view program checks:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
