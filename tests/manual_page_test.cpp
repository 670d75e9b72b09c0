// The manual page, docs/molvekan.1: lint-clean for mandoc, shown as written by groff's man too
// (its footer names this program and version, its umlauts are the form's), and naming every
// setting of the setting table, its option and its variable, as --help does, so that no setting
// goes undocumented.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/native/setting_table.h"
#include "tests/support/program_runner.h"

namespace molvekan::testing {
namespace {

const std::string kManualPage = std::string(MOLVEKAN_SOURCE_DIR) + "/docs/molvekan.1";

// The page as mandoc shows it, without the overstrikes that make bold and underlined letters.
std::string renderedPage() {
    const std::string shown = runTool({"mandoc", "-T", "ascii", kManualPage}).standardOutput;
    std::string plain;
    for (const char c : shown) {
        if (c == '\b') {
            if (!plain.empty()) plain.pop_back();
        } else {
            plain += c;
        }
    }
    return plain;
}

// Warnings and worse: the page names the system in its footer on purpose (.Os molvekan VERSION),
// which mandoc's style notes would have left to the machine that shows it.
TEST(ManualPageTest, IsLintCleanForMandoc) {
    const ToolRun lint = runTool({"mandoc", "-T", "lint", "-W", "warning", kManualPage});
    EXPECT_EQ(lint.exitStatus, 0);
    EXPECT_EQ(lint.standardOutput + lint.standardError, "");
}

TEST(ManualPageTest, GroffShowsTheFormsWordsAndTheProgramsVersionInTheFooter) {
    const ToolRun shown = runTool({"man", "-l", "-E", "UTF-8", "-P", "cat", kManualPage});
    ASSERT_EQ(shown.exitStatus, 0) << shown.standardError;
    EXPECT_NE(shown.standardOutput.find("LÄNGE"), std::string::npos);
    EXPECT_EQ(shown.standardOutput.find("LäNGE"), std::string::npos);
    const std::string footer =
        shown.standardOutput.substr(shown.standardOutput.rfind('\n', shown.standardOutput.size() - 2));
    EXPECT_NE(footer.find("molvekan " MOLVEKAN_VERSION), std::string::npos) << footer;
    EXPECT_EQ(footer.find("BSD"), std::string::npos) << footer;
}

TEST(ManualPageTest, SaysHowToTypeWestAndSouth) {
    const std::string page = renderedPage();
    for (const char* named : {"West of Greenwich and south of the equator", "Solent", "Sydney", "is typed"})
        EXPECT_NE(page.find(named), std::string::npos) << named << " is not in docs/molvekan.1";
}

TEST(ManualPageTest, NamesEverySettingsOptionAndVariableAsHelpDoes) {
    const std::string page = renderedPage();
    ASSERT_NE(page.find("SYNOPSIS"), std::string::npos) << page;
    RunOptions options;
    options.arguments = {"--help"};
    const std::string help = runProgramWith("", options).standardOutput;
    for (const SettingOption& row : settingTable()) {
        const std::string option = "--" + std::string(row.option) + (row.flag ? "" : "=");
        for (const std::string& named : {option, std::string(row.variable)}) {
            EXPECT_NE(page.find(named), std::string::npos) << named << " is not in docs/molvekan.1";
            EXPECT_NE(help.find(named), std::string::npos) << named << " is not in --help";
        }
    }
}

TEST(ManualPageTest, DocumentsTheCheckCommandAndTheStartFromTheGps) {
    const std::string page = renderedPage();
    for (const char* named : {"molvekan check --from=marks.gpx --at=position | --gps=target", "--tolerance=metres",
                              "Checking a laid mark", "The start from the GPS"}) {
        EXPECT_NE(page.find(named), std::string::npos) << named << " is not in docs/molvekan.1";
    }
}

TEST(ManualPageTest, DocumentsTheRelayCommandAndItsOptions) {
    const std::string page = renderedPage();
    for (const char* named : {"molvekan relay --from=marks.gpx --course=degrees [--length=sea-miles]",
                              "Laying the course again", "relay: a new mark lies beyond a pole"}) {
        EXPECT_NE(page.find(named), std::string::npos) << named << " is not in docs/molvekan.1";
    }
}

}  // namespace
}  // namespace molvekan::testing
