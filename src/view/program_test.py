#!/usr/bin/env python3
"""Runs the built zentra-view as an operator would: options, exit status,
messages, and the display-file fixture through each kind of output.

Usage: program_test.py ZENTRA_VIEW TESTDATA_DIR PROJECT_VERSION [SYSTEM [png|no-png [KNOWN_WEEK]]]
"""
import errno
import os
import pty
import random
import re
import shlex
import stat
import subprocess
import sys
import tempfile
import threading

# What a run may leave behind is bounded as in every test of the programs.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir,
                                "tests", "check"))
import bounded_run  # noqa: E402

# A cross build's viewer starts through these words (see cmake/test_launch.cmake).
RUNNER = shlex.split(os.environ.get("ZENTRA_RUNNER", ""))

failures = []


def check(what, condition):
    if not condition:
        failures.append(what)
        print("FAILED:", what)


def run(viewer, *args, cwd=None, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL):
    return bounded_run.run([*RUNNER, viewer, *args], cwd=cwd, stdout=stdout, stdin=stdin,
                           stderr=subprocess.PIPE, timeout=30)


def line_end(system):
    """What ends a line on standard error."""
    return "\r\n" if system == "windows" else "\n"


def check_refusals(viewer, scratch, system):
    end = line_end(system)
    cases = [
        ([], f"zentra-view: no file named{end}Try 'zentra-view --help'"),
        (["a", "b"], f"zentra-view: one file at a time{end}"),
        (["--bogus", "a"], f"zentra-view: unknown option '--bogus'{end}"),
        ([os.path.join(scratch, "missing.asc")],
         f"zentra-view: cannot read {scratch}/missing.asc: No such file or directory{end}"),
        ([scratch], f"zentra-view: cannot read {scratch}: Is a directory{end}"),
        (["-"], f"zentra-view: cannot read standard input: Is a directory{end}"),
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

    graph = "board_screen.asc"
    expected = {
        (): fixture("board_screen.txt"),  # a pipe gets no colours
        ("--color",): fixture("board_screen.ansi"),
        ("--color=never",): fixture("board_screen.txt"),
        ("--html",): fixture("board_screen.html"),
    }
    for options, output in expected.items():
        result = run(viewer, *options, graph, cwd=testdata)
        check(f"{options}: exit status 0", result.returncode == 0)
        check(f"{options}: output matches the fixture", result.stdout == output)
        # The same bytes through a pipe; only the page's title can tell.
        with open(os.path.join(testdata, graph), "rb") as piped:
            result = run(viewer, *options, "-", stdin=piped)
        if "--html" in options:
            output = output.replace(b"<title>board_screen.asc</title>",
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


def check_code_page(viewer, scratch):
    """Every glyph from the blank up, against code page 437 as Python reads
    it: a wrong entry in the program's table shows here."""
    glyphs = bytes(range(0x20, 0x7F)) + bytes(range(0x80, 0x100))
    rows = [b"|" + glyphs[at:at + 32] + b"|" for at in range(0, len(glyphs), 32)]
    name = os.path.join(scratch, "glyphs.asc")
    with open(name, "wb") as f:
        f.write(b"\r\n".join(rows) + b"\r\n")
    result = run(viewer, "--color=never", name)
    check("every glyph: exit status 0", result.returncode == 0)
    shown = result.stdout.decode("utf-8", "replace").splitlines()
    check(f"every glyph: as code page 437 shows it: {shown!r}",
          shown == [row.decode("cp437") for row in rows])


def check_name_in_any_script(viewer, testdata, scratch, png):
    """A file named in letters that no single code page holds is found, the
    page's title spells its name as given, and outputs of such names are
    written under them."""
    name = "graph \u0433\u0440\u0430\u0444 \u263a \u00e9.asc"
    with open(os.path.join(testdata, "board_screen.asc"), "rb") as f:
        graph = f.read()
    with open(os.path.join(scratch, name), "wb") as f:
        f.write(graph)
    with open(os.path.join(testdata, "board_screen.html"), "rb") as f:
        page = f.read().replace(b"<title>board_screen.asc</title>",
                                b"<title>" + name.encode() + b"</title>")
    result = run(viewer, "--html", name, cwd=scratch)
    check(f"{name}: exit status 0, not {result.returncode}: {result.stderr!r}",
          result.returncode == 0)
    check(f"{name}: the page with the name as its title", result.stdout == page)

    with open(os.path.join(testdata, "board_screen.ans"), "rb") as f:
        art = f.read()
    outputs = [(["--ans", "-o"], "\u0433\u0440\u0430\u0444 \u00c7 \u263a.ans", lambda b: b == art)]
    if png:
        outputs.append((["--png"], "\u0433\u0440\u0430\u0444 \u00c7.png",
                        lambda b: b.startswith(b"\x89PNG\r\n\x1a\n")))
    for option, output, expected in outputs:
        result = run(viewer, *option, output, name, cwd=scratch)
        written = os.path.join(scratch, output)
        check(f"{option} {output}: exit status 0, not {result.returncode}: {result.stderr!r}",
              result.returncode == 0)
        check(f"{option} {output}: written under that name",
              os.path.exists(written) and expected(open(written, "rb").read()))


def check_replacement_rules(viewer, graph, art, scratch):
    """A written file keeps the older one's permissions; a link in its place
    is followed, as the graph's is, and stays; a device is written in place."""
    scratch = os.path.join(scratch, "replaced")
    os.mkdir(scratch)
    kept = os.path.join(scratch, "kept.ans")
    with open(kept, "wb") as f:
        f.write(b"older")
    os.chmod(kept, 0o640)
    victim = os.path.join(scratch, "victim")
    with open(victim, "wb") as f:
        f.write(b"victim")
    link = os.path.join(scratch, "link.ans")
    os.symlink(victim, link)
    for target in (kept, link):
        result = run(viewer, "--ans", "-o", target, graph)
        with open(target, "rb") as f:
            check(f"-o {target}: written", result.returncode == 0 and f.read() == art)
    check("-o: the older file's permissions kept", os.stat(kept).st_mode & 0o777 == 0o640)
    with open(victim, "rb") as f:
        check("-o to a link: the link kept, what it leads to replaced",
              os.path.islink(link) and f.read() == art)
    result = run(viewer, "--ans", "-o", "/dev/null", graph)
    check("-o /dev/null: written in place", result.returncode == 0 and os.path.exists("/dev/null"))
    result = run(viewer, "--ans", "-o", "/dev/full", graph)
    check(f"-o /dev/full: exit 1 and {result.stderr!r}", result.returncode == 1
          and result.stderr == b"zentra-view: cannot write /dev/full: No space left on device\n")
    check("no scratch file left", sorted(os.listdir(scratch)) == ["kept.ans", "link.ans", "victim"])
    # A disk is never overwritten. The node names a loop device that is
    # never set up, so a viewer that tried would write nothing.
    disk = os.path.join(scratch, "disk")
    try:
        os.mknod(disk, stat.S_IFBLK | 0o600, os.makedev(7, 250))
    except (PermissionError, AttributeError):
        return
    result = run(viewer, "--ans", "-o", disk, graph)
    check(f"-o a disk device: exit 1 and {result.stderr!r}", result.returncode == 1
          and result.stderr == f"zentra-view: cannot write {disk}: a disk device is not written\n".encode())


def check_pictures(viewer, testdata, scratch, system, png):
    """ANSI art and PNG pictures: written whole or not at all."""
    with open(os.path.join(testdata, "board_screen.ans"), "rb") as f:
        art = f.read()
    graph = os.path.join(testdata, "board_screen.asc")
    result = run(viewer, "--ans", graph)
    check("--ans: the fixture on standard output", result.returncode == 0 and result.stdout == art)
    target = os.path.join(scratch, "graph.ans")
    with open(target, "wb") as f:
        f.write(b"older")
    result = run(viewer, "--ans", "-o", target, graph)
    with open(target, "rb") as f:
        check("--ans -o: the fixture replaces the older file",
              result.returncode == 0 and result.stdout == b"" and f.read() == art)

    result = run(viewer, "--ans", "-o", "-", graph)
    check("-o -: standard output", result.returncode == 0 and result.stdout == art)
    page = os.path.join(scratch, "graph.html")
    result = run(viewer, "--html", "-o", page, "board_screen.asc", cwd=testdata)
    with open(page, "rb") as f, open(os.path.join(testdata, "board_screen.html"), "rb") as g:
        check("--html -o: the page in the file", result.returncode == 0 and f.read() == g.read())
    if system != "windows":
        check_replacement_rules(viewer, graph, art, scratch)

    help_text = run(viewer, "--help").stdout
    check(f"--help names --png exactly when it is built ({png})",
          (b"--png" in help_text) == png and (b"--scale" in help_text) == png)
    if not png:
        result = run(viewer, "--png", os.path.join(scratch, "g.png"), graph)
        err = result.stderr.decode()
        # What the build has instead, and no tool that it does not bring.
        check(f"--png where it is not built: exit 1 and {err!r}", result.returncode == 1
              and "--html" in err and "--ans" in err and "ansilove" not in err
              and not os.path.exists(os.path.join(scratch, "g.png")))
    # Every Windows command takes /? for its help; elsewhere it is a name.
    result = run(viewer, "/?")
    if system == "windows":
        check(f"/?: exit 0 and the help, not {result.stderr!r}", result.returncode == 0
              and result.stdout == help_text)
    else:
        check(f"/?: a file that is not there, not {result.stdout[:40]!r}", result.returncode == 1
              and b"cannot read /?" in result.stderr)

    inputs = os.path.join(scratch, "inputs")
    os.mkdir(inputs)
    empty = os.path.join(inputs, "empty.asc")
    open(empty, "wb").close()
    noise = os.path.join(inputs, "noise.asc")
    with open(noise, "wb") as f:
        f.write(random.Random(18).randbytes(1 << 20))
    folder = os.path.join(inputs, "folder")
    os.mkdir(folder)
    end = line_end(system)
    bad_inputs = [
        (empty, f"zentra-view: cannot draw {empty}: it shows nothing{end}"),
        (noise, f"zentra-view: cannot draw {noise}: line 1 is more than 80 columns wide; "
                f"a picture is 80{end}"),
        (folder, f"zentra-view: cannot read {folder}: "),
    ]
    outputs = os.path.join(scratch, "out")
    os.mkdir(outputs)
    with open(os.path.join(outputs, "kept.png"), "wb") as f:
        f.write(b"older")
    kinds = [["--ans", "-o"]] + ([["--png"]] if png else [])
    for kind in kinds:
        for source, message in bad_inputs:
            for name in ("new.out", "kept.png"):
                result = run(viewer, *kind, os.path.join(outputs, name), source)
                err = result.stderr.decode()
                what = f"{kind} {os.path.basename(source)} to {name}"
                check(f"{what}: exit 1, not {result.returncode}", result.returncode == 1)
                check(f"{what}: message {err!r}", err.startswith(message))
                check(f"{what}: no picture, the older file as it was",
                      sorted(os.listdir(outputs)) == ["kept.png"]
                      and open(os.path.join(outputs, "kept.png"), "rb").read() == b"older")
        a_file = os.path.join(outputs, "kept.png")
        for target in (os.path.join(scratch, "missing", "x"), outputs,
                       os.path.join(a_file, "x")):
            result = run(viewer, *kind, target, graph)
            err = result.stderr.decode()
            what = f"{kind} to {target}"
            check(f"{what}: exit 1, not {result.returncode}", result.returncode == 1)
            check(f"{what}: message {err!r}", err.startswith(f"zentra-view: cannot write {target}: "))
            check(f"{what}: nothing left behind", sorted(os.listdir(outputs)) == ["kept.png"]
                  and not os.path.exists(os.path.join(scratch, "missing")))
    if png:
        picture = os.path.join(outputs, "graph.png")
        result = run(viewer, "--png", picture, "--scale", "2", graph)
        with open(picture, "rb") as f:
            check("--png: a PNG file and nothing on standard output", result.returncode == 0
                  and result.stdout == b"" and f.read(8) == b"\x89PNG\r\n\x1a\n")
        result = run(viewer, "--png", "-", "--scale", "2", graph)
        with open(picture, "rb") as f:
            check("--png -: the same picture on standard output",
                  result.returncode == 0 and result.stdout == f.read())


def png_line_limits(testdata):
    """The most lines of a PNG picture at each scale, from the one place
    that holds them."""
    with open(os.path.join(testdata, os.pardir, "png_picture.h")) as f:
        at_scale_1 = int(re.search(r"kMaxPngLinesAtScale1 = (\d+);", f.read()).group(1))
    return {scale: at_scale_1 // (scale * scale) for scale in range(1, 9)}


def check_limits_in_manual(testdata, png):
    with open(os.path.join(testdata, os.pardir, os.pardir, os.pardir, "man",
                           "zentra-view.1")) as f:
        manual = f.read()
    for scale, lines in png_line_limits(testdata).items():
        check(f"the manual states {lines} lines at --scale {scale}",
              re.search(rf"^{scale} *\t *{lines}$", manual, re.M) is not None)


def check_refused_as_soon_as_seen(viewer, testdata, png):
    """A display too wide or too long for a picture is refused as soon as the
    limit is passed, not once all of it is read: fed from a pipe that never
    ends, the viewer still ends, with the reason."""
    kinds = [(["--ans"], "65535 lines; a picture holds 65535")]
    if png:
        lines = png_line_limits(testdata)[2]
        kinds.append((["--png", "-", "--scale", "2"],
                      f"{lines} lines; a picture at --scale 2 holds {lines}"))
    for kind, too_long in kinds:
        for chunk, problem in ((b"x", "line 1 is more than 80 columns wide"),
                               (b"\r\n", "it has more than " + too_long)):
            process = subprocess.Popen([*RUNNER, viewer, *kind, "-"], stdin=subprocess.PIPE,
                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

            def feed(pipe=process.stdin, block=chunk * 65536):
                try:
                    while True:
                        pipe.write(block)
                except OSError:
                    pass

            feeder = threading.Thread(target=feed, daemon=True)
            feeder.start()
            err = process.stderr.read(4096).decode()
            status = process.wait(timeout=30)
            what = f"{kind} fed {chunk!r} without end"
            check(f"{what}: exit 1, not {status}", status == 1)
            check(f"{what}: message {err!r}", problem in err)


def check_picture_failures(viewer, testdata, scratch):
    """Whatever stops the picture, the run ends with exit 1 and a message,
    and an older picture stays whole: too many lines for the memory it
    takes (as many as the PNG library itself refuses, and one more than the
    limit), and a PNG library that fails."""
    limits = png_line_limits(testdata)
    older = os.path.join(scratch, "old.png")
    for lines, scale, fault in ((62501, 1, None), (limits[8] + 1, 8, None),
                                (limits[8], 8, "shim"), (2, 1, "shim")):
        source = os.path.join(scratch, f"lines{lines}.asc")
        with open(source, "wb") as f:
            f.write(b"x\r\n" * lines)
        environment = dict(os.environ)
        if fault:
            environment["LD_PRELOAD"] = os.environ["ZENTRA_PICTURE_FAULT_SHIM"]
        for target in (older, "-"):
            with open(older, "wb") as f:
                f.write(b"older picture")
            result = subprocess.run([*RUNNER, viewer, "--png", target, "--scale", str(scale),
                                     source], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                    env=environment, timeout=60)
            what = f"--png {target} of {lines} lines at --scale {scale}" + (
                " with a failing PNG library" if fault else "")
            err = result.stderr.decode()
            check(f"{what}: exit 1, not {result.returncode}", result.returncode == 1)
            check(f"{what}: says it cannot draw it: {err!r}",
                  f"zentra-view: cannot draw {source}: " in err)
            check(f"{what}: nothing on standard output", result.stdout == b"")
            with open(older, "rb") as f:
                check(f"{what}: the older picture whole", f.read() == b"older picture")


def check_written_whole_or_not_at_all(viewer, testdata, scratch):
    """With no temporary file to render into, nothing is written; on a disk
    with no room for the new file nor beside the older one (root only), the
    older file stays whole."""
    graph = os.path.join(testdata, "graph_two_calls.asc")
    older = os.path.join(scratch, "kept.ans")
    with open(older, "wb") as f:
        f.write(b"older")
    result = subprocess.run([*RUNNER, viewer, "--ans", "-o", older, graph],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30,
                            env=dict(os.environ, TMPDIR=os.path.join(scratch, "missing")))
    check(f"no temporary file: exit 1 and {result.stderr!r}", result.returncode == 1
          and result.stderr.startswith(b"zentra-view: cannot write the temporary file: "
                                       b"Path/File access error ("))
    with open(older, "rb") as f:
        check("no temporary file: the older file whole", f.read() == b"older")
    if os.geteuid() != 0:
        print("full disk: not root, cannot mount; skipped")
        return
    disk = os.path.join(scratch, "disk")
    os.mkdir(disk)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=4k", "tmpfs", disk],
                      stderr=subprocess.DEVNULL).returncode != 0:
        print("full disk: tmpfs cannot be mounted here; skipped")
        return
    try:
        # One page, which the older file takes; the new picture needs two.
        older = os.path.join(disk, "old.ans")
        with open(older, "wb") as f:
            f.write(b"older")
        wide = os.path.join(scratch, "wide.asc")
        with open(wide, "wb") as f:
            f.write((b"x" * 80 + b"\r\n") * 100)
        result = run(viewer, "--ans", "-o", older, wide)
        check(f"full disk: exit 1 and {result.stderr!r}", result.returncode == 1 and
              result.stderr == f"zentra-view: cannot write {older}: "
                               f"{os.strerror(errno.ENOSPC)}\n".encode())
        with open(older, "rb") as f:
            check("full disk: the older file whole", f.read() == b"older")
        check("full disk: nothing left beside it", os.listdir(disk) == ["old.ans"])
    finally:
        subprocess.run(["umount", disk])


def check_terminal_gets_colours(viewer, testdata):
    controller, terminal = pty.openpty()
    process = subprocess.Popen([*RUNNER, viewer, "board_screen.asc"], cwd=testdata,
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
        if len(shown) > bounded_run.OUTPUT_CAP:
            process.kill()
            break
    os.close(controller)
    check("a terminal: exit status 0", process.wait(timeout=30) == 0)
    # The terminal turns LF into CR LF; the bytes are otherwise the fixture's.
    with open(os.path.join(testdata, "board_screen.ansi"), "rb") as f:
        ansi = f.read()
    check("a terminal: coloured by default", shown.replace(b"\r\n", b"\n") == ansi)


def check_week(viewer, week, scratch, png):
    """The week file the program writes (its one pinned copy) shows in
    every form, as any display file does."""
    with open(week, "rb") as f:
        data = f.read()
    lines = data.split(b"\r\n")[:-1]
    plain = [re.sub(rb"\x01.", b"", line).decode("cp437") for line in lines]
    result = run(viewer, "--color=never", week)
    shown = result.stdout.decode("utf-8", "replace").splitlines()
    check("the week: exit status 0", result.returncode == 0)
    check(f"the week: its lines as code page 437 shows them: {shown!r}", shown[1:] == plain[1:])
    result = run(viewer, "--color", week)
    check("the week in colour", result.returncode == 0 and b"\x1b[" in result.stdout
          and "█".encode() in result.stdout)
    result = run(viewer, "--html", week)
    check("the week as a page", result.returncode == 0 and b"System Usage for the week" in result.stdout
          and b"no list" in result.stdout)
    result = run(viewer, "--ans", week)
    check("the week as ANSI art", result.returncode == 0 and b"\x1b[" in result.stdout
          and b"\xdb" in result.stdout and b"no list" in result.stdout)
    if png:
        picture = os.path.join(scratch, "week.png")
        result = run(viewer, "--png", picture, week)
        with open(picture, "rb") as f:
            check("the week as a picture", result.returncode == 0 and f.read(8) == b"\x89PNG\r\n\x1a\n")


def main():
    bounded_run.cap_files()
    viewer, testdata, version = sys.argv[1], sys.argv[2], sys.argv[3]
    system = sys.argv[4] if len(sys.argv) > 4 else "posix"
    png = len(sys.argv) > 5 and sys.argv[5] == "png"
    with tempfile.TemporaryDirectory() as scratch:
        check_refusals(viewer, scratch, system)
    with tempfile.TemporaryDirectory() as scratch:
        check_pictures(viewer, testdata, scratch, system, png)
    check_outputs(viewer, testdata, version)
    check_limits_in_manual(testdata, png)
    check_refused_as_soon_as_seen(viewer, testdata, png)
    if png and system != "windows":
        with tempfile.TemporaryDirectory() as scratch:
            check_picture_failures(viewer, testdata, scratch)
    if system != "windows":
        with tempfile.TemporaryDirectory() as scratch:
            check_written_whole_or_not_at_all(viewer, testdata, scratch)
    with tempfile.TemporaryDirectory() as scratch:
        check_name_in_any_script(viewer, testdata, scratch, png)
    if len(sys.argv) > 6:
        with tempfile.TemporaryDirectory() as scratch:
            check_week(viewer, sys.argv[6], scratch, png)
    # Wine's console draws the screen its own way, so what reaches the
    # terminal is not the viewer's bytes.
    if system != "windows":
        check_terminal_gets_colours(viewer, testdata)
        with tempfile.TemporaryDirectory() as scratch:
            check_code_page(viewer, scratch)
    print("zentra-view program checks:", "failed" if failures else "passed")
    return 1 if failures else 0


if __name__ == "__main__":
    # Run by root, the program touches only files on a way that no one else
    # can change: every scratch directory is root's own, whatever the
    # umask this was started with.
    os.umask(0o022)
    sys.exit(main())
