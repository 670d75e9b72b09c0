/*
 * Hands a list of browser actions to a Node script as a JSON file and collects what the script
 * leaves in a scratch directory: the report, the canvases, the downloads and the screenshots. The
 * first helpers write that JSON; the later ones cut values out of the report as plain text,
 * without building a tree. They chain, since the text that jsonMember or jsonItems returns can be
 * passed to either of them again, and finally to jsonNumber or jsonText.
 */
#include "tests/support/browser_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "tests/support/scratch_directory.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += std::string("\\") + c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string deviceJson(const Device& device) {
    return "{\"width\":" + std::to_string(device.width) + ",\"height\":" + std::to_string(device.height) +
           ",\"scale\":" + std::to_string(device.scale) + ",\"mobile\":" + (device.mobile ? "true" : "false") + "}";
}

// Each action becomes a pair, as in [{"actions":[["press","Enter"]],"capture":"a"}]. A comma goes
// before a step once the text is longer than its opening bracket, and before an action unless it
// is the first element of its vector, which its address tells.
std::string stepsJson(const std::vector<Step>& steps) {
    std::string json = "[";
    for (const Step& step : steps) {
        json += json.size() > 1 ? ",{\"actions\":[" : "{\"actions\":[";
        for (const Action& action : step.actions) {
            json += (&action == step.actions.data() ? "[" : ",[") + jsonString(action.kind) + "," +
                    jsonString(action.text) + "]";
        }
        json += "],\"capture\":" + jsonString(step.capture) + "}";
    }
    return json + "]";
}

std::string scriptJson(const std::vector<Step>& steps, const Device& device) {
    return "{\"device\":" + deviceJson(device) + ",\"steps\":" + stepsJson(steps) + "}";
}

// The JSON value that starts at `at` (an object or array with all it holds, a string or a literal):
// it ends where a comma or closing bracket comes outside its strings and brackets.
std::string jsonValueAt(const std::string& json, std::size_t at) {
    // In [1,{"b":2}],"c":3 the comma after 1 is passed over at depth 1, and the scan stops at the
    // comma after the closing bracket, back at depth 0. Inside a string a backslash skips the
    // character after it, so an escaped quote does not end the string.
    int depth = 0;
    bool quoted = false;
    std::size_t end = at;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (quoted) {
            if (c == '\\') ++end;
            quoted = c != '"';
        } else if (c == '"') {
            quoted = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']' || c == ',') {
            if (depth == 0) break;
            if (c != ',') --depth;
        }
    }
    return json.substr(at, end - at);
}

}  // namespace

// Checks are non-fatal, so after a failed browser run the files that do exist are still collected
// and the report is printed. A file that can't be read gives an empty entry, and an empty report
// fails both checks at the end. Entries are keyed by name: steps or actions sharing a name
// overwrite one another.
BrowserRun runInBrowser(const std::vector<Step>& steps, const BrowserSetup& setup) {
    BrowserRun run;
    if (!std::filesystem::exists(setup.page)) {
        ADD_FAILURE() << setup.page << " is missing: build it first (make web)";
        return run;
    }
    const ScratchDirectory dir;
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before Node reads it.
    std::ofstream(dir / "script.json") << scriptJson(steps, setup.device);
    const NodeRun browser = runNode({std::string(MOLVEKAN_BROWSER_TEST_DIR) + "/page_run.cjs", setup.page.string(),
                                     (dir / "script.json").string(), dir.path().string()});
    EXPECT_EQ(browser.exitStatus, 0) << browser.output;
    run.report = readFile(dir / "report.json").value_or("");
    for (const Step& step : steps) {
        run.canvases[step.capture] = readFile(dir / (step.capture + ".rgba")).value_or("");
        for (const Action& action : step.actions) {
            // `kind` is a C string; the string_view makes this compare characters rather than
            // pointers.
            if (std::string_view(action.kind) == "download") {
                // "LABEL:NAME" or "NAME": the file is kept under its name.
                const std::string name = action.text.substr(action.text.find(':') + 1);
                // Without a colon find gives npos, and npos + 1 wraps to 0, so the whole text is
                // the name.
                run.downloads[name] = readFile(dir / (name + ".download")).value_or("");
            }
            if (std::string_view(action.kind) == "screenshot")
                run.screenshots[action.text] = readPng(dir / (action.text + ".png")).value_or(RgbImage{});
        }
    }
    std::cout << "browser report: " << run.report << "\n";
    EXPECT_NE(run.report.find("\"outsideRequests\":[]"), std::string::npos) << "the page asks no server for anything";
    EXPECT_NE(run.report.find("\"pageErrors\":[]"), std::string::npos);
    return run;
}

// The search is textual and takes the first match at any depth, so narrow the text to the right
// object first when a name can occur twice. The colon must follow the name directly, with no
// blank.
std::string jsonMember(const std::string& json, const std::string& key) {
    const std::string name = "\"" + key + "\":";
    const auto at = json.find(name);
    return at == std::string::npos ? std::string() : jsonValueAt(json, at + name.size());
}

std::vector<std::string> jsonItems(const std::string& array) {
    std::vector<std::string> items;
    if (array.size() < 2 || array.front() != '[') return items;
    // In [1,[2,3]] the items start at 1 and 3; the second is five characters long, so the position
    // becomes 9 and the loop ends. The bound leaves out the closing bracket, so [] gives no items.
    for (std::size_t at = 1; at < array.size() - 1;) {
        const std::string item = jsonValueAt(array, at);
        if (!item.empty()) items.push_back(item);
        at += item.size() + 1;  // and its comma
    }
    return items;
}

// An empty text, as jsonMember gives for an absent member, fails the test here and counts as 0.
double jsonNumber(const std::string& value) {
    try {
        return std::stod(value);
    } catch (const std::exception&) {
        ADD_FAILURE() << "no number: " << value;
        return 0;
    }
}

// The first and last characters are dropped as the quotes without being looked at, so pass a whole
// JSON string.
std::string jsonText(const std::string& value) {
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == '\\' && value[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else if (value[i] == '\\') {
            text += value[++i];
        } else {
            text += value[i];
        }
    }
    return text;
}

// Goes through "captures" first, so a member of the same name elsewhere in the report is not taken
// for the capture.
std::string pageAt(const BrowserRun& run, const std::string& capture) {
    return jsonMember(jsonMember(run.report, "captures"), capture);
}

}  // namespace molvekan::testing
