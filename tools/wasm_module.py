"""Reads a WebAssembly module as binaryen's wasm-dis prints it, for tools/asyncify_remove_list.py:
its functions as expression trees, their types, its imports, its function table and its memory's
initial bytes. The page's link writes the module into the page as base64 (SINGLE_FILE); this takes
it from there, and the page's script with it.
"""
import base64
import re
import struct
import subprocess

VALUE_TYPES = ('i32', 'i64', 'f32', 'f64')
TOKEN = re.compile(r'\(|\)|"(?:[^"\\]|\\.)*"|[^\s()]+')
ESCAPE = re.compile(r'\\([0-9a-f]{2})')


def readable(name):
    """A function's name as the program's symbols have it: wasm-dis writes some characters as
    \\hh (a space as \\20, a comma as \\2c)."""
    return ESCAPE.sub(lambda m: chr(int(m.group(1), 16)), name)


def page_parts(page_path):
    """The module and the script that a page of one file carries."""
    with open(page_path, encoding='utf-8') as page:
        text = page.read()
    embedded = re.search(r'data:application/octet-stream;base64,([A-Za-z0-9+/=]+)', text)
    if not embedded:
        raise SystemExit(f'{page_path}: no module inside')
    return base64.b64decode(embedded.group(1)), text


def parse_tree(text):
    """One top-level form of wasm-dis's output as nested lists of tokens."""
    stack = [[]]
    for token in TOKEN.findall(text):
        if token == '(':
            stack.append([])
        elif token == ')':
            if len(stack) > 1:
                done = stack.pop()
                stack[-1].append(done)
        else:
            stack[-1].append(token)
    return stack[0][0]


def signature(form):
    """A function's type as binaryen names it: i32_i32_=>_none."""
    params, results = [], []
    for part in form:
        if isinstance(part, list) and part and part[0] in ('param', 'result'):
            kinds = [token for token in part[1:] if token in VALUE_TYPES]
            (params if part[0] == 'param' else results).extend(kinds)
    return '_'.join(params or ['none']) + '_=>_' + '_'.join(results or ['none'])


def data_bytes(literal):
    """The bytes of a data segment's string as wasm-dis writes it."""
    out = bytearray()
    named = {'n': 10, 't': 9, 'r': 13, '"': 34, "'": 39, '\\': 92}
    at = 0
    while at < len(literal):
        if literal[at] != '\\':
            out += literal[at].encode('utf-8')
            at += 1
        elif re.match(r'[0-9a-f]{2}', literal[at + 1:at + 3]):
            out.append(int(literal[at + 1:at + 3], 16))
            at += 3
        else:
            out.append(named[literal[at + 1]])
            at += 2
    return bytes(out)


class Module:
    """The parts of a module that the analysis reads. Names are wasm-dis's, without the `$`."""

    def __init__(self, wasm_dis, wasm):
        listing = subprocess.run([wasm_dis, '-'], input=wasm, check=True, capture_output=True).stdout
        self.types, self.functions, self.imports, self.exported = {}, {}, {}, set()
        self.type_names = {}
        self.table_base, self.table = 1, []
        self.memory_base, self.memory = 0, b''
        segments = []
        for form_text in re.split(r'\n (?=\()', listing.decode('utf-8')):
            form_text = form_text.strip()
            if form_text.startswith('(data '):
                found = re.match(r'\(data (?:\$\S+ )?\(i32\.const (\d+)\) "(.*)"\)\s*\)?$', form_text, re.S)
                segments.append((int(found.group(1)), data_bytes(found.group(2))))
            elif form_text.startswith('(export '):
                found = re.match(r'\(export "[^"]*" \(func \$(\S+)\)\)', form_text)
                self.exported.update([found.group(1)] if found else [])
            elif form_text.startswith(('(type ', '(func ', '(import ', '(elem ')):
                self._add(parse_tree(form_text))
        if segments:
            self._lay_memory(segments)

    def _add(self, form):
        if form[0] == 'type':
            self.type_names[form[1][1:]] = signature(form[2])
        elif form[0] == 'func':
            name = form[1][1:]
            self.functions[name] = form
            self.types[name] = signature(form)
        elif form[0] == 'import':
            function = [part for part in form if isinstance(part, list) and part[0] == 'func']
            if function:
                name = function[0][1][1:]
                self.imports[name] = form[2].strip('"')
                self.types[name] = signature(function[0])
        else:
            self.table_base = int(form[1][1])
            self.table = [entry[1:] for entry in form[2:] if isinstance(entry, str)]

    def _lay_memory(self, segments):
        self.memory_base = min(address for address, _ in segments)
        image = bytearray(max(address + len(data) for address, data in segments) - self.memory_base)
        for address, data in segments:
            image[address - self.memory_base:address - self.memory_base + len(data)] = data
        self.memory = bytes(image)

    def call_type(self, expression):
        """The type that a call_indirect names, as signature() writes it."""
        named = [part for part in expression if isinstance(part, list) and part[0] == 'type'][0][1][1:]
        return self.type_names.get(named, named)

    def table_function(self, index):
        """The function at a table index, or None."""
        at = index - self.table_base
        return self.table[at] if 0 <= at < len(self.table) else None

    def word(self, address):
        """The signed 32-bit word that the memory starts with at `address`, or None outside it."""
        at = address - self.memory_base
        if at < 0 or at + 4 > len(self.memory):
            return None
        return struct.unpack_from('<i', self.memory, at)[0]

    def text_at(self, address):
        """The NUL-terminated bytes at `address`, or None outside the memory."""
        at = address - self.memory_base
        if address is None or at < 0 or at >= len(self.memory):
            return None
        return self.memory[at:self.memory.find(b'\0', at)]
