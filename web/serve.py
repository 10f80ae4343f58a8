#!/usr/bin/env python3
"""Serves the web build on this machine only:

    serve.py [--port PORT] [--dir build/web] [--quiet]

Listens on 127.0.0.1 (PORT 8080 by default; 0 picks a free one and prints it). Only the
page's own files are served: index.html, the game's .js, .wasm and .data, and the page's
scripts and style; anything else, and any path that leaves the folder, is 404. Text and
the game's code and data go out compressed (gzip) when the browser takes it, as a web
server would serve them; the compressed copies are made once per file version.

A phone on the same network reaches the game only through a tunnel to this machine (an
ssh port forward, say): the server never listens beyond 127.0.0.1.
"""
import argparse
import gzip
import http.server
import os
import socketserver
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
}
COMPRESSED = {".html", ".js", ".css", ".wasm", ".data"}


class Page:
    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.cache = {}
        self.lock = threading.Lock()

    def file(self, url_path):
        """The file for a request path, or None."""
        path = url_path.split("?", 1)[0].split("#", 1)[0]
        if path in ("", "/"):
            path = "/index.html"
        name = path.lstrip("/")
        if "/" in name or name.startswith(".") or os.path.splitext(name)[1] not in TYPES:
            return None
        full = os.path.realpath(os.path.join(self.folder, name))
        if os.path.dirname(full) != self.folder or not os.path.isfile(full):
            return None
        return full

    def gzipped(self, full):
        st = os.stat(full)
        key = (full, st.st_size, st.st_mtime_ns)
        with self.lock:
            if key not in self.cache:
                with open(full, "rb") as f:
                    self.cache = {k: v for k, v in self.cache.items() if k[0] != full}
                    self.cache[key] = gzip.compress(f.read(), compresslevel=6)
            return self.cache[key]


def handler_for(page, quiet):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            if not quiet:
                sys.stderr.write("[serve] " + (fmt % args) + "\n")

        def do_HEAD(self):
            self.respond(head=True)

        def do_GET(self):
            self.respond(head=False)

        def respond(self, head):
            full = page.file(self.path)
            if not full:
                body = b"not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if not head:
                    self.wfile.write(body)
                return
            ext = os.path.splitext(full)[1]
            accepts = "gzip" in self.headers.get("Accept-Encoding", "")
            if ext in COMPRESSED and accepts:
                body = page.gzipped(full)
                encoding = "gzip"
            else:
                with open(full, "rb") as f:
                    body = f.read()
                encoding = None
            self.send_response(200)
            self.send_header("Content-Type", TYPES[ext])
            self.send_header("Content-Length", str(len(body)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            # A rebuilt game is seen at the next load.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if not head:
                self.wfile.write(body)

    return Handler


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    ap = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--dir", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web"))
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    if not 0 <= args.port <= 65535:
        print("serve.py: a port is a number from 0 to 65535", file=sys.stderr)
        return 2
    page = Page(args.dir)
    if not os.path.isfile(os.path.join(page.folder, "index.html")):
        print("serve.py: no web build in %s (run ./dev web)" % page.folder, file=sys.stderr)
        return 1
    server = Server(("127.0.0.1", args.port), handler_for(page, args.quiet))
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
