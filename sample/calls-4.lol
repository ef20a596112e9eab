Mr. Upload                 2 Telnet   00:41 00:59  18  3  0  0  0  0  1
Pixel Pusher               3 Telnet   07:04 08:35  91  0  0  0  0  1  6
Captain Modem              1 Local    08:36 09:31  55 40  2  0  0  0  0
Grey Ghost                 1 14400    13:12 13:21   9 40  2  0  0  0  3
Night Owl                  1 33600    13:41 13:59  18 25  0  0  0  1  6
Grey Ghost                 1 28800    13:49 14:01  12  3  0  0  0  0  0
Dial Tone                  1 28800    14:40 15:04  24 40  0  1  0  0  3
Door Gamer                 1 Telnet   16:32 17:27  55  7  4  1  0  0  6
Dial Tone                  1 14400    17:03 17:44  41 40  1  0  0  0  6
Lurker                     1 33600    17:05 18:12  67  0  0  1  0  1  1
Captain Modem              3 14400    18:03 18:21  18  7  4  0  0  0  2
Grey Ghost                 3 28800    18:15 18:42  27  3  0  1  0  0  1
Captain Modem              1 2400     18:50 19:24  34 12  1  0  0  1  2
Lurker                     3 14400    19:32 19:44  12 12  4  1  0  1  0
ZeroCool                   2 Local    19:38 20:19  41 40  4  0  0  0  6
ZeroCool                   3 33600    20:37 20:46   9 40  0  1  0  1  2
Ansi Artist                1 14400    20:49 21:01  12 12  4  0  0  0  3
ZeroCool                   3 2400     21:23 22:04  41 12  1  0  0  1  1
Jane Q. Public             3 57600    21:34 22:08  34  7  4  1  0  0  1
Dial Tone                  1 Local    21:44 21:47   3 12  4  0  0  0  1
Dial Tone                  2 Telnet   23:04 23:09   5 12  4  1  0  0  6
Grey Ghost                 3 9600     23:35 00:09  34 25  2  0  0  1  3
