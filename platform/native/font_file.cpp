// Reading the console font from a file: plain or gzip-compressed PSF, from MOLVEKAN_FONT or the
// places where distributions install the standard 8x16 console font. The file is read within
// bounds: only a regular file (a FIFO would block the start, a device could read forever), of a
// limited size, decompressed to a limited size (a small gzip file can unpack to gigabytes). It is
// read at every start, so with the least work: one read, one call of the decompressor.
#include "platform/native/font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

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

// The whole file in one read where it can: its size is known and bounded.
std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    const int fd = openRegularFile(path);
    struct stat st {};
    ::fstat(fd, &st);
    // One byte more than the file has, to see it grow meanwhile.
    std::vector<std::uint8_t> data(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            throw FontError(withReason("cannot read it", error));
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMostFileBytes)
        throw FontError(std::string("larger than ") + kLimitText + ", which no 8x16 console font is");
    data.resize(got);
    return data;
}

bool isGzip(const std::vector<std::uint8_t>& data) { return data.size() >= 2 && data[0] == 0x1F && data[1] == 0x8B; }

// The first gzip member unpacked in one call into room for more than any font: zlib then needs no
// window of its own. The room is only reserved; what the font does not fill is never touched.
std::vector<std::uint8_t> unpacked(std::vector<std::uint8_t>& packed) {
    const std::unique_ptr<std::uint8_t[]> room(new std::uint8_t[kMostFontBytes + 1]);
    z_stream stream{};
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw FontError("cannot unpack it (out of memory)");
    stream.next_in = packed.data();
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = room.get();
    stream.avail_out = static_cast<uInt>(kMostFontBytes + 1);
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t size = stream.total_out;
    const bool inputLeft = stream.avail_in > 0;
    inflateEnd(&stream);
    if (status == Z_STREAM_END) return std::vector<std::uint8_t>(room.get(), room.get() + size);
    if (size > kMostFontBytes)
        throw FontError(std::string("unpacks to more than ") + kLimitText + ", which no 8x16 console font does");
    // Only a stream read to its end counts: one that wants more input than there is was cut short.
    throw FontError(status == Z_BUF_ERROR && !inputLeft ? "its compressed data is cut short"
                                                        : "its compressed data is damaged");
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 || errno != ENOENT;
}

}  // namespace

Font loadFontFile(const std::string& path) {
    try {
        std::vector<std::uint8_t> data = readWholeFile(path);
        if (isGzip(data)) data = unpacked(data);
        return parsePsfFont(data);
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
