// The platform of a real run: where its keys come from, and its refusal to be built without a
// display or a key source.
#include "platform/native/system_platform.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/native/headless_display.h"
#include "tests/support/fake_platform.h"

namespace molvekan::testing {
namespace {

// A key source that always gives the same key.
class OneKeySource : public KeySource {
public:
    explicit OneKeySource(Key key) : key_(key) {}
    Key waitKey() override { return key_; }
    bool keyWaiting() override { return true; }
    void discardTypeAhead() override {}

private:
    Key key_;
};

// A display that brings a keyboard of its own.
class KeyboardDisplay : public HeadlessDisplay {
public:
    KeySource* keyboard() override { return &keyboard_; }

private:
    OneKeySource keyboard_{Key::character('k')};
};

SystemPlatform platformWith(std::unique_ptr<Display> display, std::unique_ptr<KeySource> keys) {
    return SystemPlatform(testFont(), std::move(display), std::move(keys), SnapshotSeries(std::nullopt, testFont()));
}

TEST(SystemPlatformTest, KeysComeFromTheirOwnSourceWhenOneIsGiven) {
    SystemPlatform platform =
        platformWith(std::make_unique<KeyboardDisplay>(), std::make_unique<OneKeySource>(Key::character('s')));
    EXPECT_EQ(platform.waitKey(), Key::character('s'));
    EXPECT_FALSE(platform.inputIsKeyboard());
}

TEST(SystemPlatformTest, KeysComeFromTheDisplaysKeyboardOtherwise) {
    SystemPlatform platform = platformWith(std::make_unique<KeyboardDisplay>(), nullptr);
    EXPECT_EQ(platform.waitKey(), Key::character('k'));
    EXPECT_TRUE(platform.inputIsKeyboard());
}

TEST(SystemPlatformTest, WithoutAKeySourceOrADisplayItIsNotBuilt) {
    EXPECT_THROW(platformWith(std::make_unique<HeadlessDisplay>(), nullptr), std::invalid_argument)
        << "the headless display has no keyboard";
    EXPECT_THROW(platformWith(nullptr, std::make_unique<OneKeySource>(Key::character('s'))), std::invalid_argument);
}

}  // namespace
}  // namespace molvekan::testing
