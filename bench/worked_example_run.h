// The first worked example run to its end on the fake platform, for the benchmarks that start from
// what it leaves: the snapshots it took and the pass it handed over.
#pragma once

#include "calculator/program_flow.h"
#include "console/console.h"
#include "tests/support/fake_platform.h"

namespace molvekan::bench {

struct WorkedExampleRun {
    WorkedExampleRun() {
        platform.typeBytes("54\r0\r10\r0\r0\r1\rj\r\r");
        Console console(platform);
        try {
            runProgram(console, port);
        } catch (const ProgramEnd&) {
        }
    }
    WorkedExampleRun(const WorkedExampleRun&) = delete;
    WorkedExampleRun& operator=(const WorkedExampleRun&) = delete;

    testing::FakePlatform platform;
    testing::RecordingPort port{platform};
};

}  // namespace molvekan::bench
