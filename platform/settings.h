// The program's settings for one run: which display, which font, how the picture is scaled and
// coloured, where the snapshots and the outputs of a confirmed pass go, the variation the card is
// worked with, the start line laid with the marks, and the GPS the start can be taken from. Each
// is unset unless the command line or the environment gave it; the native build reads both
// (platform/command_line.h), the web page has none of its own (it asks for the variation and the
// start line in fields on the page).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace molvekan {

enum class Setting : std::size_t {
    Display,    // window, terminal or headless
    Font,       // a PSF font file
    Snapshot,   // the prefix of the snapshot files
    Marks,      // the GPX marks file
    Scale,      // fit or whole: how the window fits the picture to its size
    Palette,    // standard or daylight: the colours of the window and the terminal's 24-bit colours
    Card,       // the mark-laying card: a file, or "-" for standard output
    Variation,  // the magnetic variation for the card's magnetic bearings
    Nmea,       // where the NMEA 0183 sentences go: a file, a serial device or udp:HOST:PORT
    NmeaBaud,   // the serial device's rate
    // The start line: its length in metres, or the number of boats, their length in metres and the
    // factor (boat lengths per boat) it is found from; the degrees its pin end is turned upwind.
    Line,
    Fleet,
    BoatLength,
    LineFactor,
    LineBias,
    // Fixes in: where they come from (a serial device, udp:PORT, udp:HOST:PORT or gpsd[:HOST[:PORT]])
    // and the serial device's rate; how many good fixes make a mean, and the seconds they may take;
    // and whether the start's entries are typed from their mean ("1" when so).
    Gps,
    GpsBaud,
    Fixes,
    GpsWait,
    StartFromGps,
    Count
};

class Settings {
public:
    const std::optional<std::string>& operator[](Setting setting) const { return values_[index(setting)]; }
    // givenAs: how the user gave it, the option ("--card") or the variable ("MOLVEKAN_CARD"), which
    // a message about its value names.
    void set(Setting setting, std::string value, std::string givenAs) {
        values_[index(setting)] = std::move(value);
        givenAs_[index(setting)] = std::move(givenAs);
    }
    bool has(Setting setting) const { return values_[index(setting)].has_value(); }
    const std::string& givenAs(Setting setting) const { return givenAs_[index(setting)]; }

private:
    static constexpr std::size_t index(Setting setting) { return static_cast<std::size_t>(setting); }
    static constexpr std::size_t kCount = static_cast<std::size_t>(Setting::Count);

    std::array<std::optional<std::string>, kCount> values_;
    std::array<std::string, kCount> givenAs_;
};

}  // namespace molvekan
