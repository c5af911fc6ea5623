#!/usr/bin/python3
"""Loopback fixture server for the end-to-end tests: serves one folder on 127.0.0.1 at a
free port and prints that port on its first line. With a report file, every POST body is
appended to it as one line, so pages can say what they observed.
Usage: fixture_server.py <folder> [report file]"""
import functools
import http.server
import sys
import threading

report_lock = threading.Lock()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    report_file = None

    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.report_file is None:
            self.send_response(404)
        else:
            with report_lock, open(self.report_file, "ab") as report:
                report.write(body.replace(b"\n", b"\\n") + b"\n")
            self.send_response(204)
        self.end_headers()


def main():
    QuietHandler.report_file = sys.argv[2] if len(sys.argv) > 2 else None
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
