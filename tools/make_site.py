#!/usr/bin/env python3
"""Writes the site of the web page into a folder, for any static web server: the page with the
lines of site/head.html in its head (the web app manifest, the icons, the service worker's
registration), the manifest, the icons it names and the service worker, whose cache is named
after a digest of all the files and of the worker itself, so that each build that changes any
of them is a new version.

usage: make_site.py PAGE SITE_SOURCES ICONS OUTPUT
"""
import hashlib
import json
import pathlib
import sys

HEAD_END = '</head>'


def page_with_head(page: str, head: str) -> str:
    if page.count(HEAD_END) != 1:
        raise SystemExit('make_site.py: the page has no single ' + HEAD_END)
    return page.replace(HEAD_END, head + HEAD_END)


def write(path: pathlib.Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main(page_path: str, sources: str, icons: str, output: str) -> None:
    source = pathlib.Path(sources)
    out = pathlib.Path(output)
    files = {}  # the site's files by their path in it, service worker aside
    page = pathlib.Path(page_path).read_text(encoding='utf-8')
    files['index.html'] = page_with_head(page, (source / 'head.html').read_text(encoding='utf-8')).encode('utf-8')
    manifest = (source / 'manifest.webmanifest').read_bytes()
    files['manifest.webmanifest'] = manifest
    for icon in json.loads(manifest)['icons']:
        files[icon['src']] = (pathlib.Path(icons) / pathlib.PurePosixPath(icon['src']).name).read_bytes()
    worker = (source / 'service-worker.js').read_text(encoding='utf-8')
    digest = hashlib.sha256(worker.encode('utf-8'))
    for name in sorted(files):
        digest.update(name.encode('utf-8') + b'\0' + files[name] + b'\0')
    worker = worker.replace('@VERSION@', digest.hexdigest()[:16])
    worker = worker.replace('@FILES@', json.dumps(['./'] + sorted(files)))
    files['service-worker.js'] = worker.encode('utf-8')
    for name, data in files.items():
        write(out / name, data)


if __name__ == '__main__':
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
