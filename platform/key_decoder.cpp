/*
 * Turns the bytes of a terminal or of redirected input into keys with a state machine. feed()
 * passes each byte to step(), which hands it to the handler of the current state; finished keys
 * wait in keys_ until next() takes them in order. The state outlives a call, so an escape sequence
 * or a UTF-8 character may be split over several reads. Sequences are collected as parameters and
 * looked up by their final byte in the tables here. flush() settles whatever is still unfinished,
 * such as a lone ESC.
 */
#include "platform/key_decoder.h"

#include <algorithm>
#include <span>

#include "platform/cp437.h"

namespace molvekan {
namespace {

constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlJ = 10;
constexpr std::uint8_t kBackspace = 8;

using modifier::kAlt;
using modifier::kCtrl;
using modifier::kShift;

constexpr Key character(std::uint8_t byte) { return Key::character(byte); }
constexpr Key named(ExtendedKey key, std::uint8_t modifiers = modifier::kNone) { return Key::named(key, modifiers); }

// The sequence a final byte closes.
enum class Form : std::uint8_t { Csi, Ss3, LinuxConsole };

struct FinalKey {
    char finalByte;
    Key key;
};

// What a final byte means after CSI and after SS3 alike.
constexpr auto kCsiAndSs3Keys = std::to_array<FinalKey>({
    {'A', named(ExtendedKey::Up)},
    {'B', named(ExtendedKey::Down)},
    {'C', named(ExtendedKey::Right)},
    {'D', named(ExtendedKey::Left)},
    {'H', named(ExtendedKey::Home)},
    {'F', named(ExtendedKey::End)},
    {'P', named(ExtendedKey::F1)},
    {'Q', named(ExtendedKey::F2)},
    {'R', named(ExtendedKey::F3)},
    {'S', named(ExtendedKey::F4)},
});

// Lower-case finals are rxvt's arrows: with Shift after CSI, with Ctrl after SS3.
constexpr auto kCsiOnlyKeys = std::to_array<FinalKey>({
    {'Z', named(ExtendedKey::Tab, kShift)},
    {'a', named(ExtendedKey::Up, kShift)},
    {'b', named(ExtendedKey::Down, kShift)},
    {'c', named(ExtendedKey::Right, kShift)},
    {'d', named(ExtendedKey::Left, kShift)},
});

constexpr auto kSs3OnlyKeys = std::to_array<FinalKey>({
    {'a', named(ExtendedKey::Up, kCtrl)},
    {'b', named(ExtendedKey::Down, kCtrl)},
    {'c', named(ExtendedKey::Right, kCtrl)},
    {'d', named(ExtendedKey::Left, kCtrl)},
    // The keypad in application mode gives what it gives with Num Lock on.
    {'M', character(kEnter)},
    {'X', character('=')},
    {'j', character('*')},
    {'k', character('+')},
    {'l', character(',')},
    {'m', character('-')},
    {'n', character('.')},
    {'o', character('/')},
    {'p', character('0')},
    {'q', character('1')},
    {'r', character('2')},
    {'s', character('3')},
    {'t', character('4')},
    {'u', character('5')},
    {'v', character('6')},
    {'w', character('7')},
    {'x', character('8')},
    {'y', character('9')},
});

// These follow ESC [ [, where 'A' is F1 and not the Up it means after a plain CSI; this form
// therefore shares no rows with the others.
constexpr auto kLinuxConsoleKeys = std::to_array<FinalKey>({
    {'A', named(ExtendedKey::F1)},
    {'B', named(ExtendedKey::F2)},
    {'C', named(ExtendedKey::F3)},
    {'D', named(ExtendedKey::F4)},
    {'E', named(ExtendedKey::F5)},
});

// CSI n ~ and rxvt's forms of it: the number names the key.
struct NumberedKey {
    std::uint16_t number;
    Key key;
};

// rxvt and the Linux console send Shift-F1 and Shift-F2 as F11 and F12: only Shift-F3 on differ.
// clang-format off
constexpr auto kNumberedKeys = std::to_array<NumberedKey>({
    {1, named(ExtendedKey::Home)},         {2, named(ExtendedKey::Insert)},
    {3, named(ExtendedKey::Delete)},       {4, named(ExtendedKey::End)},
    {5, named(ExtendedKey::PageUp)},       {6, named(ExtendedKey::PageDown)},
    {7, named(ExtendedKey::Home)},         {8, named(ExtendedKey::End)},
    {11, named(ExtendedKey::F1)},          {12, named(ExtendedKey::F2)},
    {13, named(ExtendedKey::F3)},          {14, named(ExtendedKey::F4)},
    {15, named(ExtendedKey::F5)},          {17, named(ExtendedKey::F6)},
    {18, named(ExtendedKey::F7)},          {19, named(ExtendedKey::F8)},
    {20, named(ExtendedKey::F9)},          {21, named(ExtendedKey::F10)},
    {23, named(ExtendedKey::F11)},         {24, named(ExtendedKey::F12)},
    {25, named(ExtendedKey::F3, kShift)},  {26, named(ExtendedKey::F4, kShift)},
    {28, named(ExtendedKey::F5, kShift)},  {29, named(ExtendedKey::F6, kShift)},
    {31, named(ExtendedKey::F7, kShift)},  {32, named(ExtendedKey::F8, kShift)},
    {33, named(ExtendedKey::F9, kShift)},  {34, named(ExtendedKey::F10, kShift)},
});
// clang-format on

// The final bytes that close a numbered key, and the modifiers rxvt says with them.
struct NumberedFinal {
    char finalByte;
    std::uint8_t modifiers;
};

// With number 3, which is Delete, '~' gives the plain key, '$' Shift-Delete, '^' Ctrl-Delete and
// '@' Ctrl-Shift-Delete.
constexpr auto kNumberedFinals = std::to_array<NumberedFinal>({
    {'~', modifier::kNone},
    {'$', kShift},
    {'^', kCtrl},
    {'@', static_cast<std::uint8_t>(kCtrl | kShift)},
});

// Bytes that are keys on their own, outside of ESC, newlines and UTF-8.
Key plainKey(std::uint8_t byte) {
    // A byte key is 1..255, so NUL has to become a named key.
    if (byte == 0) return Key::ctrl2();
    if (byte == 127) return character(kBackspace);
    return character(byte);
}

// The three ranges do not overlap, but '[' is itself a final byte, which matters for the order of
// tests in onSequence.
bool isParameterByte(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool isIntermediateByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// xterm's modifier parameter; a value the bits cannot make leaves the sequence unknown.
std::optional<std::uint8_t> modifiersOf(std::uint16_t parameter) {
    // The parameter is 1 plus a sum of bits: Shift 1, Alt 2, Ctrl 4, Meta 8. So 6 gives bits 5,
    // Shift and Ctrl. Meta counts as Alt, and 0 or 1 means no modifier. Four bits reach 15 at
    // most, hence the limit of 16.
    if (parameter <= 1) return modifier::kNone;
    if (parameter > 16) return std::nullopt;
    const unsigned bits = parameter - 1u;
    std::uint8_t modifiers = modifier::kNone;
    if (bits & 1u) modifiers |= kShift;
    if (bits & (2u | 8u)) modifiers |= kAlt;
    if (bits & 4u) modifiers |= kCtrl;
    return modifiers;
}

// Modifiers only mean something to a named key: the keypad's characters are taken as they are.
std::optional<Key> withModifiers(Key key, std::uint16_t parameter) {
    const auto modifiers = modifiersOf(parameter);
    if (!modifiers) return std::nullopt;
    // The modifiers are added to those the table row or the final byte already gave, not put in
    // their place.
    if (key.kind == Key::Kind::Named) key.modifiers |= *modifiers;
    return key;
}

using ParameterList = std::span<const std::uint16_t>;

// The first parameter is the key's number, the optional second its modifiers: "3;5" before '~'
// finds Delete, and 5 - 1 = 4 makes it Ctrl-Delete. A number that is not in the table gives no
// key.
std::optional<Key> numberedKey(const NumberedFinal& form, ParameterList parameters) {
    if (parameters.empty() || parameters.size() > 2) return std::nullopt;
    const auto found = std::find_if(kNumberedKeys.begin(), kNumberedKeys.end(),
                                    [&](const NumberedKey& k) { return k.number == parameters[0]; });
    if (found == kNumberedKeys.end()) return std::nullopt;
    Key key = found->key;
    key.modifiers |= form.modifiers;
    return withModifiers(key, parameters.size() == 2 ? parameters[1] : 1);
}

std::optional<Key> findFinalKey(std::span<const FinalKey> rows, std::uint8_t finalByte) {
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const FinalKey& k) {
        return static_cast<std::uint8_t>(k.finalByte) == finalByte;
    });
    if (found == rows.end()) return std::nullopt;
    return found->key;
}

// The rows a form's final byte is looked up in: its own, then those it shares.
struct FormRows {
    std::span<const FinalKey> own;
    std::span<const FinalKey> shared;
};

FormRows rowsOf(Form form) {
    switch (form) {
        case Form::Csi: return {kCsiOnlyKeys, kCsiAndSs3Keys};
        case Form::Ss3: return {kSs3OnlyKeys, kCsiAndSs3Keys};
        case Form::LinuxConsole: break;
    }
    return {kLinuxConsoleKeys, {}};
}

std::optional<Key> keyOfFinalByte(Form form, std::uint8_t finalByte) {
    const FormRows rows = rowsOf(form);
    // A form's own rows win over the shared ones, should a final byte ever stand in both.
    if (const auto key = findFinalKey(rows.own, finalByte)) return key;
    return findFinalKey(rows.shared, finalByte);
}

// The parameters of a key named by its final byte: none, the modifier alone, or 1 and the modifier.
std::optional<Key> finalKey(Form form, std::uint8_t finalByte, ParameterList parameters) {
    // After CSI, "A" is Up, "5A" and "1;5A" are both Ctrl-Up. With two parameters a first one
    // above 1 is no known key, so "2;5A" gives nothing.
    if (parameters.size() > 2 || (parameters.size() == 2 && parameters[0] > 1)) return std::nullopt;
    const auto key = keyOfFinalByte(form, finalByte);
    if (!key) return std::nullopt;
    return withModifiers(*key, parameters.empty() ? 1 : parameters.back());
}

std::optional<Key> sequenceKey(Form form, std::uint8_t finalByte, ParameterList parameters) {
    if (form == Form::Csi) {
        const auto numbered = std::find_if(kNumberedFinals.begin(), kNumberedFinals.end(), [&](const NumberedFinal& f) {
            return static_cast<std::uint8_t>(f.finalByte) == finalByte;
        });
        // These finals are settled by the number alone: if it is unknown, the search does not go
        // on in the other tables. After SS3 they have no such meaning.
        if (numbered != kNumberedFinals.end()) return numberedKey(*numbered, parameters);
    }
    return finalKey(form, finalByte, parameters);
}

}  // namespace

KeyDecoder::KeyDecoder(Source source) : source_(source) {}

void KeyDecoder::feed(std::string_view bytes) {
    for (const char c : bytes) step(static_cast<std::uint8_t>(c));
}

std::optional<Key> KeyDecoder::next() {
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

// Needed when no more bytes are coming: an ESC alone cannot be told from the start of a sequence,
// so it is held back until another byte or this call decides.
void KeyDecoder::flush() { abandon(); }

void KeyDecoder::step(std::uint8_t byte) {
    switch (state_) {
        case State::Ground: onGround(byte); break;
        case State::Escape: onEscape(byte); break;
        case State::Csi:
        case State::Ss3: onSequence(byte); break;
        case State::LinuxFunction: onLinuxFunction(byte); break;
        case State::MouseReport: onMouseReport(); break;
        case State::Utf8: onUtf8(byte); break;
    }
}

void KeyDecoder::onGround(std::uint8_t byte) {
    // The LF of a CR LF pair is part of the Enter its CR gave, even when it comes in a later read.
    const bool endsCrLf = afterCarriageReturn_ && byte == '\n';
    // The flag is overwritten only after endsCrLf has read it, and each byte in this state renews
    // it, so just the LF directly after a CR is swallowed. In redirected input CR LF LF thus gives
    // two Enters. For a terminal the flag stays false.
    afterCarriageReturn_ = byte == '\r' && source_ == Source::Redirected;
    if (byte == kEsc) {
        state_ = State::Escape;
    } else if (byte >= 0x80) {
        beginUtf8(byte);
    } else if (byte == '\n') {
        // In a terminal LF is Ctrl-J, a key distinct from Enter, which arrives as CR; in
        // redirected input it ends a line.
        if (source_ == Source::Terminal) {
            keys_.push_back(character(kCtrlJ));
        } else if (!endsCrLf) {
            keys_.push_back(character(kEnter));
        }
    } else {
        keys_.push_back(plainKey(byte));
    }
}

// '[' and 'O' are tested first because they may open a sequence. Alt-O therefore looks like the
// start of SS3 here, and abandon() gives it back if nothing follows. In redirected input ESC with
// a letter stays two keys.
void KeyDecoder::onEscape(std::uint8_t byte) {
    if (byte == '[') {
        beginSequence(State::Csi);
    } else if (byte == 'O') {
        beginSequence(State::Ss3);
    } else if (const auto alt = Key::altWith(byte); alt && source_ == Source::Terminal) {
        keys_.push_back(*alt);
        state_ = State::Ground;
    } else {
        // abandon() returns to the ground state before the byte is read afresh, so the second of
        // two ESCs can open a sequence of its own.
        abandon();
        step(byte);
    }
}

void KeyDecoder::beginSequence(State state) {
    state_ = state;
    parameters_ = Parameters{};
}

void KeyDecoder::onSequence(std::uint8_t byte) {
    Parameters& p = parameters_;
    if (isParameterByte(byte)) {
        p.add(byte);
    } else if (state_ == State::Csi && isIntermediateByte(byte)) {
        // rxvt ends a shifted key with '$', which elsewhere only stands inside a sequence.
        if (byte == '$' && p.count == 1 && !p.unusual) {
            finishSequence(byte);
        } else {
            // The sequence is still read up to its final byte, so that its rest does not turn up
            // as typed characters; finishSequence then drops it.
            p.unusual = true;
        }
    } else if (state_ == State::Csi && byte == '[' && !p.any()) {
        // This has to be tested before isFinalByte, which '[' would pass too, ending the sequence
        // at once.
        state_ = State::LinuxFunction;
    } else if (isFinalByte(byte)) {
        finishSequence(byte);
    } else {
        // A control byte, 127 or a byte from 128 up cannot belong to a sequence. What was
        // collected is given up and the byte starts anew, so an ESC here opens the next sequence.
        abandon();
        step(byte);
    }
}

// count is the number of parameters begun. For "1;5" the '1' makes it 1, the ';' makes it 2 and
// the '5' goes into the second value. It stops at 4, so a long run of ';' cannot make it wrap, and
// digits beyond the array are ignored.
void KeyDecoder::Parameters::add(std::uint8_t byte) {
    if (byte >= '0' && byte <= '9') {
        if (count == 0) count = 1;
        if (count <= values.size()) {
            // Numbers past any key's are all the same unknown one.
            std::uint16_t& value = values[count - 1];
            // The sum is worked out as int and capped before it is narrowed: 9999 followed by a 9
            // gives 99999, which is cut back to 9999 and fits 16 bits.
            value = static_cast<std::uint16_t>(std::min(value * 10 + (byte - '0'), 9999));
        }
    } else if (byte == ';') {
        // A ';' with nothing before it ends a first parameter that was left out.
        count = static_cast<std::uint8_t>(std::min(std::max<int>(count, 1) + 1, 4));
    } else {
        unusual = true;  // ':' sub-parameters and the private markers < = > ?
    }
}

void KeyDecoder::finishSequence(std::uint8_t finalByte) {
    const Form form = state_ == State::Csi ? Form::Csi : Form::Ss3;
    const Parameters p = parameters_;
    // Set before the exits below, so each of them leaves the decoder ready for the next key; only
    // the mouse report replaces it.
    state_ = State::Ground;
    if (form == Form::Csi && finalByte == 'M' && !p.any()) {
        // An X10 mouse report: three raw bytes of button and position follow.
        state_ = State::MouseReport;
        // These bytes are counted, not interpreted; read as input they would come out as typed
        // keys.
        mouseBytesLeft_ = 3;
        return;
    }
    // A sequence that is unusual or has too many parameters is swallowed whole. The count must be
    // checked before the span is made, as it can exceed the array.
    if (p.unusual || p.count > p.values.size()) return;
    if (const auto key = sequenceKey(form, finalByte, ParameterList(p.values.data(), p.count))) {
        keys_.push_back(*key);
    }
}

// Exactly one final byte may follow ESC [ [, without parameters. Anything else drops the three
// bytes without a key and is then read on its own.
void KeyDecoder::onLinuxFunction(std::uint8_t byte) {
    if (!isFinalByte(byte)) {
        abandon();
        step(byte);
        return;
    }
    state_ = State::Ground;
    if (const auto key = finalKey(Form::LinuxConsole, byte, {})) keys_.push_back(*key);
}

void KeyDecoder::onMouseReport() {
    if (--mouseBytesLeft_ == 0) state_ = State::Ground;
}

void KeyDecoder::beginUtf8(std::uint8_t lead) {
    if (partial_.start(lead) == Utf8Reader::Step::Malformed) {
        // A byte the reader refuses as the start of a character is not lost but becomes the key of
        // that same value.
        keys_.push_back(character(lead));
        return;
    }
    state_ = State::Utf8;
}

void KeyDecoder::onUtf8(std::uint8_t byte) {
    switch (partial_.add(byte)) {
        case Utf8Reader::Step::NeedMore: return;
        case Utf8Reader::Step::Complete:
            state_ = State::Ground;
            characterTyped(partial_.codePoint());
            return;
        case Utf8Reader::Step::Malformed:
            // The bytes held so far come out as single keys, then the byte that did not fit is
            // read from the ground state, where it may be an ESC or start another character.
            abandon();
            step(byte);
            return;
    }
}

void KeyDecoder::characterTyped(char32_t codePoint) {
    if (const auto cp437 = typedCharacterToCp437(codePoint)) keys_.push_back(character(*cp437));
}

// Ends an unfinished state and gives back what the user may have typed as separate keys. A
// sequence that already has parameters is dropped instead, since its remains would only be stray
// characters.
void KeyDecoder::abandon() {
    switch (state_) {
        case State::Escape: keys_.push_back(character(kEsc)); break;
        case State::Csi:
            if (!parameters_.any()) {
                keys_.push_back(character(kEsc));
                keys_.push_back(character('['));
            }
            break;
        case State::Ss3:
            if (parameters_.any()) break;
            if (source_ == Source::Terminal) {
                // altWith always has a value for a letter, so it can be dereferenced unchecked.
                keys_.push_back(*Key::altWith('O'));
            } else {
                keys_.push_back(character(kEsc));
                keys_.push_back(character('O'));
            }
            break;
        case State::Utf8:
            for (const std::uint8_t byte : partial_.held()) keys_.push_back(character(byte));
            break;
        case State::Ground:
        case State::LinuxFunction:
        case State::MouseReport: break;
    }
    // Callers rely on this: they pass the offending byte to step() right after, and in the old
    // state it would come straight back here.
    state_ = State::Ground;
}

}  // namespace molvekan
