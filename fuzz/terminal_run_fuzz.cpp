// Whole runs as a terminal sees them: arbitrary bytes typed at a terminal go through the key
// decoder into the program on the fake platform, and every picture with the cells the console
// changed through the terminal renderer into a model terminal, in a size and colour depth the input
// picks, with resizes between frames. Fails on any control byte, escape sequence the renderer does
// not list, invalid UTF-8 or C1 code point in the output, and on any cell or cursor the model
// terminal shows other than the whole picture (so also where a changed cell went unnamed). Every
// cell is compared after every frame; only the cells whose pixels changed since the last frame are
// read again (by comparing the pixels themselves, not the cells the console named).
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/cell_recognition.h"
#include "platform/key_decoder.h"
#include "platform/terminal/terminal_renderer.h"
#include "tests/support/fake_platform.h"
#include "tests/support/terminal_model.h"

namespace {

using namespace molvekan;
using molvekan::testing::FakePlatform;
using molvekan::testing::RecordingPort;
using molvekan::testing::TerminalModel;

// Bounds the run so that each input stays quick: the program reads at most this many keys.
constexpr std::size_t kMostKeyBytes = 2048;

void require(bool condition) {
    if (!condition) std::abort();
}

// The size of a terminal from one byte: mostly around 80x30, sometimes too small, sometimes larger.
TerminalSize sizeFrom(std::uint8_t byte) {
    constexpr std::array<TerminalSize, 8> kSizes{
        {{80, 30}, {81, 31}, {100, 40}, {79, 30}, {80, 29}, {1, 1}, {120, 35}, {20, 2}}};
    return kSizes[byte % kSizes.size()];
}

class TerminalPlatform : public FakePlatform {
public:
    TerminalPlatform(ColourDepth depth, std::array<TerminalSize, 2> sizes)
        : depth_(depth), sizes_(sizes), renderer_(font(), depth), recognizer_(font()), model_(sizes[0]) {
        renderer_.resize(sizes[0]);
        for (std::size_t colour = 0; colour < foregrounds_.size(); ++colour)
            foregrounds_[colour] = testing::foregroundFor(static_cast<std::uint8_t>(colour), depth);
    }

    void present(const Surface& surface, const CursorOverlay& cursor, const ChangedCells& changed) override {
        FakePlatform::present(surface, cursor, changed);
        if (presents % 3 == 0) resize(sizes_[static_cast<std::size_t>(presents / 3) % sizes_.size()]);
        renderer_.setKeyPromptWaiting(!cursor.shown);
        renderer_.setPicture(surface, cursor, changed);
        std::string out;
        renderer_.render(out);
        for (; bellsSent_ < bells; ++bellsSent_) TerminalRenderer::appendBell(out);
        model_.apply(out);
        require(model_.errors().empty());
        if (renderer_.showsPicture()) checkPicture(surface, cursor);
    }

    void snapshotPoint(const Surface&) override {}  // nothing to keep: the frames are checked as they go

private:
    // A new size: the terminal keeps its cursor's shape, colour and visibility, not its contents.
    void resize(TerminalSize size) {
        if (size == model_.size()) return;
        TerminalModel resized(size);
        resized.cursorVisible = model_.cursorVisible;
        resized.cursorShape = model_.cursorShape;
        resized.cursorColour = model_.cursorColour;
        model_ = resized;
        renderer_.resize(size);
    }

    // What each cell of the picture reads as: read again only where its pixels changed.
    void readPicture(const Surface& surface) {
        for (int row = 1; row <= kTextRows; ++row) {
            if (pictureRead_ && sameRow(surface, read_, row)) continue;
            for (int column = 1; column <= kTextColumns; ++column) {
                if (pictureRead_ && sameCell(surface, read_, row, column)) continue;
                views_[index(row, column)] = recognizer_.recognize(surface, row, column);
            }
        }
        read_ = surface;
        pictureRead_ = true;
    }

    static bool sameRow(const Surface& a, const Surface& b, int row) {
        const auto first = static_cast<std::size_t>((row - 1) * kCellHeight * kSurfaceWidth);
        return std::memcmp(&a.pixels[first], &b.pixels[first], kCellHeight * kSurfaceWidth) == 0;
    }

    static bool sameCell(const Surface& a, const Surface& b, int row, int column) {
        for (int line = 0; line < kCellHeight; ++line) {
            const auto first =
                static_cast<std::size_t>(((row - 1) * kCellHeight + line) * kSurfaceWidth + (column - 1) * kCellWidth);
            if (std::memcmp(&a.pixels[first], &b.pixels[first], kCellWidth) != 0) return false;
        }
        return true;
    }

    static std::size_t index(int row, int column) {
        return static_cast<std::size_t>((row - 1) * kTextColumns + (column - 1));
    }

    void checkPicture(const Surface& surface, const CursorOverlay& cursor) {
        readPicture(surface);
        const int top = (model_.size().rows - kTextRows) / 2;
        const int left = (model_.size().columns - kTextColumns) / 2;
        for (int row = 1; row <= kTextRows; ++row) {
            for (int column = 1; column <= kTextColumns; ++column) {
                const CellView& wanted = views_[index(row, column)];
                const TerminalModel::Cell& shown = model_.at(top + row, left + column);
                require(shown.character == wanted.character);
                if (wanted.kind == CellView::Kind::Blank) continue;
                require(shown.foreground == foregrounds_[wanted.colour & 0x0F]);
                if (depth_ == ColourDepth::None) require(shown.bold == (wanted.colour >= 8));
            }
        }
        require(model_.cursorVisible == cursor.shown);
        if (cursor.shown) {
            require(model_.cursorRow == top + cursor.row && model_.cursorColumn == left + cursor.column);
            require(model_.cursorShape == (cursor.insertMode ? 4 : 2));
        }
    }

    ColourDepth depth_;
    std::array<TerminalSize, 2> sizes_;
    TerminalRenderer renderer_;
    CellRecognizer recognizer_;
    TerminalModel model_;
    int bellsSent_ = 0;
    std::array<std::string, 16> foregrounds_;  // the SGR parameters of each palette colour
    Surface read_{};                           // the pixels `views_` were read from
    bool pictureRead_ = false;
    std::array<CellView, kTextRows * kTextColumns> views_{};
};

std::vector<Key> keysOf(std::string_view bytes) {
    KeyDecoder decoder(KeyDecoder::Source::Terminal);
    decoder.feed(bytes);
    decoder.flush();
    std::vector<Key> keys;
    while (auto key = decoder.next()) keys.push_back(*key);
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto depth = static_cast<ColourDepth>(data[0] & 3);
    TerminalPlatform platform(depth, {sizeFrom(data[1]), sizeFrom(data[2])});
    const std::string_view bytes(reinterpret_cast<const char*>(data + 3), std::min(size - 3, kMostKeyBytes));
    platform.type(keysOf(bytes));
    platform.keyboardConsole = (data[0] & 2) != 0;
    platform.screenConsole = platform.keyboardConsole;
    Console console(platform);
    RecordingPort port(platform);
    try {
        runProgram(console, port);
    } catch (const ProgramEnd&) {
    }
    return 0;
}
