"""The bounds on what a program under test may leave behind: a runaway
program must fail its test, not fill the disk or the memory."""

import os
import subprocess
import sys
import tempfile
import unittest

import bounded_run

CAP = 1 << 20
ENDLESS = [sys.executable, "-c", "import sys\nwhile True: sys.stdout.buffer.write(b'x' * 65536)"]


class BoundedRun(unittest.TestCase):
    def test_a_pipe_is_read_up_to_the_cap_and_the_program_ended(self):
        for how in ("stdout", "stderr"):
            with self.subTest(how=how):
                command = ENDLESS if how == "stdout" else ENDLESS[:2] + [ENDLESS[2].replace("stdout", "stderr")]
                with self.assertRaises(bounded_run.OutputPastCap):
                    bounded_run.run(command, capture_output=True, timeout=60, cap=CAP)

    def test_a_file_stops_at_the_cap(self):
        # In a child of its own, so that the test's own limit stays as it is.
        with tempfile.TemporaryDirectory() as scratch:
            script = ("import bounded_run, subprocess\n"
                      f"bounded_run.cap_files({CAP})\n"
                      "subprocess.run(['sh', '-c', 'yes > big'])\n")
            subprocess.run([sys.executable, "-c", script], cwd=scratch, check=True, timeout=60,
                           env=dict(os.environ, PYTHONPATH=os.path.dirname(os.path.abspath(__file__))))
            self.assertEqual(os.path.getsize(os.path.join(scratch, "big")), CAP)

    def test_what_is_within_the_cap_comes_whole(self):
        done = bounded_run.run(["cat"], input=b"y" * (CAP // 2), stdout=subprocess.PIPE, timeout=60, cap=CAP)
        self.assertEqual((done.returncode, done.stdout), (0, b"y" * (CAP // 2)))


if __name__ == "__main__":
    unittest.main()
