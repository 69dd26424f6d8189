#!/usr/bin/env python3
"""The site's server (scripts/serve-web) against clients that misbehave:
idle connections are closed after a few seconds and never take more than a
bounded number of threads, and a path no file can have is answered 400;
the page, its scripts and the module go gzipped to a client that takes it,
and plain to one that does not."""
import gzip
import os
import re
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/serve-web"

FILES = {"index.html": "<p>plasmaworm</p>\n" * 50, "page.js": "export const page = 1;\n" * 50,
         "plasmaworm.wasm": "\0asm" * 200, "icon.png": "\x89PNG" * 100,
         "plasmaworm.webmanifest": '{"name": "plasmaworm"' + ', "short_name": "worm"' * 10 + "}"}


class ServeWeb(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.TemporaryDirectory()
        for name, text in FILES.items():
            with open(os.path.join(self.site.name, name), "w") as file:
                file.write(text)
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

    def ask(self, path, headers=""):
        with self.connect() as client:
            client.sendall(f"GET {path} HTTP/1.0\r\n{headers}\r\n".encode("latin-1"))
            answer = b""
            while chunk := client.recv(65536):
                answer += chunk
            return answer

    # The status line, the headers by their lower-case names, and the body.
    def answer(self, path, headers=""):
        head, _, body = self.ask(path, headers).partition(b"\r\n\r\n")
        status, *lines = head.decode("latin-1").split("\r\n")
        fields = dict(line.split(": ", 1) for line in lines)
        return status, {name.lower(): value for name, value in fields.items()}, body

    def threads(self):
        with open(f"/proc/{self.server.pid}/status") as status:
            return int(re.search(r"^Threads:\s+(\d+)", status.read(), re.M).group(1))

    def test_a_path_no_file_can_have_is_a_400(self):
        self.assertTrue(self.ask("/index.html").startswith(b"HTTP/1.0 200"))
        for path in ("/index.html%00", "/%00"):
            with self.subTest(path=path):
                self.assertTrue(self.ask(path).startswith(b"HTTP/1.0 400"), path)
        self.assertEqual(self.server.poll(), None)

    def test_text_and_the_module_go_gzipped_to_a_client_that_takes_it(self):
        for path, name in (("/", "index.html"), ("/index.html", "index.html"),
                           ("/page.js?v=1", "page.js"), ("/plasmaworm.wasm", "plasmaworm.wasm"),
                           ("/plasmaworm.webmanifest", "plasmaworm.webmanifest")):
            with self.subTest(path=path):
                takes = "Accept-Encoding: deflate, gzip;q=0.9, br\r\n"
                status, fields, body = self.answer(path, takes)
                self.assertTrue(status.endswith(" 200 OK"), status)
                self.assertEqual(fields.get("content-encoding"), "gzip")
                self.assertEqual(int(fields["content-length"]), len(body))
                self.assertLess(len(body), len(FILES[name]))
                self.assertEqual(gzip.decompress(body).decode("latin-1"), FILES[name])
                self.assertEqual(fields["cache-control"], "no-cache")
                status, fields, body = self.answer(path)
                self.assertNotIn("content-encoding", fields)
                self.assertEqual(body.decode("latin-1"), FILES[name])
        # A picture is compressed already, and a file unchanged since the
        # client's copy is not sent again.
        takes = "Accept-Encoding: gzip\r\n"
        self.assertNotIn("content-encoding", self.answer("/icon.png", takes)[1])
        since = f"If-Modified-Since: {self.answer('/page.js', takes)[1]['last-modified']}\r\n"
        status, _, body = self.answer("/page.js", takes + since)
        self.assertEqual((status.split()[1], body), ("304", b""))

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
