// A fresh Console on a fake platform for each test, with the surface already showing.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "console/console.h"
#include "tests/support/fake_platform.h"
#include "tests/support/screen_reader.h"

namespace molvekan::testing {

class ConsoleTest : public ::testing::Test {
protected:
    ConsoleTest() : console(platform) { console.setGraphicsMode(); }

    std::string row(int r) const { return rowText(console.surface(), r); }
    std::string cells(int r, int first, int last) const { return cellsText(console.surface(), r, first, last); }
    char colour(int r, int c) const { return cellColour(console.surface(), r, c); }
    int cursorRow() const { return console.screen().row; }
    int cursorColumn() const { return console.screen().column; }

    FakePlatform platform;
    Console console;
};

// Runs an action that must end the run; returns the exit status it carried.
int exitStatusOf(const std::function<void()>& action);

}  // namespace molvekan::testing
