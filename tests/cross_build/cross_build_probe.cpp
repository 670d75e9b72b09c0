// The arithmetic probe as a program: `molvekan_cross_build_probe PROBE INPUT OUTPUT` writes one
// line of results to OUTPUT for each line of INPUT (see cross_build_trace.h). Built for Node in
// the web build, so that the native tests can hold its output against their own.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/cross_build/cross_build_trace.h"

int main(int argc, char** argv) {
    using namespace molvekan::cross_build;
    const auto probe = argc == 4 ? probeNamed(argv[1]) : std::nullopt;
    if (!probe) {
        std::fputs("usage: molvekan_cross_build_probe geometry|numbers|templates INPUT OUTPUT\n", stderr);
        return 2;
    }
    std::ifstream input(argv[2], std::ios::binary);
    std::ofstream output(argv[3], std::ios::binary);
    if (!input || !output) {
        std::fprintf(stderr, "molvekan_cross_build_probe: cannot open %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    for (std::string line; std::getline(input, line);) output << traceLine(*probe, line) << '\n';
    output.flush();
    return output ? 0 : 1;
}
