Grey Ghost                 3 9600     19:03 19:12   9  3  1  1  0  0  0
Jane Q. Public             1 28800    20:00 20:34  34  0  0  0  0  0  1
Night Owl                  1 Local    20:04 20:11   7  3  0  1  0  0  0
ZeroCool                   1 57600    20:10 20:19   9 25  0  0  0  0  2
Carrier Lost               3 Telnet   20:25 20:43  18 40  4  0  0  0  6
Carrier Lost               1 2400     23:07 23:25  18  0  4  0  0  0  1
