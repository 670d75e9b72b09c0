// Process entry: picks the platform, runs the program and hands its exit status to the system.
#include <cstdio>
#include <new>

#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/platform_factory.h"

namespace {

// Every failure to start reports 255, never the 0 of success.
constexpr int kStartupFailureStatus = 255;

int reportStartupFailure(const char* what) {
    std::fprintf(stderr, "\nmolvekan: %s\n", what);
    return kStartupFailureStatus;
}

}  // namespace

int main() {
    try {
        const auto platform = molvekan::createPlatform();
        molvekan::Console console(*platform);
        molvekan::runProgram(console);
    } catch (const molvekan::ProgramEnd& end) {
        return end.exitStatus;
    } catch (const molvekan::StartupFailure& failure) {
        return reportStartupFailure(failure.what());
    } catch (const std::bad_alloc&) {
        std::fputs("\nOut of memory\n", stderr);
        return kStartupFailureStatus;
    } catch (const std::exception& failure) {
        return reportStartupFailure(failure.what());
    }
}
