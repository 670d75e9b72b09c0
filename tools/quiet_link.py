#!/usr/bin/env python3
"""Runs the web build's link (the command line given) and passes on all it prints but binaryen's
word for each name of the Asyncify lists that is not in the program: the lists name every
function of the libraries that never waits, and those the optimiser has inlined away are not
there (tools/asyncify_remove_list.py). The link's exit status is this one's.

usage: quiet_link.py COMMAND [ARGUMENT...]
"""
import re
import subprocess
import sys

NOT_THERE = re.compile(r'^warning: Asyncify \w+list contained a non-(existing function name|matching pattern): ')


def main(command):
    link = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors='replace')
    sys.stdout.write(''.join(line for line in link.stdout.splitlines(keepends=True) if not NOT_THERE.match(line)))
    return link.returncode


if __name__ == '__main__':
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1:]))
