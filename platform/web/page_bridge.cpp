#include "platform/web/page_bridge.h"

#include <emscripten.h>

#include "platform/bell_tone.h"
#include "platform/picture_placement.h"
#include "platform/web/browser_keys.h"

// The page's script keeps its state in Module.molvekanPage (page.js).
EM_JS(void, molvekan_use_palettes, (const std::uint8_t* standard, const std::uint8_t* daylight),
      { Module.molvekanPage.usePalettes(standard, daylight); });
EM_JS(void, molvekan_show_pixels, (const std::uint8_t* picture, int x, int y, int width, int height),
      { Module.molvekanPage.showPixels(picture, x, y, width, height); });
EM_JS(void, molvekan_clear_picture, (), { Module.molvekanPage.clearPicture(); });
EM_ASYNC_JS(std::uint32_t, molvekan_next_key, (), { return await Module.molvekanPage.nextKey(); });
EM_JS(int, molvekan_key_waiting, (), { return Module.molvekanPage.keyWaiting() ? 1 : 0; });
EM_JS(void, molvekan_discard_keys, (), { Module.molvekanPage.discardKeys(); });
EM_JS(void, molvekan_sound_tone, (int hertz, int milliseconds),
      { Module.molvekanPage.soundTone(hertz, milliseconds); });
EM_ASYNC_JS(void, molvekan_sleep, (int milliseconds),
            { await new Promise(function(resume) { setTimeout(resume, milliseconds); }); });
EM_JS(int, molvekan_yield_due, (), { return Module.molvekanPage.yieldDue() ? 1 : 0; });
EM_JS(void, molvekan_log, (const char* text, int length), { console.log(UTF8ToString(text, length)); });
EM_JS(void, molvekan_offer_download,
      (const char* label, int labelLength, const char* name, int nameLength, const char* type, int typeLength,
       const char* content, int contentLength),
      {
          Module.molvekanPage.offerDownload(UTF8ToString(label, labelLength), UTF8ToString(name, nameLength),
                                            UTF8ToString(type, typeLength), UTF8ToString(content, contentLength));
      });
EM_JS(void, molvekan_note_withheld_download, (const char* text, int length),
      { Module.molvekanPage.noteWithheldDownload(UTF8ToString(text, length)); });
EM_JS(void, molvekan_show_card, (const char* text, int length),
      { Module.molvekanPage.showCard(UTF8ToString(text, length)); });
// The field's text in memory the program frees; at most 64 bytes of it are taken.
EM_JS(int, molvekan_variation_field, (char* buffer, int size),
      { return stringToUTF8(Module.molvekanPage.variationField().trim().slice(0, 32), buffer, size); });
EM_JS(void, molvekan_note_variation, (const char* text, int length),
      { Module.molvekanPage.noteVariation(UTF8ToString(text, length)); });
EM_JS(int, molvekan_line_field, (int field, char* buffer, int size),
      { return stringToUTF8(Module.molvekanPage.lineField(field).trim().slice(0, 32), buffer, size); });
EM_JS(void, molvekan_note_start_line, (const char* text, int length),
      { Module.molvekanPage.noteStartLine(UTF8ToString(text, length)); });
EM_JS(void, molvekan_clear_downloads, (), { Module.molvekanPage.clearDownloads(); });
EM_JS(void, molvekan_note_input_cursor, (int shown, int row, int column),
      { Module.molvekanPage.noteInputCursor(shown != 0, row, column); });
// The entries one a line, then the note.
EM_JS(void, molvekan_type_gps_start, (const char* text, int length),
      { Module.molvekanPage.typeGpsStart(UTF8ToString(text, length)); });
// The same text back, or an empty one; at most `size` bytes.
EM_JS(int, molvekan_gps_start_typed, (char* buffer, int size),
      { return stringToUTF8(Module.molvekanPage.gpsStartTyped(), buffer, size); });
// Each Single of the pass crosses as a double, so none is changed; its start line as five numbers
// after them (lineNumbers).
EM_JS(void, molvekan_offer_relay, (const double* numbers, int count),
      { Module.molvekanPage.offerRelay(Array.from(HEAPF64.subarray(numbers >> 3, (numbers >> 3) + count))); });
EM_JS(void, molvekan_note_relay, (const char* text, int length),
      { Module.molvekanPage.noteRelay(UTF8ToString(text, length)); });

// Called by the page for each key event: the packed key, or 0 when the event is no key of the
// keyboard (the page then leaves it to the browser).
extern "C" EMSCRIPTEN_KEEPALIVE std::uint32_t molvekan_key_from_browser(const char* key, unsigned modifiers) {
    const auto translated = molvekan::keyFromBrowser(key, modifiers);
    return translated ? molvekan::packKey(*translated) : 0;
}

// Called by the page to fit the picture into width x height device pixels: the picture's width
// there (its height is three quarters of it) under the fitting rule, or the whole-factor rule
// when `whole` is not 0.
extern "C" EMSCRIPTEN_KEEPALIVE int molvekan_picture_width(int width, int height, int whole) {
    return molvekan::placePicture(width, height, whole != 0 ? molvekan::ScaleRule::Whole : molvekan::ScaleRule::Fit)
        .width;
}

namespace molvekan::page {
namespace {

// Texts cross to the page as bytes and a length, UTF-8 as the program writes them.
int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

// A field's text as `read` puts it into a buffer of the program's: the length it wrote.
template <typename Read>
std::string fieldText(Read read) {
    char buffer[128] = {};
    const int length = read(buffer, static_cast<int>(sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace

// A palette crosses as its 16 colours of three bytes each.
static_assert(sizeof(Palette) == 16 * 3);

void usePalettes(const Palette& standard, const Palette& daylight) {
    molvekan_use_palettes(&standard.front().red, &daylight.front().red);
}
void showPixels(const std::uint8_t* picture, int x, int y, int width, int height) {
    molvekan_show_pixels(picture, x, y, width, height);
}
void clearPicture() { molvekan_clear_picture(); }
std::uint32_t nextKey() { return molvekan_next_key(); }
bool keyWaiting() { return molvekan_key_waiting() != 0; }
void discardKeys() { molvekan_discard_keys(); }
void soundTone() { molvekan_sound_tone(kBellFrequencyHz, kBellDurationMs); }
void sleep(int milliseconds) { molvekan_sleep(milliseconds); }
void yieldWhenDue() {
    if (molvekan_yield_due() != 0) molvekan_sleep(0);
}
void log(std::string_view text) { molvekan_log(text.data(), lengthOf(text)); }

void offerDownload(std::string_view label, std::string_view fileName, std::string_view mediaType,
                   std::string_view content) {
    molvekan_offer_download(label.data(), lengthOf(label), fileName.data(), lengthOf(fileName), mediaType.data(),
                            lengthOf(mediaType), content.data(), lengthOf(content));
}

void noteWithheldDownload(std::string_view text) { molvekan_note_withheld_download(text.data(), lengthOf(text)); }

void showCard(std::string_view text) { molvekan_show_card(text.data(), lengthOf(text)); }

std::string variationField() { return fieldText(molvekan_variation_field); }

void noteVariation(std::string_view text) { molvekan_note_variation(text.data(), lengthOf(text)); }

std::array<std::string, 4> startLineFields() {
    std::array<std::string, 4> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] =
            fieldText([i](char* buffer, int size) { return molvekan_line_field(static_cast<int>(i), buffer, size); });
    }
    return texts;
}

void noteStartLine(std::string_view text) { molvekan_note_start_line(text.data(), lengthOf(text)); }

void clearDownloads() { molvekan_clear_downloads(); }

void offerRelay(const RecordedPass& pass) {
    const std::array<double, 5> line = lineNumbers(pass.line);
    const std::array<double, 11> numbers{pass.start[0], pass.start[1],  pass.start[2], pass.start[3],
                                         pass.course,   pass.legLength, line[0],       line[1],
                                         line[2],       line[3],        line[4]};
    molvekan_offer_relay(numbers.data(), static_cast<int>(numbers.size()));
}

void noteRelay(std::string_view text) { molvekan_note_relay(text.data(), lengthOf(text)); }

void noteInputCursor(bool shown, int row, int column) { molvekan_note_input_cursor(shown ? 1 : 0, row, column); }

void typeGpsStart(const std::array<std::string, 4>& entries, std::string_view note) {
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    text += note;
    molvekan_type_gps_start(text.data(), lengthOf(text));
}

std::optional<GpsStartTyped> gpsStartTyped() {
    const std::string text = fieldText(molvekan_gps_start_typed);
    GpsStartTyped typed;
    std::size_t at = 0;
    for (std::string& entry : typed.entries) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        entry = text.substr(at, end - at);
        at = end + 1;
    }
    typed.note = text.substr(at);
    return typed;
}

}  // namespace molvekan::page
