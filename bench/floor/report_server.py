#!/usr/bin/python3
"""The end-to-end fixture server, plus POST /report: each posted body is appended as one line
to a results file, so the bench page can report its timestamps and figures. calls.html is
sent cross-origin isolated (COOP same-origin, COEP require-corp), which gives its clock a
finer step.
Usage: report_server.py <folder> <results file>"""
import http.server
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from fixture_server import QuietHandler  # noqa: E402


ISOLATED_PAGES = ("/calls.html",)


class ReportHandler(QuietHandler):
    def end_headers(self):
        if self.command == "GET" and self.path.split("?")[0] in ISOLATED_PAGES:
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length).decode("utf-8", "replace").replace("\n", " ")
        with open(self.server.results, "a", encoding="utf-8") as results:
            results.write(body + "\n")
        self.send_response(204)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()


def main():
    import functools
    handler = functools.partial(ReportHandler, directory=sys.argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        server.results = sys.argv[2]
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
