// Reading the console font from a file: plain or gzip-compressed PSF, from MOLVEKAN_FONT or the
// places where distributions install the standard 8x16 console font. The file is read within
// bounds: only a regular file (a FIFO would block the start, a device could read forever), of a
// limited size, decompressed to a limited size (a small gzip file can unpack to gigabytes).
#include "platform/native/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>

#include "platform/printable_text.h"

namespace molvekan {
namespace {

// Far above any real 8x16 font: 65536 glyphs of 16 bytes and a table naming each are about 1 MiB.
constexpr std::size_t kMostFileBytes = std::size_t{4} << 20;
constexpr std::size_t kMostFontBytes = std::size_t{4} << 20;
constexpr const char* kLimitText = "4 MiB";

std::string withReason(const char* what, int error) { return std::string(what) + " (" + std::strerror(error) + ")"; }

// Opens without blocking (a FIFO with no writer would wait forever) and keeps only regular files.
int openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) throw FontError(withReason("cannot open it", errno));
    struct stat st {};
    std::string refusal;
    if (::fstat(fd, &st) != 0) {
        refusal = withReason("cannot examine it", errno);
    } else if (!S_ISREG(st.st_mode)) {
        refusal = "not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > kMostFileBytes) {
        refusal = std::string("larger than ") + kLimitText + ", which no 8x16 console font is";
    }
    if (!refusal.empty()) {
        ::close(fd);
        throw FontError(refusal);
    }
    return fd;
}

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    const int fd = openRegularFile(path);
    gzFile file = gzdopen(fd, "rb");  // reads plain files unchanged too
    if (file == nullptr) {
        ::close(fd);
        throw FontError(withReason("cannot read it", errno));
    }
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[16384];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) {
        if (data.size() + static_cast<std::size_t>(got) > kMostFontBytes) {
            gzclose(file);
            throw FontError(std::string("unpacks to more than ") + kLimitText + ", which no 8x16 console font does");
        }
        data.insert(data.end(), buffer, buffer + got);
    }
    // Only a stream read to its end counts: zlib stops without a word where a gzip file is cut.
    int error = Z_OK;
    gzerror(file, &error);
    const bool whole = got == 0 && error == Z_OK && gzeof(file) != 0;
    gzclose(file);
    if (!whole)
        throw FontError(error == Z_BUF_ERROR ? "its compressed data is cut short" : "its compressed data is damaged");
    return data;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

Font loadFontFile(const std::string& path) {
    try {
        return parsePsfFont(readWholeFile(path));
    } catch (const FontError& e) {
        throw FontError("font " + printableForMessage(path) + ": " + e.what());
    }
}

const std::vector<std::string>& standardFontPaths() {
    static const std::vector<std::string> paths{
        "/usr/share/consolefonts/default8x16.psf.gz",       // Debian, Ubuntu: console-data
        "/usr/share/kbd/consolefonts/default8x16.psfu.gz",  // Arch, openSUSE: kbd
        "/usr/share/kbd/consolefonts/default8x16.psf.gz",
        "/usr/lib/kbd/consolefonts/default8x16.psfu.gz",  // Fedora, RHEL: kbd
        "/usr/lib/kbd/consolefonts/default8x16.psf.gz",    "/usr/share/consolefonts/default8x16.psfu.gz",
    };
    return paths;
}

Font findConsoleFont(const char* overridePath) {
    if (overridePath != nullptr && *overridePath != '\0') return loadFontFile(overridePath);
    // A standard font that is there but does not load is reported as it is, not as missing.
    for (const std::string& path : standardFontPaths()) {
        if (exists(path)) return loadFontFile(path);
    }
    throw FontError(
        "the 8x16 console font default8x16 was not found; install Debian's console-data package "
        "(sudo apt-get install console-data) or your distribution's kbd package, "
        "or point MOLVEKAN_FONT at an 8x16 PSF font");
}

}  // namespace molvekan
