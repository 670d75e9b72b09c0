// Turns a byte stream (a terminal's input or a redirected standard input) into the console's keys:
// printable UTF-8 into code page 437 bytes, control bytes into the keys that give them,
// and ESC sequences of the xterm, VT220, rxvt and Linux console families into named extended keys.
// Bytes may arrive split across reads: a partial sequence or character is held until the rest
// comes or flush() says no more follows. No byte of an escape sequence ever comes out as typed.
//
// Two sources: a terminal's keyboard, and redirected input (standard input a pipe or a file, which
// a script writes: it has no timing that could tell Esc typed before a key from Alt with it).
//
// Single bytes: 0 is Ctrl-2; 8 and 127 are Backspace (8); 13 is Enter; 10 is Enter (redirected,
// where CR LF is one Enter too) or Ctrl-J (terminal); the other bytes 1..31 are themselves. A lone
// ESC is Esc (27) once a byte follows that cannot continue it, or on flush(); in redirected input
// every byte after ESC but [ and O cannot. Well-formed UTF-8 gives the code page
// 437 byte of its character, or nothing when the code page lacks it or puts it below byte 32 ("§",
// "♪": typed, they must not act as the control keys of those bytes); a byte that is not part of
// valid UTF-8 is its own code page 437 character.
//
// Escape sequences (CSI is ESC [, SS3 is ESC O; m is xterm's modifier parameter, 1 plus the bits
// Shift 1, Alt 2, Ctrl 4, Meta 8, and Meta counts as Alt; m = 1 or left out is no modifier):
//   CSI A B C D, SS3 A B C D             Up, Down, Right, Left
//   CSI H F, SS3 H F                     Home, End
//   SS3 P Q R S                          F1..F4
//   CSI 1;m X, SS3 1;m X, CSI m X, SS3 m X   any of the above (X) with modifiers: CSI 1;5D
//                                        Ctrl-Left, CSI 1;5F Ctrl-End, CSI 1;2P Shift-F1, SS3 5D
//   CSI Z                                Shift-Tab
//   CSI a b c d                          Shift-Up, -Down, -Right, -Left (rxvt)
//   SS3 a b c d                          Ctrl-Up, -Down, -Right, -Left (rxvt)
//   CSI [A .. CSI [E                     F1..F5 (Linux console)
//   CSI n ~, CSI n;m ~                   n = 1 or 7 Home, 4 or 8 End, 2 Ins, 3 Del, 5 PgUp,
//                                        6 PgDn, 11..15 F1..F5, 17..21 F6..F10, 23 F11, 24 F12,
//                                        25 26 28 29 31 32 33 34 Shift-F3..Shift-F10: CSI 5;5~ is
//                                        Ctrl-PgUp
//   CSI n $, CSI n ^, CSI n @            rxvt: CSI n ~ with Shift, with Ctrl, with Ctrl and Shift
//   SS3 M, SS3 j..y, SS3 X               the keypad in application mode: Enter, * + , - . / 0..9, =
//   ESC a..z, ESC A..Z                   terminal: Alt with the letter (ESC O: when no SS3 comes of
//                                        it); redirected: Esc, then the letter
//   ESC 1..9 0 - =                       terminal: Alt with the top-row key; redirected: Esc, then the key
//   CSI 200~, CSI 201~                   bracketed paste markers: dropped, the pasted bytes are typed
//   CSI M b x y, CSI < ... M or m        mouse reports: swallowed
//   CSI I, CSI O                         focus reports: swallowed
//   any other CSI (parameter bytes 0x30..0x3F, intermediate bytes 0x20..0x2F, a final byte
//   0x40..0x7E) or SS3 (parameter bytes, a final byte): swallowed whole. A byte outside these
//   ranges breaks a sequence off; what came of it is swallowed, and the byte counts afresh.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "platform/key.h"
#include "platform/utf8.h"

namespace molvekan {

class KeyDecoder {
public:
    // Redirected: LF, CR and CR LF are each one Enter, ESC is never Alt. Terminal: CR is Enter, LF is
    // Ctrl-J, ESC and a letter or top-row key is Alt with it.
    enum class Source { Redirected, Terminal };

    // How long held bytes wait for the rest of their sequence before flush() is due: a lone ESC
    // is the Esc key only when nothing follows within this time.
    static constexpr int kSequenceWaitMs = 50;

    explicit KeyDecoder(Source source);

    void feed(std::string_view bytes);
    // The next complete key, if one is ready.
    std::optional<Key> next();
    bool keyReady() const { return !keys_.empty(); }
    // Bytes are held that may be the start of a longer sequence.
    bool holdsPartial() const { return state_ != State::Ground; }
    // No more bytes follow for now: held bytes are taken as the keys they are on their own.
    void flush();
    // Drops the keys ready; a sequence still being received stays held.
    void discardReady() { keys_.clear(); }

private:
    enum class State : std::uint8_t { Ground, Escape, Csi, Ss3, LinuxFunction, MouseReport, Utf8 };

    // The parameter bytes of the CSI or SS3 sequence being received.
    struct Parameters {
        std::array<std::uint16_t, 3> values{};  // 0 where a parameter is left out
        std::uint8_t count = 0;                 // parameters begun; 0 while none came
        bool unusual = false;                   // a private marker, a sub-parameter, an intermediate byte, too many
        bool any() const { return count > 0 || unusual; }
        void add(std::uint8_t parameterByte);
    };

    void step(std::uint8_t byte);
    void onGround(std::uint8_t byte);
    void onEscape(std::uint8_t byte);
    void onSequence(std::uint8_t byte);
    void onLinuxFunction(std::uint8_t byte);
    void onMouseReport();
    void onUtf8(std::uint8_t byte);
    void beginSequence(State state);
    void beginUtf8(std::uint8_t lead);
    void characterTyped(char32_t codePoint);
    void finishSequence(std::uint8_t finalByte);
    // Ends what is held: an ESC or introducer with nothing after it becomes keys, a begun sequence
    // is swallowed, the bytes of a cut UTF-8 character are their own code page 437 characters.
    void abandon();

    Source source_;
    State state_ = State::Ground;
    Parameters parameters_;
    Utf8Reader partial_;  // a character whose continuation bytes are still to come
    std::uint8_t mouseBytesLeft_ = 0;
    bool afterCarriageReturn_ = false;
    std::deque<Key> keys_;
};

}  // namespace molvekan
