// The site that make web writes (build-web/site/), served from 127.0.0.1 by a small static server
// of the test: loaded once in Chromium, its service worker in charge, it has no installability
// errors for the home screen; then, with the server gone and the browser offline, the page loads
// again and a whole run shows the headless snapshots. The site's page is the single file with the
// manifest, the icons and the worker's registration in its head, and the worker's cache is named
// after the build.
#include <gtest/gtest.h>

#include <regex>

#include "tests/support/browser_run.h"
#include "tests/support/canvas_picture.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_text.h"

namespace molvekan::testing {
namespace {

const std::filesystem::path kSite = webBuildDirectory() / "site";

TEST(WebSiteTest, OnceLoadedItRunsOfflineAndIsInstallable) {
    const ProgramRun headless = runProgramHeadless("54\n0\n10\n0\n0\n1\nj\n\n");
    ASSERT_EQ(headless.snapshotTexts.size(), 8u);
    const BrowserRun browser = runInBrowser({{{}, "form"},
                                             {{{"type", "54\n0\n10\n0\n0\n1\n"}}, "confirmation"},
                                             {{{"type", "j\n"}}, "results"},
                                             {{{"type", "\n"}}, "ended"}},
                                            {kDesktop, kSite});
    const std::string site = jsonMember(browser.report, "site");
    EXPECT_EQ(jsonMember(site, "installabilityErrors"), "[]") << site;
    EXPECT_EQ(jsonMember(site, "serviceWorker"), "\"/service-worker.js\"");
    EXPECT_EQ(jsonMember(jsonMember(site, "manifest"), "name"), "\"molvekan\"");
    expectPicture(browser.canvases.at("form"), snapshotPicture(headless, 1), cursorAt(23, 46, 1));
    expectPicture(browser.canvases.at("confirmation"), snapshotPicture(headless, 7), cursorAt(30, 52, 14));
    expectPicture(browser.canvases.at("results"), snapshotPicture(headless, 8), cursorAt(30, 77, 1));
    EXPECT_EQ(jsonMember(pageAt(browser, "ended"), "state"), "\"ended\"");
}

TEST(WebSiteTest, IsTheSingleFileWithTheManifestIconsAndWorkerAndAVersionedCache) {
    const auto page = readFile(webPage());
    const auto index = readFile(kSite / "index.html");
    const auto worker = readFile(kSite / "service-worker.js");
    ASSERT_TRUE(page && index && worker) << kSite << ": build it first (make web)";
    const auto head = index->find("<link rel=\"manifest\" href=\"manifest.webmanifest\">");
    ASSERT_NE(head, std::string::npos);
    const auto headEnd = index->find("</head>");
    EXPECT_EQ(index->substr(0, head) + index->substr(headEnd), *page) << "the page itself, the head lines aside";
    EXPECT_NE(index->find("serviceWorker.register('service-worker.js')"), std::string::npos);
    std::smatch cache;
    ASSERT_TRUE(std::regex_search(*worker, cache, std::regex("const CACHE = 'molvekan-([0-9a-f]{16})';")));
    for (const char* file : {"index.html", "manifest.webmanifest", "icons/molvekan-192.png", "icons/molvekan-512.png",
                             "icons/molvekan.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(kSite / file)) << file;
        EXPECT_NE(worker->find(std::string("\"") + file + "\""), std::string::npos) << file << " is kept by the worker";
    }
}

}  // namespace
}  // namespace molvekan::testing
