Dial Tone                  2 9600     08:47 08:56   9  3  1  0  0  0  1
Mr. Upload                 1 57600    09:18 09:52  34 12  0  0  0  0  6
Mr. Upload                 1 57600    11:32 11:50  18 25  2  0  0  0  0
Grey Ghost                 2 57600    12:03 12:44  41 40  2  0  0  0  3
Grey Ghost                 1 Local    12:31 12:36   5  7  1  0  0  0  1
ZeroCool                   2 33600    14:14 14:41  27 40  1  0  0  0  1
Lurker                     3 14400    16:26 17:07  41 25  0  0  0  0  6
Night Owl                  1 9600     17:06 17:18  12  0  0  0  0  0  0
Phreak Sheet               1 33600    17:15 18:15  60  0  2  0  0  1  0
Night Owl                  1 28800    18:08 19:24  76 25  1  0  0  0  6
Carrier Lost               1 28800    18:29 19:03  34 40  2  1  0  0  1
Mr. Upload                 1 14400    19:15 19:56  41 40  2  0  0  0  1
Ansi Artist                1 Telnet   19:28 21:09 101  0  1  0  0  0  2
Pixel Pusher               1 2400     19:39 19:46   7  0  0  1  0  0  6
Jane Q. Public             1 57600    19:40 19:52  12 12  4  0  0  0  3
Captain Modem              2 33600    19:44 20:39  55  0  2  1  0  0  3
Baud Rate                  3 Local    19:46 19:58  12  0  4  0  0  0  6
Jane Q. Public             3 9600     19:53 20:17  24 40  4  0  0  1  6
Sysop                      1 Telnet   20:19 21:14  55 12  0  0  0  1  3
Mr. Upload                 1 2400     20:41 20:46   5  3  4  0  0  0  1
Dial Tone                  2 Local    21:02 21:07   5  0  4  1  0  0  3
Dial Tone                  1 57600    21:17 21:51  34  0  0  0  0  0  3
Carrier Lost               2 2400     22:20 22:23   3  3  0  0  0  0  2
Lurker                     2 2400     22:57 23:09  12  7  4  0  0  0  6
Pixel Pusher               2 Telnet   23:00 23:18  18 12  4  0  0  0  1
Pixel Pusher               3 9600     23:14 23:26  12  3  4  0  0  0  0
Grey Ghost                 3 33600    23:38 00:22  44 40  4  1  0  0  3
