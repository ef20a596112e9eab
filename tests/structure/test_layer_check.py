"""The layer check on single includes, so that a slip in its rules shows."""

import pathlib
import unittest

from layer_check import may_include, may_include_system


class MayIncludeTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            # (file, include, allowed)
            ("src/textio/item_reader.cpp", "platform/files.h", True),
            ("src/textio/item_reader.cpp", "textio/item_reader.h", True),
            ("src/app/program.cpp", "settings/setup_dialogue.h", True),
            ("src/platform/files_posix.cpp", "textio/output_channel.h", False),
            ("src/usage/slot_chart.cpp", "graph/graph_writer.h", False),
            ("src/logon/logon_list.cpp", "settings/settings.h", False),
            ("src/settings/settings_file.cpp", "logon/logon_list.h", False),
            ("src/platform/cp437_test.cpp", "app/program.h", False),
            ("src/view/html_renderer.cpp", "platform/cp437.h", True),
            ("src/view/html_renderer.cpp", "platform/files.h", False),
            ("src/graph/graph_writer.cpp", "view/display.h", False),
            ("src/graph/graph_writer.cpp", "extra/thing.h", False),
            ("src/extra/thing.cpp", "platform/files.h", False),
            # Only tests, benchmarks and fuzz targets reach testing/.
            ("src/platform/file_names_test.cpp", "testing/scratch_board.h", True),
            ("bench/usage_bench.cpp", "testing/sample_logon_list.h", True),
            ("fuzz/graph_run_fuzz.cpp", "testing/fixed_clock.h", True),
            ("src/testing/no_keyboard.h", "app/program.h", True),
            ("src/textio/output_channel.cpp", "testing/recording_sink.h", False),
            ("src/app/main.cpp", "testing/no_keyboard.h", False),
            # A test stands in its own folder's layer.
            ("src/console/console_reply_test.cpp", "settings/settings.h", False),
            # The terminal stands above the files and text it writes.
            ("src/console/line_editor.cpp", "textio/output_channel.h", True),
            ("src/textio/output_channel.cpp", "console/console_device.h", False),
        ]
        for path, included, allowed in cases:
            with self.subTest(path=path, included=included):
                reason = may_include(pathlib.PurePosixPath(path), included)
                self.assertEqual(reason is None, allowed, reason)


class MayIncludeSystemTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("src/platform/files_posix.cpp", "unistd.h", True),
            ("src/platform/console_device_win32.cpp", "windows.h", True),
            ("src/textio/item_reader.cpp", "string_view", True),
            ("src/textio/numeric_value.cpp", "fast_float/fast_float.h", True),
            ("src/textio/byte_scan.h", "emmintrin.h", True),
            ("src/usage/slot_chart_test.cpp", "gtest/gtest.h", True),
            ("src/testing/pty_session.h", "termios.h", True),
            ("src/view/view_io.cpp", "unistd.h", False),
            ("src/textio/output_channel.cpp", "sys/stat.h", False),
            ("src/app/program.cpp", "windows.h", False),
            ("src/settings/settings_file_test.cpp", "fcntl.h", False),
            ("src/logon/logon_list.cpp", "stdio.h", False),
        ]
        for path, included, allowed in cases:
            with self.subTest(path=path, included=included):
                reason = may_include_system(pathlib.PurePosixPath(path), included)
                self.assertEqual(reason is None, allowed, reason)


if __name__ == "__main__":
    unittest.main()
