// Runs the web page in the system's Chromium, headless, through page_run.cjs (playwright-core):
// steps of browser actions, each ending where the program waits again, where the canvas is read
// back; on a screen of a given size and device pixel ratio (a phone's with touch), from the page's
// file or from the site served on 127.0.0.1. Also reads the browser's JSON report.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/web_build.h"

namespace molvekan::testing {

// What the browser does: type a text, press one key by its name ("ArrowLeft", "Control+c"), and
// the other actions of page_run.cjs.
struct Action {
    const char* kind;  // "type", "press", "compose", "osk", "viewport", "variation", "download", ...
    // For "download": the link's label and a colon (or nothing, the first link), then the name the
    // downloaded file is kept under; for "screenshot": the name the picture is kept under.
    std::string text;
};

// A step's actions end where the program waits again; there the canvas is captured.
struct Step {
    std::vector<Action> actions;
    std::string capture;
};

// A screen the page is shown on: its size in CSS pixels, device pixels per CSS pixel, and whether
// it is a phone's or a tablet's (touch, the page's viewport tag).
struct Device {
    const char* name;
    int width;
    int height;
    double scale;
    bool mobile;
};

inline constexpr Device kDesktop{"Desktop800x600", 800, 600, 1, false};

// Where the browser runs the steps: on which screen, and the page's file or the site's folder.
struct BrowserSetup {
    Device device = kDesktop;
    std::filesystem::path page = webPage();
};

// The page's canvas at each capture (640x480 RGBA bytes), what each "download" and "screenshot"
// action saved, and the browser's report (report.json of page_run.cjs).
struct BrowserRun {
    std::map<std::string, std::string> canvases;
    std::map<std::string, std::string> downloads;
    std::map<std::string, RgbImage> screenshots;
    std::string report;
};

// Fails the test when the browser fails, the page asks anything of a server beyond itself, or a
// script error happens on it.
BrowserRun runInBrowser(const std::vector<Step>& steps, const BrowserSetup& setup = {});

// The value of the first member named `key` in the JSON text; empty when there is none.
std::string jsonMember(const std::string& json, const std::string& key);
// The values of a JSON array, each as its text.
std::vector<std::string> jsonItems(const std::string& array);
double jsonNumber(const std::string& value);
// The text of a JSON string ("\"a\\nb\"" gives "a", a line feed and "b").
std::string jsonText(const std::string& value);

// What the report says of the page at one capture.
std::string pageAt(const BrowserRun& run, const std::string& capture);

}  // namespace molvekan::testing
