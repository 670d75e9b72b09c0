// Reading the console font from a file: plain or gzip-compressed PSF, from MOLVEKAN_FONT or the
// places where distributions install the standard 8x16 console font.
#include "platform/native/font_file.h"

#include <zlib.h>

namespace molvekan {
namespace {

std::vector<std::uint8_t> readWholeFile(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");  // reads plain files unchanged too
    if (file == nullptr) throw FontError("cannot open " + path);
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[16384];
    int got = 0;
    while ((got = gzread(file, buffer, sizeof buffer)) > 0) data.insert(data.end(), buffer, buffer + got);
    const bool failed = got < 0;
    gzclose(file);
    if (failed) throw FontError("cannot read " + path);
    return data;
}

}  // namespace

Font loadFontFile(const std::string& path) {
    try {
        return parsePsfFont(readWholeFile(path));
    } catch (const FontError& e) {
        const std::string what = e.what();
        throw FontError(what.find(path) == std::string::npos ? path + ": " + what : what);
    }
}

const std::vector<std::string>& standardFontPaths() {
    static const std::vector<std::string> paths{
        "/usr/share/consolefonts/default8x16.psf.gz",    // Debian, Ubuntu: console-data
        "/usr/share/kbd/consolefonts/default8x16.psfu.gz",  // Arch, openSUSE: kbd
        "/usr/share/kbd/consolefonts/default8x16.psf.gz",
        "/usr/lib/kbd/consolefonts/default8x16.psfu.gz",  // Fedora, RHEL: kbd
        "/usr/lib/kbd/consolefonts/default8x16.psf.gz",
        "/usr/share/consolefonts/default8x16.psfu.gz",
    };
    return paths;
}

Font findConsoleFont(const char* overridePath) {
    if (overridePath != nullptr && *overridePath != '\0') return loadFontFile(overridePath);
    for (const std::string& path : standardFontPaths()) {
        try {
            return loadFontFile(path);
        } catch (const FontError&) {
            // try the next place
        }
    }
    throw FontError(
        "the VGA console font default8x16 was not found; install Debian's console-data package "
        "(sudo apt-get install console-data) or your distribution's kbd package, "
        "or point MOLVEKAN_FONT at an 8x16 PSF font");
}

}  // namespace molvekan
