// The floor of a console program's start-up: a C++ program that prints a line.
#include <iostream>

int main() {
    std::cout << "Azelo\n";
}
