// The page's "Start aus GPS" in Chromium, its geolocation granted and overridden: the readings
// averaged on the ellipsoid (against CartConvert's mean) and typed as the start's four entries,
// their accuracy shown, the card noting the start; a press while the form asks for something else
// types nothing, and a geolocation that is not granted says so.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "tests/support/browser_run.h"
#include "tests/support/gps_feeds.h"

namespace molvekan::testing {
namespace {

std::string readingsText(const std::vector<LoggedFix>& readings, const std::vector<int>& accuracies) {
    std::string text;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        char reading[96];
        std::snprintf(reading, sizeof reading, "%s%.10f,%.10f,%d", i == 0 ? "" : ";", readings[i].latitude,
                      readings[i].longitude, accuracies[i]);
        text += reading;
    }
    return text;
}

std::string gpsNote(const BrowserRun& browser, const std::string& capture) {
    return jsonText(jsonMember(pageAt(browser, capture), "gpsNote"));
}

TEST(WebGpsStartTest, TheReadingsAveragedAreTypedAsTheStartAndTheCardNotesThem) {
    const std::vector<LoggedFix> readings = scatteredFixes({-33.8416667, 151.2502}, 5);
    const BrowserRun browser = runInBrowser({
        {{}, "form"},
        {{{"gps", readingsText(readings, {12, 8, 5, 6, 9})}}, "typed"},
        {{{"type", "0\n1\nj\n"}, {"download", "Karte:card"}, {"download", "GPX:marks"}}, "results"},
    });
    EXPECT_EQ(jsonMember(pageAt(browser, "form"), "gpsButtonShown"), "true");
    EXPECT_EQ(gpsNote(browser, "typed"), "GPS: 5 Messungen, Genauigkeit \u00B18 m");
    const LoggedFix mean = geocentricMean(readings);
    expectStartAt(browser.downloads.at("marks"), mean);
    EXPECT_TRUE(std::regex_search(browser.downloads.at("card"),
                                  std::regex("\n  Start aus GPS: 5 Fixe, 95 % innerhalb \\d+ m\n")))
        << browser.downloads.at("card");
}

TEST(WebGpsStartTest, OnlyTheStartsFirstEntryTakesItAndADeniedGeolocationSaysSo) {
    const std::vector<LoggedFix> one = {{54.0166667, 10.0016667}};
    const BrowserRun browser = runInBrowser({
        {{{"type", "5"}, {"button", "gps-start"}}, "typing"},
        {{{"press", "Backspace"}, {"gps", "deny"}}, "denied"},
        {{{"gps", readingsText(one, {20})}}, "one"},
        {{{"type", "0\n1\nj\n"}, {"download", "Karte:card"}}, "results"},
    });
    EXPECT_EQ(gpsNote(browser, "typing"), "GPS: erst wenn das Formular nach dem Start fragt");
    EXPECT_EQ(gpsNote(browser, "denied"), "GPS: keine Erlaubnis");
    // The one position, the same each time it is read, is one reading.
    EXPECT_EQ(gpsNote(browser, "one"), "GPS: 1 Messung, Genauigkeit \u00B120 m");
    EXPECT_NE(browser.downloads.at("card").find("Breite 54\u00B0 1'  L\u00E4nge 10\u00B0 0.1'"), std::string::npos)
        << browser.downloads.at("card");
    EXPECT_NE(browser.downloads.at("card").find("\n  Start aus GPS: 1 Fix, 95 % innerhalb 0 m\n"), std::string::npos);
}

}  // namespace
}  // namespace molvekan::testing
