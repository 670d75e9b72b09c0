// Outside text shown in messages: printable characters as they are, every control character and
// malformed byte escaped, so that a value can never drive the terminal that shows the message.
#include "platform/printable_text.h"

#include <gtest/gtest.h>

namespace molvekan {
namespace {

struct Shown {
    const char* outside;
    const char* shown;
};

TEST(PrintableTextTest, ControlCharactersAndMalformedBytesAreEscaped) {
    const Shown cases[] = {
        {"/usr/share/consolefonts/default8x16.psf.gz", "/usr/share/consolefonts/default8x16.psf.gz"},
        {"Länge °", "Länge °"},              // well-formed UTF-8 stays readable
        {"x\x1b]0;T\a", "x\\x1B]0;T\\x07"},  // a title-setting sequence
        {"a\nb\tc\rd", "a\\x0Ab\\x09c\\x0Dd"},
        {"\x7f", "\\x7F"},
        {"\xc2\x9b"
         "31m",
         "\\xC2\\x9B31m"},         // U+009B, the one-character CSI
        {"\xc2\xa0", "\xc2\xa0"},  // U+00A0 is printable
        {"\xff\xfe", "\\xFF\\xFE"},
        {"\xc0\xaf", "\\xC0\\xAF"},           // an overlong "/"
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
        {"\xe2\x82", "\\xE2\\x82"},           // a character cut short
        {"\xe2\x82"
         "a",
         "\\xE2\\x82a"},
        {"a\\x1B", "a\\\\x1B"},  // a backslash cannot fake an escape
        {"", ""},
    };
    for (const Shown& c : cases) EXPECT_EQ(printableForMessage(c.outside), c.shown) << c.shown;
}

TEST(PrintableTextTest, AZeroByteInsideAValueIsEscapedToo) {
    EXPECT_EQ(printableForMessage(std::string_view("a\0b", 3)), "a\\x00b");
}

}  // namespace
}  // namespace molvekan
