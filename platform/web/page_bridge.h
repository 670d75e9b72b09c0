// The calls between the program and the page's script (page.js), the only place that talks to
// the browser. The waits give the browser its turn: the page keeps drawing and taking keys while
// the program waits for a key or pauses.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "course/recorded_pass.h"
#include "platform/palette.h"

namespace molvekan::page {

// The palettes the page shows the colour numbers in, the standard one and the daylight one; the
// page's own setting picks one and can change it at any time.
void usePalettes(const Palette& standard, const Palette& daylight);
// Shows one rectangle of a 640x480 picture of colour numbers, one byte a pixel, row after row,
// on the canvas: `width` x `height` pixels from (x, y).
void showPixels(const std::uint8_t* picture, int x, int y, int width, int height);
// Blanks the canvas.
void clearPicture();
// The next key typed, packed (packKey); waits for one when none is queued.
std::uint32_t nextKey();
bool keyWaiting();
void discardKeys();
// The bell tone (bell_tone.h).
void soundTone();
void sleep(int milliseconds);
// Gives the browser its turn when the program has kept it for longer than a frame or two.
void yieldWhenDue();
// Report text that is not for the picture: the browser's console.
void log(std::string_view text);

// Offers a document of the run's results for download: a link named `label`, outside the picture,
// that saves `content` from memory under `fileName`. The links go when the next run starts.
void offerDownload(std::string_view label, std::string_view fileName, std::string_view mediaType,
                   std::string_view content);
// Says in the downloads' place why a document is not offered.
void noteWithheldDownload(std::string_view text);
// Takes the links away, for those of a course laid again.
void clearDownloads();

// Shows the run's mark-laying card below the picture; it goes when the next run starts.
void showCard(std::string_view text);
// The text of the page's variation field, as the user typed it.
std::string variationField();
// Says beside the variation field why its text is not taken; an empty text takes the note away.
void noteVariation(std::string_view text);

// The texts of the page's start line fields, as the user typed them: the boats, their length, the
// line's length and the bias.
std::array<std::string, 4> startLineFields();
// Says beside the start line fields why they give no line; an empty text takes the note away.
void noteStartLine(std::string_view text);

// Where the input cursor stands, each time the picture is shown: the page offers "Start aus GPS"
// only while the form waits for the start's first entry.
void noteInputCursor(bool shown, int row, int column);
// Types the start's four entries from the browser's geolocation (the page checks first that the
// form still waits for them) and keeps them with the card's note for the pass that confirms them.
void typeGpsStart(const std::array<std::string, 4>& entries, std::string_view note);
// The start the page last typed from the geolocation in this run, with the card's note; nothing
// when it typed none.
struct GpsStartTyped {
    std::array<std::string, 4> entries;
    std::string note;
};
std::optional<GpsStartTyped> gpsStartTyped();

// Offers the "Kurs ändern" field, which lays this pass's course again for a new course and length:
// the page keeps the pass, its start line's settings with it, and hands it back with the field's
// texts (molvekan_relay). It goes when the next run starts.
void offerRelay(const RecordedPass& pass);
// Says beside the field why a new course was not laid; an empty text takes the note away.
void noteRelay(std::string_view text);

}  // namespace molvekan::page
