#include "console/line_editor.h"

#include <algorithm>

#include "console/console.h"

namespace molvekan {
namespace {

constexpr std::size_t kTypeAheadBatch = 16;
constexpr std::size_t kTabStop = 8;

bool isWordAt(const std::string& text, std::size_t i) { return isWordCharacter(static_cast<std::uint8_t>(text[i])); }

// Back over non-word characters, then over the word, to its first character.
std::size_t previousWordStart(const std::string& text, std::size_t i) {
    while (i > 0 && !isWordAt(text, i - 1)) --i;
    while (i > 0 && isWordAt(text, i - 1)) --i;
    return i;
}

// Over the rest of this word, then over non-word characters, to the next word's first character.
std::size_t nextWordStart(const std::string& text, std::size_t i) {
    while (i < text.size() && isWordAt(text, i)) ++i;
    while (i < text.size() && !isWordAt(text, i)) ++i;
    return i;
}

}  // namespace

std::string LineEditor::edit(CallSite where) {
    finishWrap();
    console_.snapshotPoint();
    while (act(waitForKey(where))) {
    }
    return line_.text;
}

Key LineEditor::waitForKey(CallSite where) {
    console_.showInputCursor(line_.insertMode);
    const Key key = console_.waitKey();
    if (key.kind == Key::Kind::EndOfInput) console_.raiseRunTimeError(RunTimeError::InputPastEndOfFile, where);
    return key;
}

bool LineEditor::act(const Key& key) {
    std::optional<Key> pending = key;
    while (pending) {
        const EditorBinding binding = bindingFor(*pending);
        if (binding.action == EditorAction::Enter) return false;
        if (binding.action == EditorAction::Break) {
            moveTo(line_.text.size());
            console_.breakProgram();
        }
        if (binding.insert == InsertEffect::Off) line_.insertMode = false;
        if (binding.insert == InsertEffect::Toggle) line_.insertMode = !line_.insertMode;
        const Key current = *pending;
        pending.reset();
        if (binding.action == EditorAction::Character) {
            pending = typeCharacters(current.byte);
        } else {
            perform(binding.action);
        }
        finishWrap();
    }
    return true;
}

std::optional<Key> LineEditor::typeCharacters(std::uint8_t first) {
    std::string batch(1, static_cast<char>(first));
    std::optional<Key> ender;
    while (batch.size() < kTypeAheadBatch && console_.keyWaiting()) {
        const Key next = console_.waitKey();
        const EditorAction action = bindingFor(next).action;
        if (action == EditorAction::Ignore) continue;
        if (action != EditorAction::Character) {
            ender = next;
            break;
        }
        batch += static_cast<char>(next.byte);
    }
    insertCharacters(batch);
    return ender;
}

void LineEditor::perform(EditorAction action) {
    const std::size_t length = line_.text.size();
    switch (action) {
        case EditorAction::Backspace: backspace(); break;
        case EditorAction::Delete:
            if (line_.cursor < length) removeAt(line_.cursor);
            break;
        case EditorAction::Left:
            if (line_.cursor > 0) moveTo(line_.cursor - 1);
            break;
        case EditorAction::Right:
            if (line_.cursor < length) {
                moveRight();
            } else {
                insertCharacters(" ");
            }
            break;
        case EditorAction::Home: moveTo(0); break;
        case EditorAction::End: moveTo(length); break;
        case EditorAction::WordLeft: moveTo(previousWordStart(line_.text, line_.cursor)); break;
        case EditorAction::WordRight: moveTo(nextWordStart(line_.text, line_.cursor)); break;
        case EditorAction::ClearToEnd:
            replaceFrom(line_.cursor, line_.text.substr(0, line_.cursor), line_.cursor);
            break;
        case EditorAction::ClearLine: replaceFrom(0, "", 0); break;
        case EditorAction::Tab: tab(); break;
        case EditorAction::FunctionKeyLine: console_.toggleFunctionKeyLine(); break;
        case EditorAction::Bell: console_.bell(); break;
        default: break;
    }
}

// Before the cursor the character there goes; at index 0 the one under the cursor.
void LineEditor::backspace() {
    if (line_.cursor > 0) {
        removeAt(line_.cursor - 1);
    } else if (!line_.text.empty()) {
        removeAt(0);
    }
}

// Blanks to the next multiple of 8, each taken as a typed blank would be: those beyond the
// 255 bytes are refused with the bell.
void LineEditor::tab() {
    const std::size_t blanks = kTabStop - line_.cursor % kTabStop;
    std::size_t fitting = blanks;
    while (fitting > 0 && lengthAfterTyping(fitting) > InputLine::kMaxLength) --fitting;
    if (fitting > 0) insertCharacters(std::string(fitting, ' '));
    for (std::size_t refused = fitting; refused < blanks; ++refused) console_.bell();
}

// Puts characters in at the cursor index, all or none: insert mode moves the rest right,
// overwrite mode replaces what stands under them.
void LineEditor::insertCharacters(const std::string& characters) {
    if (lengthAfterTyping(characters.size()) > InputLine::kMaxLength) {
        console_.bell();
        return;
    }
    const std::size_t at = line_.cursor;
    std::string changed = line_.text;
    if (line_.insertMode) {
        changed.insert(at, characters);
    } else {
        changed.replace(at, std::min(characters.size(), changed.size() - at), characters);
    }
    replaceFrom(at, std::move(changed), at + characters.size());
}

std::size_t LineEditor::lengthAfterTyping(std::size_t count) const {
    const std::size_t length = line_.text.size();
    return line_.insertMode ? length + count : std::max(length, line_.cursor + count);
}

void LineEditor::removeAt(std::size_t index) {
    std::string changed = line_.text;
    changed.erase(index, 1);
    replaceFrom(index, std::move(changed), index);
}

// Writes the text again from the first changed index, blanks over the cells it lost, and goes
// back to the cell of the new cursor index.
void LineEditor::replaceFrom(std::size_t index, std::string text, std::size_t newCursor) {
    moveTo(index);
    const std::size_t lost = line_.text.size() > text.size() ? line_.text.size() - text.size() : 0;
    line_.text = std::move(text);
    console_.putChars(std::string_view(line_.text).substr(index));
    console_.putChars(std::string(lost, ' '));
    for (std::size_t at = line_.text.size() + lost; at > newCursor; --at) console_.cursorLeft();
    line_.cursor = newCursor;
}

void LineEditor::moveTo(std::size_t index) {
    while (line_.cursor > index) {
        console_.cursorLeft();
        --line_.cursor;
    }
    while (line_.cursor < index) moveRight();
}

// Moving right writes the character under the cursor.
void LineEditor::moveRight() {
    console_.putChar(static_cast<std::uint8_t>(line_.text[line_.cursor]));
    ++line_.cursor;
}

// The cursor is never shown in column 81: the wrap is carried out at once by writing the cell
// under the cursor (a blank at the end of the text) and stepping back onto it.
void LineEditor::finishWrap() {
    if (console_.screen().column <= ScreenState::kColumns) return;
    const bool atEnd = line_.cursor >= line_.text.size();
    console_.putChar(atEnd ? ' ' : static_cast<std::uint8_t>(line_.text[line_.cursor]));
    console_.cursorLeft();
}

}  // namespace molvekan
