// Where keys come from: standard input read as typed, or a display's own keyboard.
#pragma once

#include "platform/key.h"

namespace molvekan {

class KeySource {
public:
    virtual ~KeySource() = default;
    // Blocks for the next key; Key::endOfInput() once the input has ended.
    virtual Key waitKey() = 0;
    virtual bool keyWaiting() = 0;
    virtual void discardTypeAhead() = 0;
};

}  // namespace molvekan
