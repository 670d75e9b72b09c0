// Process entry: reads the settings, wires the platform and the course outputs of this build, runs
// the program (or the relay or the check) and hands its exit status to the system.
#include <cstdio>
#include <new>
#include <variant>

#include "app/check_command.h"
#include "app/relay_command.h"
#include "app/run_wiring.h"
#include "calculator/program_flow.h"
#include "console/console.h"
#include "platform/command_line.h"

namespace {

// Every failure to start reports 255, never the 0 of success.
constexpr int kStartupFailureStatus = 255;

// One line, and nothing before it: the line is all a script or a terminal gets.
int reportStartupFailure(const char* what) {
    std::fprintf(stderr, "molvekan: %s\n", what);
    return kStartupFailureStatus;
}

// Prints the answer to a command line that asks for no run (--help, --version, a usage error).
int answer(const molvekan::CommandLineAnswer& reply) {
    std::fputs(reply.standardOutput.c_str(), stdout);
    std::fputs(reply.standardError.c_str(), stderr);
    return reply.exitStatus;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        const auto commandLine = molvekan::readCommandLine(argc, argv);
        if (const auto* reply = std::get_if<molvekan::CommandLineAnswer>(&commandLine)) return answer(*reply);
        if (const auto* relay = std::get_if<molvekan::RelayRequest>(&commandLine)) return molvekan::runRelay(*relay);
        if (const auto* check = std::get_if<molvekan::CheckRequest>(&commandLine)) return molvekan::runCheck(*check);
        const auto run = molvekan::wireRun(std::get<molvekan::Settings>(commandLine));
        molvekan::Console console(*run.platform);
        molvekan::runProgram(console, *run.outputs, run.typedStart);
    } catch (const molvekan::ProgramEnd& end) {
        return end.exitStatus;
    } catch (const molvekan::StartRefused& refusal) {
        std::fprintf(stderr, "molvekan: %s\n", refusal.what());
        return molvekan::kStartRefusedStatus;
    } catch (const molvekan::StartupFailure& failure) {
        return reportStartupFailure(failure.what());
    } catch (const std::bad_alloc&) {
        std::fputs("\nOut of memory\n", stderr);
        return kStartupFailureStatus;
    } catch (const std::exception& failure) {
        return reportStartupFailure(failure.what());
    }
}
