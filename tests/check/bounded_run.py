"""Runs the programs under test with a bound on what they may leave behind.

A program that loops (a fault, or a mutant of the code) must fail its test,
not fill the disk or the memory of the machine that runs it: every file it
writes is bounded by RLIMIT_FSIZE, which `cap_files` lowers for this process
and so for every program it starts, and every pipe is read up to a cap, past
which the program is killed. The cap, in tests/output_cap_mib, is far more
than any test needs.
"""

from __future__ import annotations

import os
import resource
import selectors
import subprocess
import time

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir,
                       "output_cap_mib")) as cap_file:
    OUTPUT_CAP = int(cap_file.read()) << 20


class OutputPastCap(Exception):
    """A program wrote more to a pipe than the cap; it was killed."""


def cap_files(cap: int = OUTPUT_CAP) -> None:
    """Lowers the soft RLIMIT_FSIZE of this process to `cap`; the programs it
    starts inherit it, so that a runaway one is stopped at the cap (by
    SIGXFSZ, or a write error) instead of filling the disk. Set on the
    process rather than in each child, which the tests' threads forbid."""
    soft, hard = resource.getrlimit(resource.RLIMIT_FSIZE)
    if hard != resource.RLIM_INFINITY:
        cap = min(cap, hard)
    if soft == resource.RLIM_INFINITY or soft > cap:
        resource.setrlimit(resource.RLIMIT_FSIZE, (cap, hard))


def communicate(process: subprocess.Popen, input: bytes | None = None, timeout: float | None = None,
                cap: int = OUTPUT_CAP) -> tuple[bytes | None, bytes | None]:
    """As Popen.communicate, on bytes, but keeping at most `cap` bytes of each
    pipe: a program that writes more is killed and OutputPastCap raised. On
    a timeout the program is killed and subprocess.TimeoutExpired raised."""
    deadline = None if timeout is None else time.monotonic() + timeout
    kept = {pipe: bytearray() for pipe in (process.stdout, process.stderr) if pipe is not None}
    pending = memoryview(input or b"")
    with selectors.DefaultSelector() as selector:
        for pipe in kept:
            selector.register(pipe, selectors.EVENT_READ)
        if process.stdin is not None:
            if pending:
                selector.register(process.stdin, selectors.EVENT_WRITE)
            else:
                process.stdin.close()
        while selector.get_map():
            left = None if deadline is None else deadline - time.monotonic()
            if left is not None and left <= 0:
                _end(process)
                raise subprocess.TimeoutExpired(process.args, timeout)
            for key, _ in selector.select(left):
                if key.fileobj is process.stdin:
                    try:
                        pending = pending[os.write(key.fd, pending[:1 << 16]):]
                    except BrokenPipeError:
                        pending = pending[:0]
                    if not pending:
                        selector.unregister(process.stdin)
                        process.stdin.close()
                    continue
                data = os.read(key.fd, 1 << 16)
                if not data:
                    selector.unregister(key.fileobj)
                    continue
                kept[key.fileobj] += data
                if len(kept[key.fileobj]) > cap:
                    _end(process)
                    raise OutputPastCap(f"{process.args} wrote more than {cap} bytes to a pipe")
    try:
        process.wait(None if deadline is None else max(0.0, deadline - time.monotonic()))
    except subprocess.TimeoutExpired:
        _end(process)
        raise
    out = bytes(kept[process.stdout]) if process.stdout is not None else None
    err = bytes(kept[process.stderr]) if process.stderr is not None else None
    return out, err


def run(args, input: bytes | None = None, timeout: float | None = None, check: bool = False,
        cap: int = OUTPUT_CAP, **popen) -> subprocess.CompletedProcess:
    """As subprocess.run, on bytes, with the pipes read as `communicate`
    reads them."""
    if input is not None:
        popen["stdin"] = subprocess.PIPE
    if popen.pop("capture_output", False):
        popen["stdout"] = popen["stderr"] = subprocess.PIPE
    with subprocess.Popen(args, **popen) as process:
        try:
            out, err = communicate(process, input, timeout, cap)
        except BaseException:
            _end(process)
            raise
    if check and process.returncode != 0:
        raise subprocess.CalledProcessError(process.returncode, args, out, err)
    return subprocess.CompletedProcess(args, process.returncode, out, err)


def _end(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.kill()
    process.wait()
