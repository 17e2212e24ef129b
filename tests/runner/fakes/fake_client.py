#!/usr/bin/python3
"""A team (init NAME) or a coach (coach NAME BONUS) of the fake server: says hello, waits
for the end, exits with the status it is given."""

import socket
import sys
import time

host, port, message = sys.argv[1], int(sys.argv[2]), sys.argv[3]
status = int(sys.argv[4]) if len(sys.argv) > 4 else 0
client = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
client.settimeout(0.2)
client.sendto(message.encode(), (host, port))
end = time.monotonic() + 20
while time.monotonic() < end:
    try:
        if client.recvfrom(1024)[0] == b"(bye)":
            break
    except socket.timeout:
        continue
sys.exit(status)
