"""The set-up model held against the worked screens and files it must give,
so that a difference the check reports is not the model's own."""

import unittest

import setup_model as m

QUESTIONS = len(m.COLOUR_QUESTIONS)
ALL_DEFAULTS = b"c\r" + b"\r" + b"y" + b"\r" + b"y" + b"\r" * QUESTIONS
SAMPLE_SETTINGS = b"c:\r\n\\sbbs\\data\\logs\r\ngraph.asc\r\n" + b"white\r\n" * 7 + b"black\r\n" * 7


def screen_lines(console: bytes) -> list[bytes]:
    return console.split(b"\r\n")


class StageOne(unittest.TestCase):
    def test_screen_of_c_enter_y(self):
        lines = screen_lines(m.predict(ALL_DEFAULTS).console)
        self.assertEqual(lines[:11], [
            b"ZENTRA version 2.0",
            b"",
            b"Enter the drive letter of your LOGS directory. (i.e., c, d, etc)",
            b" \xaf c",
            b"\x07Enter the complete path to your LOGS directory.",
            b"The default path is now \xaf\\sbbs\\data\\logs on drive c:",
            b"Path = ",
            b"",
            b"\x07c:\\sbbs\\data\\logs",
            b"Is the above line the correct path to your LOGS directory?",
            b"",
        ])

    def test_drive_replies(self):
        for reply, drive in [(b"D", b"D:"), (b"cd", b"c:"), (b"d:\\sbbs", b"d:"), (b"   e", b"e:"),
                             (b"", b" :"), (b'" d"', b" :"), (b'""', b" :")]:
            with self.subTest(reply=reply):
                p = m.predict(reply + b"\r" + ALL_DEFAULTS[2:])
                self.assertEqual(p.values[0], drive)

    def test_other_key_clears_and_asks_again(self):
        p = m.predict(b"d\rx\rn" + ALL_DEFAULTS)
        self.assertEqual(p.values[:2], [b"c:", b"\\sbbs\\data\\logs"])
        # Clearing writes nothing on a byte stream: the second round follows directly.
        self.assertIn(b"directory?\r\nZENTRA version 2.0\r\n", p.console)


class Replies(unittest.TestCase):
    def test_forming(self):
        for line, item in [
            (b"  red  ", b"red"), (b"\t red\t", b"red\t"), (b"red, blue", None), (b'"red, blue"', b"red, blue"),
            (b'"red"   ', b"red"), (b'"red"\t', None), (b'"red"x', None), (b'"a,b', b"a,b"), (b'""', b""),
            (b'"', b""), (b'\t"x"', b"x"), (b'ab"cd', b'ab"cd'), (b",", None), (b"   ", b""),
        ]:
            with self.subTest(line=line):
                self.assertEqual(m.form_reply(line), item)

    def test_end_of_file_byte_rings_and_is_not_taken(self):
        p = m.predict(b"c\r\\lo\x1ags\r" + ALL_DEFAULTS[3:])
        self.assertEqual(p.values[1], b"\\logs")
        self.assertIn(b"Path = \\lo\x07gs\r\n", p.console)

    def test_redo_shows_only_the_prompt(self):
        p = m.predict(b"c\r\ry\ry" + b"a,b\r" + b"\r" * QUESTIONS)
        self.assertIn(b"white) :? a,b\r\nRedo from start\r\n? \r\nLabel 1 background", p.console)

    def test_past_255_characters_each_byte_rings(self):
        p = m.predict(b"c\r" + b"x" * 257 + b"\r")
        self.assertIn(b"Path = " + b"x" * 255 + b"\x07\x07\r\n", p.console)
        self.assertEqual(p.status, 1)

    def test_end_of_input_keeps_what_was_typed(self):
        p = m.predict(b"c\r\\bb")
        self.assertTrue(p.console.endswith(b"Path = \\bb" + m.failure_report(b"Input past end of file")))
        self.assertIsNone(p.settings)


class Colours(unittest.TestCase):
    def test_chained_defaults_and_question_four(self):
        p = m.predict(b"c\r\ry\ry" + b"red\r" + b"blue\r" + b"\r" * (QUESTIONS - 2))
        self.assertIn(b"Label Color 2 (default is: red) :? ", p.console)
        self.assertIn(b"Label 2 background (default is:blue) :? ", p.console)
        self.assertEqual(p.values[3:], [b"red"] * 7 + [b"blue"] * 7)

    def test_question_mark_fitted_alone_after_a_tab(self):
        # "Label Color 2 (default is: " is 27 columns; the TAB decides where ") :" ends.
        for before, after, fits in [(40, 4, False),   # TAB 67 -> 72, ") :" ends at 79
                                    (46, 4, True),    # TAB 73 -> 80, the rest on the next row
                                    (53, 68, False)]:  # TAB at 80 -> 8 of the next row, ends at 79
            with self.subTest(before=before, after=after):
                value = b"x" * before + b"\t" + b"y" * after
                p = m.predict(b"c\r\ry\ry" + value + b"\r" + b"\r" * (QUESTIONS - 1))
                tail = b") :? " if fits else b") :\r\n? "
                self.assertIn(b"(default is: " + value + tail + b"\r\n", p.console)


class SettingsFile(unittest.TestCase):
    def test_sample_file(self):
        p = m.predict(ALL_DEFAULTS)
        self.assertEqual((p.status, p.settings), (0, SAMPLE_SETTINGS))
        self.assertTrue(p.console.endswith(
            b"\x07Data recorded in zentra.dat\r\nAny color assignment errors will result in White on Black\r\n"))

    def test_quoting(self):
        for value, written in [(b"a,b", b'"a,b"'), (b" :", b'" :"'), (b"\tx", b'"\tx"'), (b"x ", b'"x "'),
                               (b"x\t", b"x\t"), (b'x"y', b'x"y'), (b"a\x1ab", b"a\x1ab"), (b"", b"")]:
            with self.subTest(value=value):
                self.assertEqual(m.settings_file([value]), written + b"\r\n")

    def test_unwritable_file_gives_no_closing_lines(self):
        p = m.predict(ALL_DEFAULTS, settings_writable=False)
        self.assertEqual(p.status, 1)
        self.assertTrue(p.console.endswith(b"(default is: black) :? \r\n"
                                           + m.failure_report(b"Path/File access error")))


if __name__ == "__main__":
    unittest.main()
