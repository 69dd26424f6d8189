#!/usr/bin/env python3
"""The site's server (scripts/serve-web) against clients that misbehave:
idle connections are closed after a few seconds and never take more than a
bounded number of threads, and a path no file can have is answered 400."""
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/serve-web"


class ServeWeb(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.TemporaryDirectory()
        with open(os.path.join(self.site.name, "index.html"), "w") as page:
            page.write("<p>plasmaworm</p>\n")
        self.server = subprocess.Popen([SERVER, "0", self.site.name], stdout=subprocess.PIPE,
                                       stderr=subprocess.DEVNULL, text=True)
        line = self.server.stdout.readline()
        self.port = int(re.search(r"127\.0\.0\.1:(\d+)/", line).group(1))

    def tearDown(self):
        self.server.terminate()
        self.server.wait()
        self.server.stdout.close()
        self.site.cleanup()

    def connect(self):
        return socket.create_connection(("127.0.0.1", self.port), timeout=30)

    def ask(self, path):
        with self.connect() as client:
            client.sendall(f"GET {path} HTTP/1.0\r\n\r\n".encode("latin-1"))
            answer = b""
            while chunk := client.recv(65536):
                answer += chunk
            return answer

    def threads(self):
        with open(f"/proc/{self.server.pid}/status") as status:
            return int(re.search(r"^Threads:\s+(\d+)", status.read(), re.M).group(1))

    def test_a_path_no_file_can_have_is_a_400(self):
        self.assertTrue(self.ask("/index.html").startswith(b"HTTP/1.0 200"))
        for path in ("/index.html%00", "/%00"):
            with self.subTest(path=path):
                self.assertTrue(self.ask(path).startswith(b"HTTP/1.0 400"), path)
        self.assertEqual(self.server.poll(), None)

    def test_idle_connections_are_bounded_and_closed(self):
        idle = [self.connect() for _ in range(70)]
        time.sleep(1)
        self.assertLessEqual(self.threads(), 32 + 2)
        # Once the first idle ones have been closed, a real request is served.
        self.assertTrue(self.ask("/index.html").startswith(b"HTTP/1.0 200"))
        deadline = time.monotonic() + 60
        for client in idle:
            client.settimeout(max(1, deadline - time.monotonic()))
            self.assertEqual(client.recv(1), b"", "an idle connection was kept")
            client.close()


if __name__ == "__main__":
    unittest.main()
