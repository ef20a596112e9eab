ZeroCool                   2 28800    01:46 02:27  41  0  2  1  0  2  0
ZeroCool                   3 Local    02:08 02:49  41 25  2  1  0  0  1
Carrier Lost               2 9600     02:28 03:02  34  3  0  0  0  0  6
Phreak Sheet               3 14400    02:31 02:34   3  3  4  0  0  0  1
Grey Ghost                 1 57600    02:53 03:27  34 40  0  0  0  0  2
Captain Modem              2 Local    02:58 03:32  34  3  4  1  0  0  3
Carrier Lost               1 14400    03:26 03:44  18 40  0  0  0  0  2
Phreak Sheet               3 Telnet   03:35 03:38   3  3  4  0  0  0  6
Carrier Lost               2 28800    03:42 03:51   9  0  2  0  0  0  2
Phreak Sheet               1 Local    04:43 04:46   3 25  0  0  0  0  2
Jane Q. Public             3 57600    05:38 06:05  27  7  2  1  0  0  0
Baud Rate                  3 33600    07:49 07:56   7  3  4  0  0  0  0
Jane Q. Public             1 Local    08:07 08:19  12  0  4  1  0  0  0
Jane Q. Public             2 Telnet   08:42 09:00  18  3  0  1  0  0  2
Mr. Upload                 1 28800    11:33 11:40   7 25  2  0  0  1  6
Dial Tone                  3 57600    12:58 13:25  27  7  1  0  0  0  2
ZeroCool                   1 Telnet   13:58 14:03   5  0  1  1  0  0  0
Sysop                      1 14400    14:46 15:20  34  0  2  0  0  0  3
Night Owl                  1 33600    14:59 15:11  12 40  0  1  0  1  2
Baud Rate                  2 14400    15:18 15:45  27 12  0  0  0  0  0
Carrier Lost               3 14400    17:49 18:30  41  7  0  1  0  0  0
Mr. Upload                 2 28800    18:47 18:54   7  7  4  0  0  0  3
Pixel Pusher               1 2400     19:18 19:23   5 25  2  1  0  0  3
Captain Modem              2 9600     19:48 20:22  34 12  0  1  0  0  1
Mr. Upload                 1 9600     20:23 20:57  34 12  0  0  0  0  2
Ansi Artist                2 Local    22:43 23:24  41 25  0  0  0  0  1
ZeroCool                   2 14400    23:48 00:12  24  7  4  0  0  0  1
