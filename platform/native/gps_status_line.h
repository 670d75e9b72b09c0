// The status line of a wait for fixes ("GPS: 3/10 Fixe, 1 verworfen") on standard error. On a
// terminal it is written over in place as fixes come in and taken away when the wait ends, before
// anything else is shown there; elsewhere (a file, a pipe) it is written once, as it stands when a
// wait ends well, where asked for.
#pragma once

#include <string>

namespace molvekan {

class GpsStatusLine {
public:
    // lineAtEnd: elsewhere than on a terminal, write the line once at the end of a wait.
    explicit GpsStatusLine(bool lineAtEnd);
    ~GpsStatusLine();
    GpsStatusLine(const GpsStatusLine&) = delete;
    GpsStatusLine& operator=(const GpsStatusLine&) = delete;

    void show(const std::string& text);
    // The wait is over: the line is taken off the terminal, or written where asked for when the
    // wait ended well.
    void end(bool well);

private:
    bool terminal_;
    bool lineAtEnd_;
    bool showing_ = false;
    std::string text_;
};

}  // namespace molvekan
