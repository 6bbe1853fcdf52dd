#!/usr/bin/env python3
"""A stand-in for the update service, for the tests: speaks the protocol over HTTPS on 127.0.0.1.

Usage: updateservice.py CERT KEY ANSWERS SCRAMBLE_KEY
Prints the port it listens on, then serves until killed. For each form post it decodes the packed
request, appends it as one line to ANSWERS/requests.log and answers with the bytes of
ANSWERS/<akce>.answer (for a file: ANSWERS/file-<filename>.answer); 404 when there is none.
A file <answer>.stall makes it wait before answering; <answer>.huge makes it send 100 MB.
"""
import base64
import http.server
import os
import ssl
import sys
import time

CERT, KEY, ANSWERS, SCRAMBLE = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4].encode()


def unscramble(data):
    return bytes(b ^ SCRAMBLE[i % len(SCRAMBLE)] for i, b in enumerate(data))


def form_fields(content_type, body):
    boundary = content_type.split("boundary=", 1)[1].strip('"').encode()
    fields = {}
    for part in body.split(b"--" + boundary)[1:-1]:
        head, _, value = part.strip(b"\r\n").partition(b"\r\n\r\n")
        name = head.split(b'name="', 1)[1].split(b'"', 1)[0].decode()
        fields[name] = value
    return fields


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        fields = form_fields(self.headers["Content-Type"], body)
        text = unscramble(base64.b64decode(fields.get("code", b""))).decode("utf-8", "replace")
        with open(os.path.join(ANSWERS, "requests.log"), "a", encoding="utf-8") as log:
            log.write(text + "\n")
        pairs = dict(p.split("=", 1) for p in text.split(";") if "=" in p)
        name = pairs.get("akce", "")
        if name == "file":
            name = "file-" + os.path.basename(pairs.get("filename", ""))
        path = os.path.join(ANSWERS, name + ".answer")
        if os.path.exists(path + ".stall"):
            time.sleep(60)
        if os.path.exists(path + ".huge"):
            self.send_response(200)
            self.send_header("Content-Length", str(100 * 1024 * 1024))
            self.end_headers()
            block = b"A" * (1024 * 1024)
            try:
                for _ in range(100):
                    self.wfile.write(block)
            except OSError:
                pass
            return
        if not os.path.exists(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            answer = f.read()
        self.send_response(200)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(CERT, KEY)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
