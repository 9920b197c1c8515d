#!/usr/bin/env python3
"""Serves the page's folder on 127.0.0.1 as a web host should: the right types
(application/wasm above all), the precompressed .gz copy of a file to a browser that
takes gzip, and no stale copies after a rebuild (every answer is revalidated).
    serve.py FOLDER PORT    (PORT 0: a free port; the address is printed)
"""
import errno
import http.server
import os
import sys

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".txt": "text/plain; charset=utf-8",
    ".png": "image/png",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".dat": "application/octet-stream",
    ".mod": "audio/x-mod",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            return super().send_head()  # its index, or the redirect to the folder's address
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        packed = path + ".gz"
        if not wants_gzip or not os.path.isfile(packed) or not os.path.isfile(path):
            return super().send_head()
        try:
            stream = open(packed, "rb")
        except OSError:
            return super().send_head()
        size = os.fstat(stream.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(size))
        # The size once unpacked, for the page's progress figures.
        self.send_header("X-Unpacked-Length", str(os.path.getsize(path)))
        self.end_headers()
        return stream


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py FOLDER PORT")
    folder, port = sys.argv[1], int(sys.argv[2])  # port 0: a free one
    handler = lambda *args: Handler(*args, directory=folder)  # noqa: E731
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            sys.exit(f"Port {port} on 127.0.0.1 is taken (another server runs there): "
                     "choose another with tools/web.sh --port N")
        sys.exit(f"Cannot serve on 127.0.0.1:{port}: {e.strerror}")
    with server:
        port = server.server_address[1]
        print(f"Serving the magazine at http://127.0.0.1:{port}/ (Ctrl+C stops)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
