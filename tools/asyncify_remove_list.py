#!/usr/bin/env python3
"""Writes the web build's list of functions that never wait for a key (Emscripten's
ASYNCIFY_REMOVE, one name a line), so that Asyncify leaves them as they are.

The page's program waits for the browser's key event in the middle of its run: Asyncify unwinds
and rewinds every function that can be on the stack then, and so makes each such function about
twice its size. Unless told otherwise it must take every function that calls through a pointer
or through the exception support's invoke wrappers for one that can: nearly all the program.
Only the console calls the platform, and so only the console and what calls it can wait. These
functions cannot:
- every function the given libraries define (the numbers and the course: pure computation, which
  the layers keep from the console and the platform), as their symbol tables name them; the
  templates they instantiate (weak symbols) are left out, as code of the console may share them;
- the C library's formatting and reading of numbers, and the C++ library's strings and vectors
  and its exception support, which call no code of the program that could wait.
Getting this wrong either way is safe in one direction only: a function left off the list is
merely larger; a function on it that could wait would break the page, which no function of these
can. Names that the optimiser has inlined away are not in the program: the link says so for each
(and its launcher, tools/quiet_link.py, leaves those lines out).

usage: asyncify_remove_list.py NM OUTPUT LIBRARY...
"""
import subprocess
import sys

# The system libraries' functions that never call back into the program (patterns: "*" is any text).
NEVER_WAITING = [
    # printf and its helpers, strtod and its helpers (they read and write through function pointers)
    'printf_core', 'fmt_*', 'pop_arg', 'out', 'pad', 'getint', 'vsnprintf', 'snprintf', 'sn_write',
    '__vfprintf_internal', '__fwritex', '__towrite', 'strto*', '__floatscan', 'scanexp', 'decfloat',
    'hexfloat', '__shgetc', '__shlim', '__uflow', '__toread',
    # the C++ library's strings, vectors and exception support (brackets balanced, as the list's
    # parser wants them)
    'std::__2::basic_string<*>*', 'std::__2::vector<*>*', 'std::__2::__split_buffer<*>*', 'std::__2::system_error::*',
    '__cxxabiv1::*', '__dynamic_cast', 'std::terminate()',
]


def defined_functions(nm, library):
    """The names of the code that the library's own files define (strong text symbols)."""
    listing = subprocess.run([nm, '--defined-only', '--demangle', library], check=True, capture_output=True,
                             text=True).stdout
    names = []
    for line in listing.splitlines():
        parts = line.split(' ', 2)
        if len(parts) == 3 and parts[1] in ('T', 't'):
            names.append(parts[2])
    return names


def main(nm, output, libraries):
    names = set()
    for library in libraries:
        names.update(defined_functions(nm, library))
    # A name with an operator of brackets would upset the list's parser, which balances them; one
    # with a pointer's "*" would be taken for a pattern, which could match another's name.
    names = sorted(name for name in names
                   if '*' not in name and not any(op in name for op in ('operator<', 'operator>', 'operator-')))
    with open(output, 'w', encoding='utf-8') as out:
        out.write('\n'.join(names + NEVER_WAITING) + '\n')


if __name__ == '__main__':
    if len(sys.argv) < 4:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
