// Edits one line of input at the text cursor until Enter: overwrite and insert mode, the 255-byte
// limit, the cursor keys and the rewrite of the line through putChar. The screen cursor always
// stands on the cell of the cursor index; it is never left in column 81.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/editor_keys.h"
#include "numbers/call_site.h"

namespace molvekan {

class Console;

struct InputLine {
    static constexpr std::size_t kMaxLength = 255;

    std::string text;
    std::size_t cursor = 0;
    bool insertMode = false;
};

class LineEditor {
public:
    explicit LineEditor(Console& console) : console_(console) {}

    // Returns the text when Enter is pressed. A break or the end of the input ends the run.
    std::string edit(CallSite where);

    const InputLine& line() const { return line_; }

private:
    Key waitForKey(CallSite where);
    // Acts on one key; false when it was Enter.
    bool act(const Key& key);
    // Collects characters typed ahead, up to 16, and puts them in with one rewrite. Returns the
    // key that ended the collection, if it must still be acted on.
    std::optional<Key> typeCharacters(std::uint8_t first);
    void perform(EditorAction action);
    void backspace();
    void tab();
    std::size_t lengthAfterTyping(std::size_t count) const;

    void insertCharacters(const std::string& characters);
    void removeAt(std::size_t index);
    void replaceFrom(std::size_t index, std::string text, std::size_t newCursor);
    void moveTo(std::size_t index);
    void moveRight();
    void finishWrap();

    Console& console_;
    InputLine line_;
};

}  // namespace molvekan
