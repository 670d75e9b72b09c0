#!/usr/bin/env python3
"""Writes the web build's list of functions that never wait for a key (Emscripten's
ASYNCIFY_REMOVE, one name a line), so that Asyncify leaves them as they are.

The page's program waits for the browser's key event in the middle of its run: Asyncify unwinds
and rewinds every function that can be on the stack then, and so makes each such function about
twice its size. Left to itself it takes every function that calls through a pointer, or through
the exception support's invoke wrappers, for one that can: nearly all the program. This reads the
program instead and follows its calls from the functions that wait back to main:
- the waiting calls are the imports whose script awaits (EM_ASYNC_JS: the key wait and the pause);
- a direct call, and an invoke wrapper's call of the function it is handed as a constant, are
  calls of that function;
- the script calls the exported dynCall_ functions with whatever function an invoke wrapper was
  handed: a call through an exported function's parameter can call any function of its type;
- a call through a pointer loaded at offset K from a loaded pointer (a virtual call: the vtable
  pointer, then its slot) can call the functions that a vtable of the program holds at K, and any
  function whose address the program takes otherwise; any other call through a pointer can call
  only the latter. The functions are those of the call's type.
Which functions the program takes the address of, the exception support's wrappers aside, tells a
second link of the same program with exception catching off and no post-link optimisation
(ADDRESS_TAKEN): its function table holds just those. A function that the page's optimiser merged
with one of them under another name makes every function of that type one whose address is taken.
A virtual function is only ever called through its vtable, except a destructor, which the
exception support is also handed as a pointer.

A function left off the list is merely larger; one on it that could wait would break the page, so
every guess above errs towards waiting. Names that the list's parser would misread (brackets that
do not balance) stay off it, and a name with a `*` goes on as a pattern only when it matches no
waiting function.

usage: asyncify_remove_list.py WASM_DIS OUTPUT PROGRAM.html ADDRESS_TAKEN.html
PROGRAM is the page as its link makes it with no function instrumented (its function names kept);
ADDRESS_TAKEN the same program linked as said above.
"""
import collections
import re
import sys

from wasm_module import Module, page_parts, readable


def function_text(script, name):
    """The text of the script's function `name`, up to its closing brace (strings skipped)."""
    start = script.find('function ' + name + '(')
    if start < 0:
        return ''
    depth, at, quote = 0, script.index('{', start), None
    for at in range(at, len(script)):
        c = script[at]
        if quote:
            quote = None if c == quote and script[at - 1] != '\\' else quote
        elif c in '"\'`':
            quote = c
        elif c in '{}':
            depth += 1 if c == '{' else -1
            if depth == 0:
                break
    return script[start:at + 1]


def waiting_imports(module, script):
    """The imports whose script waits: an EM_ASYNC_JS, or any that hands Asyncify a wait."""
    table = re.search(r'asmLibraryArg=\{([^}]*)\}', script).group(1)
    implemented = dict(re.findall(r'"([\w$]+)":([\w$]+)', table))
    waiting = set()
    for name, field in module.imports.items():
        function = implemented.get(field, '')
        if function.startswith('__asyncjs__') or 'Asyncify.handle' in function_text(script, function):
            waiting.add(name)
    return waiting


def vtables(module):
    """Each vtable of the memory as its address point and the table indices it holds. A vtable is
    found by what stands before its address point: the offset to the top (0 or less) and the type's
    info, whose second word points to the type's mangled name."""
    found = []
    for point in range(module.memory_base + 8, module.memory_base + len(module.memory), 4):
        top, info = module.word(point - 8), module.word(point - 4)
        if top is None or top > 0 or module.table_function(module.word(point) or 0) is None:
            continue
        name = module.text_at(module.word(info + 4)) if module.word(info) is not None else None
        if not name or not re.fullmatch(rb'[NS0-9][0-9A-Za-z_]*', name):
            continue
        slots, at = [], point
        while module.table_function(module.word(at) or 0) is not None:
            slots.append(module.word(at))
            at += 4
        found.append((point, slots))
    return found


class Pointers:
    """What a call through a pointer can reach in the program."""

    def __init__(self, program, address_taken):
        self.program = program
        in_vtables = {address_taken.table_function(i) for _, slots in vtables(address_taken) for i in slots}
        taken = {name for name in address_taken.table if name not in in_vtables or '~' in name}
        known = set(address_taken.functions) | set(address_taken.imports)
        present = set(program.functions) | set(program.imports)
        merged_types = {address_taken.types[name] for name in taken - present}
        self.slots = collections.defaultdict(set)
        self.vtable_word = {}
        for point, slots in vtables(program):
            for j, index in enumerate(slots):
                self.slots[program.table_function(index)].add(4 * j)
                self.vtable_word[point + 4 * j] = index
        self.taken = collections.defaultdict(set)
        self.virtual = collections.defaultdict(set)
        self.any = collections.defaultdict(set)
        for name in program.table:
            self.any[program.types[name]].add(name)
            kind = program.types[name]
            in_vtable = name in self.slots
            if name in taken or name not in known or kind in merged_types or (name in address_taken.table
                                                                               and not in_vtable) or (in_vtable and '~' in name):
                self.taken[kind].add(name)
            elif in_vtable:
                self.virtual[kind].add(name)

    def callees(self, kinds, kind, exported=False):
        """The functions of type `kind` that a pointer of the given kinds (pointer_kinds) can name,
        in an exported function or another."""
        out = set(self.any[kind]) if exported and ('parameter',) in kinds else set()
        for what in kinds:
            if what[0] == 'constant':
                function = self.program.table_function(what[1])
                out.update([function] if function else [])
            else:
                out |= self.taken[kind]
            if what[0] == 'slot':
                out |= {name for name in self.virtual[kind] if what[1] in self.slots[name]}
            elif what[0] == 'at' and what[1] in self.vtable_word:
                out.add(self.program.table_function(self.vtable_word[what[1]]))
        return out


def load_address(expression):
    """A load's address and its constant offset, the offset's additions folded in."""
    offset, address = 0, None
    for part in expression[1:]:
        if isinstance(part, str) and part.startswith('offset='):
            offset = int(part[len('offset='):])
        elif isinstance(part, list):
            address = part
    while address and address[0] == 'i32.add' and isinstance(address[2], list) and address[2][0] == 'i32.const':
        offset += int(address[2][1])
        address = address[1]
    return address, offset


def pointer_kinds(expression, function, seen=frozenset()):
    """What a function pointer's value can be: ('constant', index); ('slot', K), a load at offset K
    from a loaded pointer; ('at', address), a load from a constant address; ('parameter',), the
    function's parameter; ('other',)."""
    operator = expression[0] if isinstance(expression, list) and expression else None
    if operator == 'local.get':
        local = expression[1]
        if local in seen:
            return set()
        kinds = {('other',), ('parameter',)} if local in function.parameters else set()
        for value in function.definitions.get(local, []):
            kinds |= pointer_kinds(value, function, seen | {local})
        return kinds
    if operator == 'local.tee':
        return pointer_kinds(expression[2], function, seen)
    if operator == 'i32.const':
        return {('constant', int(expression[1]))}
    if operator == 'i32.load':
        address, offset = load_address(expression)
        if address and address[0] == 'i32.const':
            return {('other',), ('at', int(address[1]) + offset)}
        if any(kind[0] in ('slot', 'at', 'loaded') for kind in pointer_kinds(address, function, seen)):
            return {('slot', offset), ('loaded',)}
        return {('loaded',)}
    if operator in ('select', 'if', 'block'):
        kinds = set()
        for part in expression[1:]:
            kinds |= pointer_kinds(part, function, seen) if isinstance(part, list) else set()
        return kinds or {('other',)}
    return {('other',)}


class Function:
    """A function's parameters and what each of its locals is set to."""

    def __init__(self, form):
        self.parameters = [part[1] for part in form
                           if isinstance(part, list) and part[0] == 'param' and part[1].startswith('$')]
        self.definitions = collections.defaultdict(list)
        for expression in expressions(form):
            if expression[0] in ('local.set', 'local.tee'):
                self.definitions[expression[1]].append(expression[2])


def expressions(form):
    """Every expression of a function, outermost first."""
    pending = [form]
    while pending:
        expression = pending.pop()
        yield expression
        pending.extend(part for part in reversed(expression[1:]) if isinstance(part, list) and part)


def invoke_type(wrapper):
    """The type of the function an invoke wrapper calls: invoke_vii calls an i32_i32_=>_none."""
    letters = re.search(r'invoke_(\w+)', wrapper).group(1)
    kinds = {'v': 'none', 'i': 'i32', 'j': 'i64', 'f': 'f32', 'd': 'f64'}
    return '_'.join([kinds[c] for c in letters[1:]] or ['none']) + '_=>_' + kinds[letters[0]]


def is_invoke(name):
    return re.match(r'(legalimport\$)?invoke_', name) is not None


def call_graph(program, pointers):
    """Each function's possible callees. A function that hands its parameter on to an invoke
    wrapper as the function to call (the optimiser's wrappers for 64-bit arguments) calls what each
    of its callers hands it: its callers are given those callees instead of it."""
    graph, forwarding, shapes = {}, {}, {}
    for name, form in program.functions.items():
        shapes[name] = Function(form)
        graph[name], forwarding[name] = set(), []
        exported = name in program.exported
        for expression in expressions(form):
            if expression[0] in ('call', 'return_call') and is_invoke(expression[1][1:]):
                handed = expression[2]
                if handed[0] == 'local.get' and handed[1] in shapes[name].parameters \
                        and not shapes[name].definitions.get(handed[1]):
                    forwarding[name].append((shapes[name].parameters.index(handed[1]), invoke_type(expression[1])))
                graph[name] |= pointers.callees(pointer_kinds(handed, shapes[name]), invoke_type(expression[1]), exported)
            elif expression[0] in ('call', 'return_call'):
                graph[name].add(expression[1][1:])
            elif expression[0] in ('call_indirect', 'return_call_indirect'):
                graph[name] |= pointers.callees(pointer_kinds(expression[-1], shapes[name]), program.call_type(expression),
                                                exported)
    for name, form in program.functions.items():
        for expression in expressions(form):
            if expression[0] in ('call', 'return_call') and forwarding.get(expression[1][1:]):
                wrapper = expression[1][1:]
                graph[name].discard(wrapper)
                for position, kind in forwarding[wrapper]:
                    graph[name] |= pointers.callees(pointer_kinds(expression[2 + position], shapes[name]), kind)
    return graph


def waiting_functions(graph, waits):
    """The functions from which a call can reach one of `waits`."""
    callers = collections.defaultdict(set)
    for caller, callees in graph.items():
        for callee in callees:
            callers[callee].add(caller)
    reached, pending = set(waits), list(waits)
    while pending:
        for caller in callers[pending.pop()] - reached:
            reached.add(caller)
            pending.append(caller)
    return reached


def balanced(name):
    return all(name.count(opening) == name.count(closing) for opening, closing in ('()', '<>', '[]', '{}'))


def escaped(name):
    """A name as the list's parser compares it: binaryen writes other characters as \\hh."""
    return ''.join(c if c.isalnum() or c in '_*:<>&~.$-+!#%\'/=?@^`|' else '\\%02x' % ord(c) for c in name)


def matches(pattern, name):
    return re.fullmatch('.*'.join(re.escape(part) for part in pattern.split('*')), name, re.S) is not None


def list_entries(functions, waiting):
    """The names of the functions that never wait, as the list's parser reads them. A `*` in a name
    is a wildcard there, and `, ` does not survive its splitting at commas inside a pattern: such a
    name goes on as a pattern with `*` in place of each `, `."""
    waiting_names = [escaped(readable(name)) for name in waiting]
    entries = []
    for name in sorted(set(functions) - waiting):
        entry = readable(name)
        if not balanced(entry) or entry.startswith('asyncify_'):
            continue
        if '*' in entry:
            entry = entry.replace(', ', '*')
            if any(matches(escaped(entry), other) for other in waiting_names):
                continue
        entries.append(entry)
    return entries


def main(wasm_dis, output, program_page, address_taken_page):
    program_wasm, script = page_parts(program_page)
    program = Module(wasm_dis, program_wasm)
    address_taken = Module(wasm_dis, page_parts(address_taken_page)[0])
    waits = waiting_imports(program, script)
    if not waits:
        raise SystemExit(f'{program_page}: no import waits; the key wait must be an EM_ASYNC_JS')
    waiting = waiting_functions(call_graph(program, Pointers(program, address_taken)), waits)
    with open(output, 'w', encoding='utf-8') as out:
        out.write('\n'.join(list_entries(program.functions, waiting)) + '\n')


if __name__ == '__main__':
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
