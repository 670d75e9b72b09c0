// The native command line: getopt_long over the setting table, then the environment for every
// setting the options left unset.
#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/native/setting_table.h"
#include "platform/printable_text.h"
#include "platform/startup_failure.h"

#ifndef MOLVEKAN_VERSION
#define MOLVEKAN_VERSION "unknown"
#endif

namespace molvekan {
namespace {

constexpr int kHelp = 'h';
constexpr int kVersion = 'V';
// getopt_long gives each setting's option this value plus its row in the table.
constexpr int kFirstSetting = 256;

std::string usageHint() { return "(see molvekan --help)"; }

CommandLineAnswer usageError(const std::string& what) {
    return {kUsageErrorStatus, "", "molvekan: " + what + " " + usageHint() + "\n"};
}

std::string helpText() {
    std::string text =
        "Usage: molvekan [OPTION]...\n"
        "Lays out an Olympic-trapezoid course: type the start mark's position, the course to mark 1\n"
        "and the first leg's length; the marks 1 to 3 appear in the form.\n\n"
        "Options (each also an environment variable; the option wins):\n";
    for (const SettingOption& row : settingTable()) {
        std::string left = "  --" + std::string(row.option) + "=" + row.valueName;
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + row.help + "\n" + std::string(24, ' ') + "(" + row.variable + ")\n";
    }
    text +=
        "  -h, --help            show this help and end\n"
        "  -V, --version         show the name and version and end\n\n"
        "Exit status: 0 for a normal end and a break, 5, 6, 11 or 62 for a run-time error, 2 for a\n"
        "bad command line, 255 when the program cannot start.\n";
    return text;
}

std::vector<option> longOptions() {
    std::vector<option> options;
    const auto table = settingTable();
    for (std::size_t i = 0; i < table.size(); ++i)
        options.push_back({table[i].option, required_argument, nullptr, kFirstSetting + static_cast<int>(i)});
    options.push_back({"help", no_argument, nullptr, kHelp});
    options.push_back({"version", no_argument, nullptr, kVersion});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// What is wrong with a setting's value, as the end of a sentence that starts with its name.
std::optional<std::string> problemWith(const SettingOption& row, std::string_view value) {
    if (value.empty()) return std::string("needs a value");
    if (!row.problem) return std::nullopt;
    const auto problem = row.problem(value);
    if (!problem) return std::nullopt;
    return *problem + ", not \"" + printableForMessage(value) + "\"";
}

// The environment's value for each setting the options left unset; an empty variable is unset.
void readEnvironment(Settings& settings) {
    for (const SettingOption& row : settingTable()) {
        if (settings.has(row.setting)) continue;
        const char* value = std::getenv(row.variable);
        if (value == nullptr || *value == '\0') continue;
        if (const auto problem = problemWith(row, value))
            throw StartupFailure(std::string(row.variable) + " " + *problem);
        settings.set(row.setting, value);
    }
}

// The option getopt_long stopped at, as the user typed it: a long one up to its "=", a short
// one by its letter.
std::string offendingOption(int argc, char* argv[]) {
    const int index = optind - 1;
    const std::string_view typed = index > 0 && index < argc ? argv[index] : "";
    if (typed.starts_with("--")) return printableForMessage(typed.substr(0, typed.find('=')));
    return printableForMessage(std::string("-") + static_cast<char>(optopt));
}

// A known option given a value it does not take (--help=1) is not called unknown.
std::string unknownOption(int argc, char* argv[]) {
    const std::string typed = offendingOption(argc, argv);
    const int index = optind - 1;
    const bool withValue =
        index > 0 && index < argc && std::string_view(argv[index]).find('=') != std::string_view::npos;
    if (withValue && (typed == "--help" || typed == "--version")) return "option " + typed + " takes no value";
    return "unknown option " + typed;
}

}  // namespace

std::variant<Settings, CommandLineAnswer> readCommandLine(int argc, char* argv[]) {
    Settings settings;
    const std::vector<option> options = longOptions();
    const auto table = settingTable();
    opterr = 0;
    optind = 1;
    int code = 0;
    // "+": the options end at the first argument that is none; ":" tells a missing value apart.
    while ((code = getopt_long(argc, argv, "+:hV", options.data(), nullptr)) != -1) {
        if (code == kHelp) return CommandLineAnswer{0, helpText(), ""};
        if (code == kVersion) return CommandLineAnswer{0, "molvekan " MOLVEKAN_VERSION "\n", ""};
        if (code == ':') return usageError("option " + offendingOption(argc, argv) + " needs a value");
        if (code == '?') return usageError(unknownOption(argc, argv));
        const SettingOption& row = table[static_cast<std::size_t>(code - kFirstSetting)];
        if (const auto problem = problemWith(row, optarg))
            return usageError("--" + std::string(row.option) + " " + *problem);
        settings.set(row.setting, optarg);
    }
    if (optind < argc) return usageError("unexpected argument \"" + printableForMessage(argv[optind]) + "\"");
    readEnvironment(settings);
    return settings;
}

}  // namespace molvekan
