// The C++ program the start-up figures measure the program against: it prints a line and ends.
#include <iostream>

int main() { std::cout << "hello\n"; }
