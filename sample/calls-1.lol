Lurker                     3 33600    00:58 02:13  75  7  1  0  0  0  1
Door Gamer                 3 Local    10:24 10:33   9 25  0  0  0  0  1
Baud Rate                  2 57600    10:37 10:55  18 12  0  1  0  0  2
Phreak Sheet               1 Local    10:46 11:04  18 25  0  0  0  1  1
Ansi Artist                1 57600    12:21 12:48  27 40  0  0  0  0  3
Pixel Pusher               3 33600    13:37 13:49  12  0  2  0  0  0  6
Night Owl                  3 9600     14:52 15:19  27 25  4  1  0  0  2
Sysop                      3 9600     17:06 18:44  98  7  2  0  0  0  2
Door Gamer                 3 2400     17:13 17:18   5  3  0  0  0  1  0
Captain Modem              2 33600    17:30 17:33   3 40  1  1  0  0  3
Night Owl                  1 9600     17:44 18:39  55 12  0  0  0  1  2
Grey Ghost                 1 Telnet   17:50 18:17  27  0  2  0  0  0  0
Sysop                      2 2400     18:03 19:14  71 25  0  1  0  1  1
Baud Rate                  1 28800    18:23 18:26   3  7  0  0  0  0  1
Ansi Artist                2 Telnet   18:33 19:34  61 25  0  0  0  0  1
Ansi Artist                2 14400    19:15 19:20   5  7  1  0  0  0  6
ZeroCool                   1 57600    19:28 19:37   9 40  1  0  0  0  6
Door Gamer                 3 14400    19:30 19:35   5  3  2  0  0  0  1
Night Owl                  3 2400     20:25 21:06  41 25  0  0  0  0  0
Pixel Pusher               1 9600     20:47 21:28  41 40  2  0  0  0  0
Pixel Pusher               3 Local    21:35 21:44   9  7  2  1  0  1  0
Night Owl                  3 57600    22:10 23:23  73  3  1  0  0  0  0
Sysop                      3 9600     22:26 23:07  41  0  0  1  0  0  0
Captain Modem              2 14400    23:18 23:52  34 25  1  0  0  0  6
