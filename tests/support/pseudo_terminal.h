// A pseudo-terminal that a test holds both ends of: the terminal (the side a program runs on) and
// the controller (the side a terminal program holds), each closed at the end unless the test
// closed it first. Through the controller the test types, reads what the program wrote (however
// long it takes to come through), drains it and resizes the terminal; the terminal's settings are
// read on the terminal's side.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace molvekan::testing {

class PseudoTerminal {
public:
    // The size the terminal starts with; the controller is non-blocking.
    explicit PseudoTerminal(unsigned short columns = 80, unsigned short rows = 30);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    int terminal() const { return terminal_; }
    int controller() const { return controller_; }
    void closeTerminal();
    // As a terminal program that has gone.
    void closeController();

    // Bytes typed on the keyboard of the terminal program.
    void type(std::string_view bytes) const;
    // What the program side has written: at least `expected` bytes, however long they take to come
    // through the pseudo-terminal (it hands them on in a work queue of the kernel), and whatever
    // follows them within 50 ms.
    std::string written(std::size_t expected = 0) const;
    // Reads what has been written so far and is there now; how many bytes.
    std::size_t drain() const;
    void resize(unsigned short columns, unsigned short rows) const;
    termios settings() const;

private:
    void readInto(std::string& out, int waitMs) const;

    int controller_ = -1;
    int terminal_ = -1;
};

// The settings that matter to a program that puts a terminal back as it found it: the modes and
// the control characters.
bool sameSettings(const termios& a, const termios& b);

}  // namespace molvekan::testing
