#include "platform/native/system_platform.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/native/write_all.h"

namespace molvekan {

SystemPlatform::SystemPlatform(Font font, std::unique_ptr<Display> display, std::unique_ptr<KeySource> keys,
                               SnapshotSeries snapshots, MarksFile marksFile)
    : font_(font),
      display_(std::move(display)),
      ownKeys_(std::move(keys)),
      snapshots_(std::move(snapshots)),
      marksFile_(std::move(marksFile)) {}

SystemPlatform::~SystemPlatform() {
    display_.reset();
    writeAll(STDERR_FILENO, notices_);
}

void SystemPlatform::present(const Surface& surface, const CursorOverlay& cursor) {
    display_->present(surface, cursor);
}

void SystemPlatform::pause(int milliseconds) {
    timespec wait{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

void SystemPlatform::marksShown(const MarkWaypoints& marks) {
    if (const auto notice = marksFile_.write(marks)) notices_ += *notice;
}

void SystemPlatform::writeStandardOutput(std::string_view text) { writeAll(STDOUT_FILENO, text); }

}  // namespace molvekan
