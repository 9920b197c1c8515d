#!/usr/bin/env python3
"""Writes FOLDER/service_worker.js from tools/web/service_worker.js: the build's name
(a digest of every file the page is made of) and the list of those files with their
sizes, which the worker keeps for the page to start without a network.
    service_worker.py FOLDER
"""
import hashlib
import json
import os
import sys

LEFT_OUT = {"service_worker.js"}


def page_files(folder):
    """Every file of the page but the packed copies and the worker itself, sorted."""
    names = []
    for top, _, files in os.walk(folder):
        for name in files:
            path = os.path.relpath(os.path.join(top, name), folder)
            if name.endswith(".gz") or path in LEFT_OUT:
                continue
            names.append(path.replace(os.sep, "/"))
    return sorted(names)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: service_worker.py FOLDER")
    folder = sys.argv[1]
    digest = hashlib.sha256()
    files = []
    for name in page_files(folder):
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + data)
        files.append([name, len(data)])
    template = os.path.join(os.path.dirname(os.path.abspath(__file__)), "service_worker.js")
    with open(template, encoding="utf-8") as f:
        text = f.read()
    text = text.replace("'@BUILD@'", json.dumps(digest.hexdigest()[:16]))
    text = text.replace("'@FILES@'", json.dumps(files))
    with open(os.path.join(folder, "service_worker.js"), "w", encoding="utf-8") as out:
        out.write(text)


if __name__ == "__main__":
    main()
