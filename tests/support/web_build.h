// What the tests of the web build need: where `make web` put the page and the arithmetic probe,
// and Node to run scripts with. A missing page is a failure that says how to build it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace molvekan::testing {

std::filesystem::path webBuildDirectory();
std::filesystem::path webPage();             // molvekan.html
std::filesystem::path webArithmeticProbe();  // molvekan_cross_build_probe.js

struct NodeRun {
    int exitStatus = -1;
    std::string output;  // standard output and standard error together
};

// Runs `node` with the arguments (each passed as it is, no shell in between).
NodeRun runNode(const std::vector<std::string>& arguments);

}  // namespace molvekan::testing
