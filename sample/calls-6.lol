Lurker                     3 57600    07:14 07:32  18 25  4  0  0  0  1
Ansi Artist                1 2400     08:51 09:25  34  0  0  1  0  1  3
Dial Tone                  3 57600    10:47 10:54   7  7  0  0  0  1  2
Pixel Pusher               3 9600     11:02 11:29  27  7  1  1  0  0  0
Captain Modem              3 Telnet   15:20 15:32  12 12  2  0  0  0  0
Mr. Upload                 3 33600    15:51 16:15  24  3  4  0  0  0  3
ZeroCool                   2 14400    18:16 18:40  24  0  1  0  0  0  6
Carrier Lost               3 9600     18:17 18:51  34 25  0  1  0  0  1
Lurker                     3 Telnet   18:20 18:27   7  7  2  0  0  0  6
Ansi Artist                1 2400     19:01 19:08   7 40  1  0  0  1  6
Jane Q. Public             1 Local    19:29 19:56  27  0  0  0  0  0  0
Jane Q. Public             1 Telnet   19:46 21:12  86 25  2  0  0  0  0
Baud Rate                  3 Telnet   20:26 21:21  55 25  1  0  0  0  1
Sysop                      2 14400    22:39 23:06  27  0  4  0  0  0  2
