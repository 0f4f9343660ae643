#!/usr/bin/env python3
"""A small web server for the updater's tests, bound to 127.0.0.1.

  update_server.py --root DIR [--log FILE]
      Serves the files of DIR on a free port and prints "PORT <n>" once it
      listens. Paths may start with a mode:
        /slow/<path>      announces the length, then sends 1 KiB every 0.2 s
        /nolength/<path>  sends no Content-Length, ends by closing
        /gzip/<path>      gzip-encoded body, Content-Length of the encoded bytes
        /cut/<path>       announces the length, sends half, closes
        /stall/<path>     accepts the request and answers nothing (for 120 s)
        /stallbody/<path> announces the length, sends half, then nothing (120 s)
      A missing file gets 404. Each request adds "<path>\t<Via header>" to FILE.
  update_server.py --guard -- <program> [args...]
      Runs the program and stops it when this process is told to stop.

Both forms end by themselves when the process that started them goes away,
so a crashed test leaves nothing running.
"""
import argparse
import gzip
import http.server
import os
import signal
import subprocess
import sys
import threading
import time


def watch_parent():
    parent = os.getppid()

    def run():
        while True:
            time.sleep(0.3)
            if os.getppid() != parent:
                os.kill(os.getpid(), signal.SIGTERM)
                return

    threading.Thread(target=run, daemon=True).start()


class Handler(http.server.BaseHTTPRequestHandler):
    root = "."
    log = None

    def log_message(self, *args):
        pass

    def do_GET(self):
        if Handler.log:
            with open(Handler.log, "a", encoding="utf-8") as out:
                out.write(f"{self.path}\t{self.headers.get('Via', '')}\n")
        path = self.path.split("?", 1)[0]
        if path.startswith("http://"):
            path = "/" + path.split("/", 3)[3]
        mode = ""
        if path.startswith("/stall/"):
            threading.Event().wait(120)
            return
        for candidate in ("slow", "nolength", "gzip", "cut", "endless", "stallbody"):
            if path.startswith(f"/{candidate}/"):
                mode = candidate
                path = path[len(candidate) + 1:]
        full = os.path.realpath(os.path.join(Handler.root, path.lstrip("/")))
        if not full.startswith(os.path.realpath(Handler.root) + os.sep) or not os.path.isfile(full):
            self.send_error(404, "Not Found")
            return
        with open(full, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        if mode == "gzip":
            body = gzip.compress(body)
            self.send_header("Content-Encoding", "gzip")
        if mode not in ("nolength", "endless"):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            if mode == "slow":
                for i in range(0, len(body), 1024):
                    self.wfile.write(body[i:i + 1024])
                    self.wfile.flush()
                    time.sleep(0.2)
            elif mode == "endless":
                while True:
                    self.wfile.write(body)
            elif mode == "cut":
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
            elif mode == "stallbody":
                self.wfile.write(body[: len(body) // 2])
                self.wfile.flush()
                threading.Event().wait(120)
            else:
                self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


def serve(root, log):
    Handler.root = root
    Handler.log = log
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    signal.signal(signal.SIGTERM, lambda *_: os._exit(0))
    print(f"PORT {server.server_address[1]}", flush=True)
    server.serve_forever()


def guard(command):
    child = subprocess.Popen(command)

    def stop(*_):
        child.terminate()
        try:
            child.wait(timeout=0.2)
        except subprocess.TimeoutExpired:
            child.kill()
        os._exit(0)

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    print(f"STARTED {child.pid}", flush=True)
    child.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root")
    parser.add_argument("--log")
    parser.add_argument("--guard", action="store_true")
    parser.add_argument("command", nargs="*")
    args = parser.parse_args()
    watch_parent()
    if args.guard:
        guard(args.command)
    else:
        serve(args.root, args.log)


if __name__ == "__main__":
    sys.exit(main())
