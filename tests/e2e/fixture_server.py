#!/usr/bin/python3
"""Loopback fixture server for the end-to-end tests: serves one folder on 127.0.0.1 at a
free port and prints that port on its first line. With a report file, every POST body is
appended to it as one line, so pages can say what they observed. FIXTURE_PORT asks for a given
port; FIXTURE_TLS_CERT (a PEM file holding certificate and key) serves HTTPS instead. With
FIXTURE_LOG_DOCUMENTS set, each page load is reported too, as "document <path> site=<the
request's Sec-Fetch-Site>" ("none" when the browser itself loads it, not a page). With
FIXTURE_LOG_CONNECTIONS naming a file, each connection accepted appends a line "connection" to
it, before any TLS handshake (so attempts that the client then refuses count too).
Usage: fixture_server.py <folder> [report file]"""
import functools
import http.server
import os
import ssl
import sys
import threading
import time

report_lock = threading.Lock()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    report_file = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        # /redirect/<path>: a redirect to <path>; /slow/<path>: <path>, three seconds late (a
        # navigation that stays pending meanwhile).
        if self.path.startswith("/redirect/"):
            self.send_response(302)
            self.send_header("Location", self.path[len("/redirect"):])
            self.end_headers()
            return
        if self.path.startswith("/slow/"):
            time.sleep(3)
            self.path = self.path[len("/slow"):]
        if self.path.startswith(("/attachment/", "/dropped/", "/stalled/")):
            self.send_attachment()
            return
        if (self.report_file is not None and os.environ.get("FIXTURE_LOG_DOCUMENTS")
                and self.headers.get("Sec-Fetch-Dest") == "document"):
            site = self.headers.get("Sec-Fetch-Site", "unknown")
            with report_lock, open(self.report_file, "ab") as report:
                report.write(f"document {self.path} site={site}\n".encode())
        super().do_GET()

    # /attachment/<file>: the file as a download named after it (Content-Disposition:
    # attachment); /dropped/<file>: the same headers, then half the body, then the connection
    # is closed; /stalled/<file>: half the body, then nothing more for a minute.
    def send_attachment(self):
        kind, _, name = self.path[1:].partition("/")
        try:
            with open(os.path.join(self.directory, os.path.basename(name)), "rb") as file:
                body = file.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/pdf")
        self.send_header("Content-Disposition", f'attachment; filename="{os.path.basename(name)}"')
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if kind in ("dropped", "stalled"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            time.sleep(60 if kind == "stalled" else 0.5)
            self.close_connection = True
            self.connection.shutdown(2)
            return
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.report_file is None:
            self.send_response(404)
        else:
            with report_lock, open(self.report_file, "ab") as report:
                report.write(body.replace(b"\n", b"\\n") + b"\n")
            self.send_response(204)
        self.end_headers()


class Server(http.server.ThreadingHTTPServer):
    tls_context = None
    connections_file = None

    def get_request(self):
        connection, address = self.socket.accept()
        if self.connections_file:
            with report_lock, open(self.connections_file, "a") as log:
                log.write("connection\n")
        if self.tls_context is not None:
            try:
                connection = self.tls_context.wrap_socket(connection, server_side=True)
            except OSError:
                connection.close()
                raise
        return connection, address


def main():
    QuietHandler.report_file = sys.argv[2] if len(sys.argv) > 2 else None
    handler = functools.partial(QuietHandler, directory=sys.argv[1])
    port = int(os.environ.get("FIXTURE_PORT", "0"))
    with Server(("127.0.0.1", port), handler) as server:
        certificate = os.environ.get("FIXTURE_TLS_CERT")
        if certificate:
            server.tls_context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            server.tls_context.load_cert_chain(certificate)
        server.connections_file = os.environ.get("FIXTURE_LOG_CONNECTIONS")
        print(server.server_address[1], flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
