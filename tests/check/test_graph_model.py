"""The reference model's own rules, on small known inputs, so that a slip in the
model is not mistaken for a fault of the program."""

import os
import tempfile
import unittest

import graph_check
import graph_model as m


class ReadingItems(unittest.TestCase):
    CASES = [
        # file bytes, items in order; the next read finds no item
        (b"a,b\r\n", [b"a", b"b"]),
        (b"12:30, 5\r\n", [b"12:30", b"5"]),
        (b"   \r\n\r\n", [b"", b""]),
        (b" \t lead\t and trail  \r\n", [b"lead\t and trail"]),
        (b"tab at end\t\r\n", [b"tab at end\t"]),
        (b'"a, b "  ,next\r\n', [b"a, b ", b"next"]),
        (b'"ab"cd\r\n', [b"ab", b"cd"]),
        (b'"open to the end\r\nstill\r\n', [b"open to the end\r\nstill\r\n"]),
        (b"\t\"q,\"x\r\n", [b"q", b"x\r\n"]),
        (b"one\rtwo\r", [b"one", b"two"]),
        (b"lf\nalone\n\rbackwards\r\nnext", [b"lf", b"alone", b"", b"backwards", b"next"]),
        (b'"q"  \nnext\r', [b"q", b"next"]),
        (b"cr\r\rlf", [b"cr", b"", b"lf"]),
        (b"nu\x00l\r\n\x1aafter", [b"nul"]),
        (b"last line", [b"last line"]),
        (b"", []),
        (b"\x1a\r\nnever", []),
        (b"x\r\n  ", [b"x"]),
    ]

    def test_items_then_end(self):
        for data, items in self.CASES:
            with self.subTest(data=data):
                reader = m.ItemReader(data)
                got = [reader.read_item() for _ in items]
                self.assertEqual(got, items)
                with self.assertRaises(m.Failure) as caught:
                    reader.read_item()
                self.assertEqual(caught.exception.message, b"Input past end of file")

    def test_an_item_over_the_limit_fails(self):
        for data, fits in ((b" " * 40000 + b"x" * 32767, True), (b"x" * 32768, False),
                           (b'"' + b"x" * 32767 + b'"', False), (b"x" * 32767 + b"\0\r\n", True)):
            with self.subTest(size=len(data), fits=fits):
                reader = m.ItemReader(b"one\r\n" + data, b"zentra.dat")
                reader.read_item()
                if fits:
                    self.assertEqual(len(reader.read_item()), 32767)
                    continue
                with self.assertRaises(m.Failure) as caught:
                    reader.read_item()
                self.assertEqual(m.error_line(caught.exception),
                                 b"zentra: Out of memory: zentra.dat (item 2 is longer than 32767 bytes)\n")

    def test_long_names_keep_their_ends(self):
        cases = (
            (b"a" * 200, None),
            (b"h" * 100 + b"m" + b"t" * 100, (b"h" * 100, b"t" * 100)),
            (b"h" * 99 + "\u00e9".encode() + b"m" * 10 + "\u2550".encode() + b"t" * 99,
             (b"h" * 99, b"t" * 99)),
            (b"h" * 99 + b"\xff" + b"m" * 10 + b"\x80" + b"t" * 99,
             (b"h" * 99 + b"\xff", b"\x80" + b"t" * 99)),
        )
        for name, parts in cases:
            with self.subTest(name=name):
                self.assertEqual(m.shortened_name(name), parts)

    def test_fit_to_width(self):
        for text, fitted in ((b"d", b"d "), (b"c:\\x", b"c:"), (b"", b"  ")):
            self.assertEqual(m.fit_to_width(text, 2), fitted)


class ReadingCallLines(unittest.TestCase):
    CASES = [
        # list bytes, calls in order
        (b"a\r\nb\nc\rd\n\re", [b"a", b"b", b"c", b"d", b"e"]),
        (b"Smith, John\r\n\"q\" x, \"\r\n", [b"Smith, John", b'"q" x, "']),
        (b"\r\n  \r\n\t\r\n \t\n\r\n", []),
        (b"  lead\tkept \t  \r\n", [b"  lead\tkept \t"]),
        (b"nu\x00l\r\x00\n\x00", [b"nul"]),
        (b"a\r\nb\x1ac\r\nd", [b"a", b"b"]),
        (b"last line", [b"last line"]),
        (b"x\r\n   ", [b"x"]),
        (b"", []),
    ]

    def test_calls(self):
        for data, calls in self.CASES:
            with self.subTest(data=data):
                self.assertEqual(m.call_lines(data), calls)


class NumericValues(unittest.TestCase):
    CASES = [
        (b"12:", 12), (b"08", 8), (b"", 0), (b" 5", 5), (b"-3", -3), (b"1.5E2", 150), (b"3a", 3),
        (b"abc", 0), (b"1 2", 12), (b"&H1F", 31), (b"&hffff", -1), (b"&o17", 15), (b"&H8000", -32768),
        (b"12%", 12), (b"- 4", -4), (b"\t\n7", 7), (b"1D3", 1000), (b"2e-1", 0.2), (b"1E", 1), (b"-", 0),
        (b".5", 0.5), (b"1.2.3", 1.2), (b"5-3", 5), (b"+.", 0), (b" 1\r2", 12), (b"9E9", 9e9),
    ]

    def test_values(self):
        for text, value in self.CASES:
            with self.subTest(text=text):
                self.assertEqual(m.numeric_value(text), value)

    def test_forms_left_open_are_flagged(self):
        for text in (b"&", b"&X1", b"&H", b"& H1", b"&H10000", b"1E999"):
            with self.subTest(text=text), self.assertRaises(m.Undecided):
                m.numeric_value(text)


def record(time_on=b"", time_off=b"", minutes=b"", read=b""):
    """An item with the given fields in their columns."""
    item = bytearray(b" " * 71)
    item[38:43] = m.fit_to_width(time_on, 5)
    item[44:49] = m.fit_to_width(time_off, 5)
    item[50:53] = m.fit_to_width(minutes, 3)
    item[53:56] = m.fit_to_width(read, 3)
    return bytes(item)


class SlotsAndTotals(unittest.TestCase):
    def test_slot_numbers(self):
        for text, slot in ((b"09:15", 56), (b"09:42", 59), (b"12:00", 73), (b"23:59", 144), (b"24:00", 145),
                           (b"-1:00", -5), (b"00:-5", 0), (b" 9:05", 55), (b"", 1), (b"5", 31)):
            with self.subTest(text=text):
                self.assertEqual(m.slot_number(text), slot)

    def test_chart(self):
        def cells(chart, mark):
            return [n + 1 for n, b in enumerate(chart) if b == mark]

        chart = m.fill_slots([record(b"09:15", b"09:42"), record(b"09:40", b"10:05")])
        self.assertEqual(cells(chart, m.DARK_SHADE), [56, 57, 58])
        self.assertEqual(cells(chart, m.LIGHT_SHADE), [59, 60, 61])
        # Past midnight: from the start cell to the day's last cell.
        self.assertEqual(cells(m.fill_slots([record(b"23:40", b"00:10")]), m.DARK_SHADE), [143, 144])
        # Outside the day: clipped into the chart before the run is marked.
        self.assertEqual(cells(m.fill_slots([record(b"99:99", b"-1:00")]), m.DARK_SHADE), [144])
        self.assertEqual(cells(m.fill_slots([record(b"-1:00", b"-5:-5")]), m.DARK_SHADE), [1])
        self.assertEqual(cells(m.fill_slots([record(b"-1:00", b"00:15")]), m.DARK_SHADE), [1, 2])
        self.assertEqual(cells(m.fill_slots([b"short"]), m.DARK_SHADE), [1])

    def test_totals(self):
        t = m.compute_totals([record(minutes=b"12"), record(minutes=b"5"), record(minutes=b"30")])
        self.assertEqual((t.calls, t.average_minutes), (3, 15))
        t = m.compute_totals([record(minutes=b"-7"), record()])
        self.assertEqual(t.average_minutes, -4)
        self.assertEqual(m.compute_totals([record(read=b"2.5")] * 2).read, 4)
        self.assertEqual(m.compute_totals([record(read=b"1.5")] * 2).read, 4)
        self.assertEqual(m.compute_totals([record(minutes=b"64")] * 600).average_minutes, 64)
        self.assertEqual(m.compute_totals([]).average_minutes, 0)
        self.assertEqual(m.compute_totals([record(read=b"1E9")] * 2).read, 2 * 10**9)
        with self.assertRaises(m.Failure) as caught:
            m.compute_totals([record(read=b"1E9")] * 3)
        self.assertEqual(caught.exception.message, b"Overflow")


class Dates(unittest.TestCase):
    def test_yesterday(self):
        for today, key in (((1994, 12, 15), b"121494"), ((1995, 1, 2), b"010195"), ((1995, 1, 1), b"123194"),
                           ((1996, 3, 1), b"022996"), ((1995, 3, 1), b"022895"), ((2000, 3, 1), b"022900"),
                           ((2100, 3, 1), b"022800"), ((1995, 11, 1), b"103195"), ((2010, 1, 1), b"123109"),
                           ((2000, 1, 1), b"123199"), ((1995, 5, 11), b"051095")):
            with self.subTest(today=today):
                self.assertEqual(m.yesterday_of(*today).key, key)


class Printing(unittest.TestCase):
    def test_console_fit_rule(self):
        for column, text, breaks in ((74, b"x" * 6, False), (74, b"x" * 7, True), (0, b"x" * 100, False),
                                     (79, b"", False), (80, b"x", True)):
            with self.subTest(column=column, length=len(text)):
                console = m.Channel(True)
                console.column = column
                console.text(text)
                self.assertEqual(bytes(console.out), (b"\r\n" if breaks else b"") + text)

    def test_console_columns_after_long_items_and_tabs(self):
        for column, text, after in ((0, b"x" * 80, 80), (0, b"x" * 100, 20), (10, b"x" * 150, 70), (0, b"x" * 160, 80),
                                    (0, b"\t", 8), (79, b"\t", 80), (76, b"ab\t", 80), (0, b"x" * 80 + b"\t", 8),
                                    (3, b"\x07\x01\x0c", 6)):
            with self.subTest(column=column, text=text[-3:]):
                console = m.Channel(True)
                console._write(b" " * column)
                console.text(text)
                self.assertEqual(console.column, after)

    def test_zones_tabs_and_pictures(self):
        console, file = m.Channel(True), m.Channel(False)
        for channel in (console, file):
            channel._write(b"x" * 4)
            channel.next_zone()
            self.assertEqual(channel.column, 14)
        console._write(b"x" * 42)
        console.next_zone()
        self.assertTrue(console.out.endswith(b"\r\n") and console.column == 0)
        file._write(b"x" * 76)
        file.next_zone()
        self.assertEqual(file.column, 98)
        file.end_line()
        file._write(b"\x01w")
        self.assertEqual(file.column, 1)
        tab = m.Channel(True)
        tab._write(b"x" * 40)
        tab.tab_to(36)
        self.assertTrue(tab.out.endswith(b"\r\n" + b" " * 35))
        for value, shown in ((12, b"12:00 "), (1, b" 1:00 ")):
            picture = m.Channel(False)
            picture.picture(b"##:00 ", value)
            self.assertEqual(bytes(picture.out), shown)
        self.assertEqual(m.printed_number(-32768), b"-32768 ")
        self.assertEqual(m.printed_number(2 * 10**9), b" 2000000000 ")


class FileNames(unittest.TestCase):
    def test_mapping_and_case_blind_match(self):
        with tempfile.TemporaryDirectory() as scratch:
            root = os.fsencode(scratch)
            os.makedirs(os.path.join(root, b"Logs"))
            for name in (b"Logs/121494.LOL", b"Logs/A.x", b"Logs/a.X"):
                open(os.path.join(root, name), "wb").close()
            dos = b"c:" + root.replace(b"/", b"\\")
            self.assertEqual(m.resolve(dos + b"\\LOGS\\121494.lol", b"/"), os.path.join(root, b"Logs/121494.LOL"))
            self.assertEqual(m.resolve(b"logs\\new.asc", root), os.path.join(root, b"Logs/new.asc"))
            for name, message in ((b"logs\\a.x", b"File not found"), (b"nope\\a", b"Path not found"),
                                  (b"logs\\121494.lol\\x", b"Path not found"), (b"logs", b"Path/File access error")):
                with self.subTest(name=name), self.assertRaises(m.Failure) as caught:
                    m.open_for_reading(name, root)
                self.assertEqual(caught.exception.message, message)
            with self.assertRaises(m.Failure) as caught:
                m.open_for_writing(b"", root)
            self.assertEqual(caught.exception.message, b"Bad file name or number")


class KnownDay(unittest.TestCase):
    def test_graph_and_console_copy(self):
        with tempfile.TemporaryDirectory() as scratch:
            case = graph_check.reference_case()
            graph_check.materialise(case, os.fsencode(scratch))
            want = m.predict(os.fsencode(scratch), case.today)
        self.assertEqual(want.graph, graph_check.REFERENCE_GRAPH)
        # On the console line 3's last part and line 11's closing colour each
        # start a line of their own.
        self.assertIn(b"\x01n\x01w\x010\r\n = 10 minute intervals\r\n", want.console)
        self.assertIn(b"11:00 \r\n\x01n\x01k\x010\r\n", want.console)
        self.assertTrue(want.console.startswith(b"Data retrieved from zentra.dat\r\n031595\r\nDay:          15\r\n"
                                                b"Month:        03\r\nYear:         95\r\n\r\n"))


class KnownWeek(unittest.TestCase):
    """The week the end-to-end tests pin (graph_check.KNOWN_WEEK), from the
    same lists, found by the model's own rules."""

    @staticmethod
    def call(alias, on, off, minutes, read, posted, uploads, downloads):
        return (alias.ljust(25) + "  1 28800    " + on + " " + off
                + " %3d%3d%3d  0  0%3d%3d" % (minutes, read, posted, uploads, downloads)).encode()

    def test_week_file(self):
        c = self.call
        lists = {
            b"030895": [c("Cy Night", "23:50", "00:20", 30, 1, 0, 0, 0), c("Di Day", "10:00", "10:45", 45, 3, 1, 1, 0)],
            b"031095": [c("Ed Node1", "20:00", "20:30", 30, 0, 0, 0, 2),
                        c("Flo Node2", "20:10", "20:40", 30, 9, 2, 0, 0)],
            b"031195": [],
            b"031395": [c("Gus", "06:15", "06:22", 7, 0, 0, 0, 0), c("Hal", "07:00", "07:08", 8, 0, 0, 0, 0),
                        c("Ida", "07:30", "07:46", 16, 0, 0, 0, 0), c("Jo", "08:00", "08:23", 23, 0, 0, 0, 0)],
            b"031495": [c("Ann Example", "08:05", "08:23", 18, 5, 1, 0, 1),
                        c("Bob Sample", "13:40", "14:02", 22, 2, 0, 0, 1)],
        }
        with tempfile.TemporaryDirectory() as scratch:
            root = os.fsencode(scratch)
            os.makedirs(os.path.join(root, b"logs"))
            for key, calls in lists.items():
                with open(os.path.join(root, b"logs", key + b".lol"), "wb") as f:
                    f.write(b"".join(line + b"\r\n" for line in calls))
            settings = [graph_check.SAMPLE_SETTINGS[0], root.replace(b"/", b"\\") + b"\\logs"] + graph_check.SAMPLE_SETTINGS[2:]
            with open(os.path.join(root, b"zentra.dat"), "wb") as f:
                f.write(b"".join(v + b"\r\n" for v in settings))
            want = m.predict(root, (1995, 3, 15), ["/", "--week", "week.asc"])
        with open(graph_check.KNOWN_WEEK, "rb") as f:
            pinned = f.read()
        self.assertEqual(want.status, 0, want.console[-200:])
        self.assertEqual(want.week, pinned)
        self.assertTrue(want.console.endswith(b"\r\n\r\n" + pinned))

    def test_bad_use(self):
        for arguments in (["--week", "w"], ["/", "--day", "2027-02-29"], ["/", "--week="], ["/", "--graph"],
                          ["/", "--week", "a", "--week", "a"], ["--week", "/w"]):
            with self.subTest(arguments=arguments):
                self.assertTrue(m.predict(b"/nonexistent", (2027, 1, 4), arguments).bad_use)


if __name__ == "__main__":
    unittest.main()
