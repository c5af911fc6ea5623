#!/usr/bin/python3
"""Loopback fixture server for the end-to-end tests: serves one folder on 127.0.0.1 at a
free port and prints that port on its first line. Usage: fixture_server.py <folder>"""
import functools
import http.server
import sys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
