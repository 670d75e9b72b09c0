/*
 * Keeps the latest text in text_ and, on a terminal, redraws it in place; end wipes it and makes
 * the object ready for another wait.
 */
#include "platform/native/gps_status_line.h"

#include <unistd.h>

#include "platform/posix/write_all.h"

namespace molvekan {
namespace {

// To the start of the line, and the rest of it blank.
constexpr std::string_view kOverLine = "\r\x1b[K";

}  // namespace

GpsStatusLine::GpsStatusLine(bool lineAtEnd) : terminal_(::isatty(STDERR_FILENO) == 1), lineAtEnd_(lineAtEnd) {}

GpsStatusLine::~GpsStatusLine() { end(false); }

void GpsStatusLine::show(const std::string& text) {
    // The same text is drawn again only when a terminal no longer shows it.
    if (text == text_ && (showing_ || !terminal_)) return;
    text_ = text;
    if (!terminal_) return;
    writeAll(STDERR_FILENO, std::string(kOverLine) + text);
    showing_ = true;
}

void GpsStatusLine::end(bool well) {
    if (showing_) writeAll(STDERR_FILENO, kOverLine);
    // text_ is empty when nothing was shown since the last end, and then no line is written.
    if (!terminal_ && well && lineAtEnd_ && !text_.empty()) writeAll(STDERR_FILENO, text_ + "\n");
    showing_ = false;
    text_.clear();
}

}  // namespace molvekan
