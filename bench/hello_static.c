/* The least a program can start with: statically linked C that prints a line and ends. */
#include <stdio.h>

int main(void) {
    fputs("hello\n", stdout);
    return 0;
}
