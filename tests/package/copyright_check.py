#!/usr/bin/python3
"""The package's copyright file, as Debian's python-debian reads it: in the machine-readable format
without a fault, every licence that a Files paragraph names given in a License paragraph and
every License paragraph named, and the parts that the program and the page carry each named in
the paragraph of the file that carries them, with their licences.

usage: copyright_check.py COPYRIGHT
Exit status 0 when all holds, 1 otherwise (each fault on a line of its own).
"""
import re
import sys
import warnings

from debian import copyright as dep5

PAGE = "usr/share/molvekan/molvekan.html"
PROGRAM = "usr/bin/molvekan"
MODULES = ["usr/lib/molvekan/molvekan-window.so", "usr/lib/molvekan/molvekan-marks-reader.so",
           "usr/lib/molvekan/molvekan-png-writer.so"]

# What each file carries: a name its paragraph's comment gives, and the licence it gives it
# (in the comment for what is linked at run time and for what the program and its modules carry
# linked in, in the paragraph's licence for what is inside the page).
PAGE_PARTS = [
    ("console-data", "GPL-2"),
    ("geographiclib-geodesic", "Expat"),
    ("Emscripten's runtime", "Expat or NCSA"),
    ("musl libc", "Expat"),
    ("libc++", "Apache-2.0 with LLVM exception"),
    ("emmalloc", "Expat or NCSA"),
]
PROGRAM_LIBRARIES = [
    ("GeographicLib's geodesic routines"),
    ("Copyright (c) 2008-2022 Charles Karney: Expat"),
    ("libstdc++"),
    ("GCC Runtime Library Exception"),
    ("libpng (libpng16-16, libpng licence)"),
    ("zlib (zlib1g, Zlib)"),
    ("ncurses' terminfo library (libtinfo6, X11)"),
    ("SDL2 (libsdl2-2.0-0, Zlib)"),
    ("libxml2 (libxml2, MIT)"),
]


def licence_names(synopsis):
    """The short names of a licence expression: "A or B, and C" names A, B and C."""
    return {name.strip() for name in re.split(r",?\s+(?:and|or)\s+", synopsis) if name.strip()}


def flat(text):
    return " ".join((text or "").split())


def faults_of(copyright):
    faults = []
    given = {}
    for paragraph in copyright.all_license_paragraphs():
        name = paragraph.license.synopsis
        if name in given:
            faults.append(f"the licence {name} is given twice")
        given[name] = paragraph.license.text.strip()
    named = set()
    for paragraph in copyright.all_files_paragraphs():
        names = licence_names(paragraph.license.synopsis)
        named |= names
        inline = paragraph.license.text.strip()
        for name in names:
            if not inline and not given.get(name):
                faults.append(f"{' '.join(paragraph.files)}: no text of the licence {name}")
    for name in sorted(set(given) - named):
        faults.append(f"the licence {name} is given but no file is under it")

    page = copyright.find_files_paragraph(PAGE)
    if page is None or PAGE not in page.files:
        faults.append(f"no paragraph of its own for {PAGE}")
    else:
        comment = flat(page.comment)
        names = licence_names(page.license.synopsis)
        for part, licence in PAGE_PARTS:
            if part not in comment:
                faults.append(f"the page's paragraph does not name {part}")
            if not licence_names(licence) <= names:
                faults.append(f"the page's licence does not name {licence} ({part}): {page.license.synopsis}")
    binaries = [copyright.find_files_paragraph(path) for path in [PROGRAM] + MODULES]
    if any(paragraph is None or paragraph.files == ("*",) for paragraph in binaries):
        faults.append("the program and its modules have no paragraph of their own")
    else:
        comment = flat(binaries[0].comment)
        for library in PROGRAM_LIBRARIES:
            if library not in comment:
                faults.append(f"the program's paragraph does not name {library}")
    return faults


def main(path):
    try:
        with open(path, encoding="utf-8") as source, warnings.catch_warnings(record=True) as warned:
            warnings.simplefilter("always")
            copyright = dep5.Copyright(source, strict=True)
    except (dep5.Error, ValueError) as error:
        print(f"{path}: not in the machine-readable format: {error}")
        return 1
    faults = [f"the parser warns: {warning.message}" for warning in warned] + faults_of(copyright)
    for fault in faults:
        print(f"{path}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    sys.exit(main(sys.argv[1]))
