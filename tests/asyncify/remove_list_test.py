"""tools/asyncify_remove_list.py on a small program: which functions it finds can wait for a key,
by each kind of call, and how it writes the names that the list's parser would misread.

usage: remove_list_test.py TOOLS_DIR (binaryen's wasm-as and wasm-dis on the PATH; exit 77 without)
"""
import base64
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

# A Screen class with a virtual wait (slot 0) and a virtual show (slot 1) of the same type as a
# plain callback; a second type whose one address-taken function waits; an invoke wrapper's calls;
# and an exported dynCall that the script hands any function of the table.
PROGRAM = r'''
(module
 (type $one (func (param i32) (result i32)))
 (type $two (func (param i32 i32) (result i32)))
 (import "a" "a" (func $key_wait (result i32)))
 (import "a" "b" (func $invoke_ii (param i32 i32) (result i32)))
 (memory 1)
 (table 10 funcref)
 (elem (i32.const 1) TABLE)
 (data (i32.const 1024) "\00\00\00\00\4c\04\00\00\01\00\00\00\02\00\00\00")
 (data (i32.const 1100) "\01\00\00\00\b0\04\00\00")
 (data (i32.const 1200) "N6ScreenE\00")
 (export "main" (func $main))
 (export "dynCall_ii" (func $dynCall_ii))
 (func $Screen::wait (type $one) (param $0 i32) (result i32) (call $key_wait))
 (func $Screen::show (type $one) (param $0 i32) (result i32) (i32.const 0))
 (func $callback (type $one) (param $0 i32) (result i32) (local.get $0))
 (func $invoked (type $one) (param $0 i32) (result i32) (local.get $0))
 (func $waits_invoked (type $one) (param $0 i32) (result i32) (call $key_wait))
 (func $taken_wait (type $two) (param $0 i32) (param $1 i32) (result i32) (call $key_wait))
 (func $virtual_wait (param $0 i32) (result i32)
  (call_indirect (type $one) (local.get $0) (i32.load (i32.load (local.get $0)))))
 (func $virtual_show (param $0 i32) (result i32)
  (call_indirect (type $one) (local.get $0) (i32.load offset=4 (i32.load (local.get $0)))))
 (func $through_pointer (param $0 i32) (param $1 i32) (result i32)
  (call_indirect (type $one) (local.get $0) (local.get $1)))
 (func $through_other_pointer (param $0 i32) (param $1 i32) (result i32)
  (call_indirect (type $two) (local.get $0) (local.get $0) (local.get $1)))
 (func $invokes_wait (result i32) (call $invoke_ii (i32.const 5) (i32.const 0)))
 (func $invokes_other (result i32) (call $invoke_ii (i32.const 4) (i32.const 0)))
 (func $dynCall_ii (param $0 i32) (param $1 i32) (result i32)
  (call_indirect (type $one) (local.get $1) (local.get $0)))
 (func $main (result i32) (call $virtual_wait (i32.const 0)))
)
'''
# The page's table: the vtable's two functions first (the vtable holds indices 1 and 2), then the
# taken ones and those that only the invoke wrapper is handed.
PAGE_TABLE = '$Screen::wait $Screen::show $callback $invoked $waits_invoked $taken_wait'
# The same program with exception catching off: only the functions whose address it takes.
ADDRESS_TAKEN_TABLE = '$Screen::wait $Screen::show $callback $taken_wait'
SCRIPT = 'var asmLibraryArg={"a":__asyncjs__key_wait,"b":invoke_ii};'

WAITING = ['Screen::wait', 'waits_invoked', 'taken_wait', 'virtual_wait', 'through_other_pointer', 'invokes_wait',
           'dynCall_ii', 'main']
NEVER_WAITING = ['Screen::show', 'callback', 'invoked', 'virtual_show', 'through_pointer', 'invokes_other']


def write_page(folder, name, table):
    """A page of one file as the link writes it: the module in base64, the script's import table."""
    source = os.path.join(folder, name + '.wat')
    with open(source, 'w', encoding='utf-8') as out:
        out.write(PROGRAM.replace('TABLE', table))
    wasm = subprocess.run(['wasm-as', '-g', source, '-o', '-'], check=True, capture_output=True).stdout
    page = os.path.join(folder, name + '.html')
    with open(page, 'w', encoding='utf-8') as out:
        out.write('<script>var wasmBinaryFile="data:application/octet-stream;base64,' +
                  base64.b64encode(wasm).decode() + '";' + SCRIPT + '</script>')
    return page


class RemoveListTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp()
        listed = os.path.join(cls.folder, 'remove.txt')
        subprocess.run([sys.executable, os.path.join(TOOLS, 'asyncify_remove_list.py'), 'wasm-dis', listed,
                        write_page(cls.folder, 'page', PAGE_TABLE),
                        write_page(cls.folder, 'address_taken', ADDRESS_TAKEN_TABLE)], check=True)
        with open(listed, encoding='utf-8') as names:
            cls.listed = names.read().split('\n')

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    def test_what_can_reach_the_wait_stays_off_the_list(self):
        for name in WAITING:
            with self.subTest(name=name):
                self.assertNotIn(name, self.listed)

    def test_what_cannot_is_on_it(self):
        # The plain pointer of the virtual wait's type can name the callback only: a virtual
        # function is called through its vtable; the virtual call at slot 1 reaches show alone.
        for name in NEVER_WAITING:
            with self.subTest(name=name):
                self.assertIn(name, self.listed)

    def test_names_the_parser_would_misread(self):
        from asyncify_remove_list import list_entries
        names = ['keep\\28char*\\2c\\20int\\29', 'wait\\28char*\\2c\\20long\\29', 'operator<\\28int\\29', 'plain\\28int\\2c\\20int\\29']
        entries = list_entries(names, {'wait\\28char*\\2c\\20long\\29'})
        # `*` stands for the `, ` that the pattern's splitting at commas would lose; a pattern that
        # could match a waiting function, and unbalanced brackets, stay off.
        self.assertEqual(entries, ['keep(char**int)', 'plain(int, int)'])


if __name__ == '__main__':
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    TOOLS = sys.argv.pop()
    sys.path.insert(0, TOOLS)
    if not (shutil.which('wasm-as') and shutil.which('wasm-dis')):
        print("binaryen's wasm-as and wasm-dis are not installed")
        sys.exit(77)
    unittest.main()
