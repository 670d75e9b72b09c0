// The native command line: getopt_long over the setting table, then the environment for every
// setting the options left unset; the relay command the same way over its own options and the
// settings of a pass's outputs, and the check command over its own and the GPS's.
#include "platform/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/native/setting_table.h"
#include "platform/native/start_line_options.h"
#include "platform/printable_text.h"

#ifndef MOLVEKAN_VERSION
// A build that defines this macro must give it as a string literal, because the --version answer
// joins it to its neighbouring literals at compile time.
#define MOLVEKAN_VERSION "unknown"
#endif

namespace molvekan {
namespace {

// The two codes are the short options' letters, so -h and --help reach the reading loops as the
// same value. Both lie below 256 and cannot meet a setting's code.
constexpr int kHelp = 'h';
constexpr int kVersion = 'V';
// getopt_long gives each setting's option this value plus its row in the table, and each of the
// relay's own options kRelayFrom and so on.
constexpr int kFirstSetting = 256;
// A setting's code is 256 plus its row, so the table must stay below 768 rows for these codes to
// remain distinct from it.
constexpr int kRelayFrom = 1024;
constexpr int kRelayCourse = 1025;
constexpr int kRelayLength = 1026;
// The check's own codes must stay consecutive from kCheckFrom to kCheckOnce: readCheckCommandLine
// recognises them by that range. A new one belongs between the two, with a branch in
// takeCheckOption.
constexpr int kCheckFrom = 1040;
constexpr int kCheckAt = 1041;
constexpr int kCheckMark = 1042;
constexpr int kCheckTolerance = 1043;
constexpr int kCheckOnce = 1044;

// The settings a relay takes: those of the outputs of a pass, and the variation of its cards.
constexpr std::array<Setting, 5> kRelaySettings{Setting::Card, Setting::Marks, Setting::Nmea, Setting::NmeaBaud,
                                                Setting::Variation};

// One filter serves the help text, the option list and the environment, so adding a setting to the
// array above makes the relay take it in all three places.
bool forRelay(Setting setting) {
    return std::find(kRelaySettings.begin(), kRelaySettings.end(), setting) != kRelaySettings.end();
}
// The settings a check takes: the GPS's, and the variation of its magnetic bearings.
constexpr std::array<Setting, 5> kCheckSettings{Setting::Gps, Setting::GpsBaud, Setting::Fixes, Setting::GpsWait,
                                                Setting::Variation};

bool forCheck(Setting setting) {
    return std::find(kCheckSettings.begin(), kCheckSettings.end(), setting) != kCheckSettings.end();
}
// Used for the environment once --at is given: MOLVEKAN_GPS is then skipped, while the other
// settings of a check are still read and checked.
bool forTypedCheck(Setting setting) { return forCheck(setting) && setting != Setting::Gps; }
bool forRun(Setting) { return true; }
using SettingFilter = bool (*)(Setting);

// Help and version texts go in the second member of the answer and errors in the third, so an
// answer never fills both.
CommandLineAnswer usageError(const std::string& what, const char* help = "molvekan --help") {
    return {kUsageErrorStatus, "", "molvekan: " + what + " (see " + help + ")\n"};
}

// A bad value in the environment: a usage error too, named by its variable.
CommandLineAnswer variableError(const std::string& what) { return {kUsageErrorStatus, "", "molvekan: " + what + "\n"}; }

CommandLineAnswer relayUsageError(const std::string& what) {
    return usageError("relay: " + what, "molvekan relay --help");
}

CommandLineAnswer checkUsageError(const std::string& what) {
    return usageError("check: " + what, "molvekan check --help");
}

// The help's lines fit a terminal of 80 columns with one to spare.
constexpr std::size_t kHelpColumns = 79;
// The -h and -V lines in the help texts are padded to this width by hand. Changing it means
// realigning them too.
constexpr std::size_t kHelpIndent = 24;

// Columns on a terminal: each UTF-8 character takes one.
std::size_t columnsOf(std::string_view text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped. An "é" is the bytes C3 A9:
    // C3 counts, A9 does not, so it takes one column.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The words after `start`, wrapped at their gaps within the help's columns; the lines after the
// first begin with `indent` blanks.
std::string wrapped(std::string line, std::string_view words, std::size_t indent) {
    std::string text;
    // False while the line holds only its start or its indent. The next word then goes in without
    // a blank before it and without a width test, so a word too long for the line overruns it
    // instead of leaving an empty line behind.
    bool lineHasWord = false;
    for (std::size_t at = 0; at < words.size();) {
        // With no gap left, find gives npos and min turns it into the end of the text; the step to
        // end + 1 then finishes the loop.
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string_view word = words.substr(at, end - at);
        // The 1 is the blank between the words. On a line of 70 columns a word of 8 still fits, 70
        // + 1 + 8 = 79, and a word of 9 starts the next line.
        if (lineHasWord && columnsOf(line) + 1 + columnsOf(word) > kHelpColumns) {
            text += line + "\n";
            line = std::string(indent, ' ');
            lineHasWord = false;
        }
        line.append(lineHasWord ? " " : "").append(word);
        lineHasWord = true;
        at = end + 1;
    }
    // The loop writes a line out only when the next word does not fit, so the last one is still
    // pending here. Empty words give just the start and a line break.
    return text + line + "\n";
}

std::string paragraph(std::string_view words) { return wrapped("", words, 0); }

// An option and what it does, the text starting in the 25th column.
std::string optionLine(std::string left, std::string_view help) {
    // At least two blanks follow the option. "  --from=MARKS.gpx" is 18 long and is padded to 24;
    // an option of 30 is padded to 32, so its text starts further right and only the following
    // lines return to the indent. The length counts bytes, so alignment needs ASCII here.
    left.resize(std::max(left.size() + 2, kHelpIndent), ' ');
    return wrapped(left, help, kHelpIndent);
}

// The rows appear in the table's order. A flag shows its value only at the variable, as "=1",
// because its option takes none; any other setting shows its value's name at the option.
std::string settingLines(SettingFilter wanted) {
    std::string text;
    for (const SettingOption& row : settingTable()) {
        if (!wanted(row.setting)) continue;
        std::string option = "  --" + std::string(row.option);
        std::string variable = row.variable;
        if (row.flag) {
            variable.append("=1");
        } else {
            option.append("=").append(row.valueName);
        }
        text += optionLine(option, row.help) + std::string(kHelpIndent, ' ') + "(" + variable + ")\n";
    }
    return text;
}

// Only what goes through paragraph or optionLine is wrapped. The usage lines and the -h and -V
// lines are broken by hand and must be kept within 79 columns by whoever edits them.
std::string helpText() {
    return "Usage: molvekan [OPTION]...\n"
           "       molvekan relay --from=MARKS.gpx --course=DEGREES [--length=SEA_MILES]\n"
           "                      [OPTION]...\n"
           "       molvekan check --from=MARKS.gpx (--at=POSITION | --gps=TARGET)\n"
           "                      [OPTION]...\n" +
           paragraph(
               "Lays out an Olympic-trapezoid course: type the start mark's position, the course to mark 1 "
               "and the first leg's length; the marks 1 to 3 appear in the form. `molvekan relay` lays the "
               "course of a marks file again for a new course (see molvekan relay --help); `molvekan check` "
               "says where a laid mark lies from where it should (see molvekan check --help).") +
           "\nOptions (each also an environment variable; the option wins):\n" + settingLines(forRun) +
           "  -h, --help            show this help and end\n"
           "  -V, --version         show the name and version and end\n\n" +
           paragraph(
               "Exit status: 0 for a normal end and a break, 5, 6, 11 or 62 for a run-time error, 1 when "
               "the fixes of --start-from-gps did not come, 2 for a bad option or variable, 255 when the "
               "program cannot start.");
}

// The relay's own three options are described by hand, so a new one needs a line here besides its
// entry in relayOptions and its branch in readRelayCommandLine. The settings' lines follow from
// the table.
std::string relayHelpText() {
    return "Usage: molvekan relay --from=MARKS.gpx --course=DEGREES [--length=SEA_MILES]\n"
           "                      [OPTION]...\n" +
           paragraph(
               "Lays the course of an earlier pass again after a wind shift: the same start, a new course "
               "to mark 1 and first leg, computed as a run with these entries computes them. Prints the "
               "re-lay card: each mark's old and new position and the way to move it, the new ranges and "
               "bearings from the start, and the course board.") +
           "\n" + optionLine("  --from=MARKS.gpx", "the marks file of the pass (written with --marks)") +
           optionLine("  --course=DEGREES", "the new course from the start to mark 1, as the form takes it") +
           optionLine("  --length=SEA_MILES", "the new first leg's length (the marks file's unless given)") +
           "\nThe outputs of the new pass (each also an environment variable; the option\nwins):\n" +
           settingLines(forRelay) + "  -h, --help            show this help and end\n\n" +
           paragraph(
               "Exit status: 0 when the card was printed and every output went out, 1 when a new mark "
               "lies beyond a pole or an output could not be written, 2 for a bad command line, variable "
               "or marks file, 5, 6 or 11 for a run-time error of the computation (as a run with these "
               "entries would end).");
}

// The 20 metres are only text here: request.tolerance is set only when --tolerance is given, so
// the default applied to a check must be kept equal to this wording.
std::string checkHelpText() {
    return "Usage: molvekan check --from=MARKS.gpx (--at=POSITION | --gps=TARGET)\n"
           "                      [--mark=NAME] [--tolerance=METRES] [--once] [OPTION]...\n" +
           paragraph(
               "Says where a laid mark lies from where the marks file has it: how far and in which "
               "direction, which way to move it (true and, with a variation, magnetic), and whether it "
               "lies within the tolerance. With --gps it says so for each mean of the fixes until "
               "interrupted.") +
           "\n" + optionLine("  --from=MARKS.gpx", "the marks file of the pass (written with --marks)") +
           optionLine("  --at=POSITION", "where the mark lies: 54 01.02 N 010 00.10 E, or 54.017, 10.0017") +
           optionLine("  --mark=NAME", "START, MARK1, MARK2, MARK3 or PIN (the nearest unless given)") +
           optionLine("  --tolerance=METRES", "how far off a mark may lie (20 unless given)") +
           optionLine("  --once", "with --gps: end after the first mean") +
           "\nThe GPS and the bearings (each also an environment variable; the option\nwins):\n" +
           settingLines(forCheck) + "  -h, --help            show this help and end\n\n" +
           paragraph(
               "Exit status: 0 when the check was printed (within the tolerance or not), 1 when the fixes "
               "did not come, 2 for a bad command line, variable, marks file, position or mark name.");
}

// The code is built from the row in the whole table, not from the position among the wanted rows,
// so takeSetting can find the row again whatever the filter left out: row 7 is 263 in every
// command. The option holds a bare pointer to the name, so the table's strings must outlive the
// list.
void addSettingOptions(std::vector<option>& options, SettingFilter wanted) {
    const auto table = settingTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!wanted(table[i].setting)) continue;
        options.push_back({table[i].option, table[i].flag ? no_argument : required_argument, nullptr,
                           kFirstSetting + static_cast<int>(i)});
    }
}

std::vector<option> longOptions() {
    std::vector<option> options;
    addSettingOptions(options, forRun);
    options.push_back({"help", no_argument, nullptr, kHelp});
    options.push_back({"version", no_argument, nullptr, kVersion});
    // getopt_long takes no length and reads until an entry of zeros, so this one has to stay last.
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// There is no "version" here, nor a V among the short options the check reads, so --version is
// refused after "check".
std::vector<option> checkOptions() {
    std::vector<option> options{{"from", required_argument, nullptr, kCheckFrom},
                                {"at", required_argument, nullptr, kCheckAt},
                                {"mark", required_argument, nullptr, kCheckMark},
                                {"tolerance", required_argument, nullptr, kCheckTolerance},
                                {"once", no_argument, nullptr, kCheckOnce}};
    addSettingOptions(options, forCheck);
    options.push_back({"help", no_argument, nullptr, kHelp});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

std::vector<option> relayOptions() {
    std::vector<option> options{{"from", required_argument, nullptr, kRelayFrom},
                                {"course", required_argument, nullptr, kRelayCourse},
                                {"length", required_argument, nullptr, kRelayLength}};
    addSettingOptions(options, forRelay);
    options.push_back({"help", no_argument, nullptr, kHelp});
    options.push_back({nullptr, 0, nullptr, 0});
    return options;
}

// What is wrong with a setting's value, as the end of a sentence that starts with its name.
std::optional<std::string> problemWith(const SettingOption& row, std::string_view value) {
    // Tested first, so a row's own check never sees an empty value. A row without a check takes
    // any other text. The caller puts the option's or the variable's name in front of the result.
    if (value.empty()) return std::string("needs a value");
    if (!row.problem) return std::nullopt;
    const auto problem = row.problem(value);
    if (!problem) return std::nullopt;
    return *problem + ", not \"" + printableForMessage(value) + "\"";
}

// The environment's value for each setting the options left unset; an empty variable is unset.
std::optional<CommandLineAnswer> readEnvironment(Settings& settings, SettingFilter wanted) {
    // The copy keeps what the options alone gave. Settings grows during the loop, and asking it
    // instead would let a variable read earlier pass for an option and make the result depend on
    // the table's order.
    const Settings options = settings;
    for (const SettingOption& row : settingTable()) {
        // An overridden setting is skipped before its variable is looked at, so a bad value there
        // does not stop a run whose options already decide the matter.
        if (!wanted(row.setting) || options.has(row.setting) || chosenByOptions(row.setting, options)) continue;
        const char* value = std::getenv(row.variable);
        if (value == nullptr || *value == '\0') continue;
        if (const auto problem = problemWith(row, value)) return variableError(row.variable + (" " + *problem));
        // The result is dereferenced unchecked, which relies on the row's check having refused
        // whatever flagValue cannot read. A flag that reads as off is left unset, not stored,
        // because later code asks only whether the setting is there.
        if (row.flag && !*flagValue(value)) continue;
        // A flag is stored as "1" however the variable spelled it, the same value takeSetting
        // stores for the option.
        settings.set(row.setting, row.flag ? "1" : value, row.variable);
    }
    return std::nullopt;
}

// The option getopt_long stopped at, as the user typed it: a long one up to its "=", a short
// one by its letter.
std::string offendingOption(int argc, char* argv[]) {
    // getopt_long has already stepped past a long option when it reports it. For "molvekan
    // --bogus=1" optind is 2, and argv[1] gives "--bogus". The bounds keep the program's name and
    // anything past the end out.
    const int index = optind - 1;
    const std::string_view typed = index > 0 && index < argc ? argv[index] : "";
    if (typed.starts_with("--")) return printableForMessage(typed.substr(0, typed.find('=')));
    return printableForMessage(std::string("-") + static_cast<char>(optopt));
}

// A known option given a value it does not take (--help=1, --start-from-gps=1) is not called unknown.
std::string unknownOption(int argc, char* argv[]) {
    const std::string typed = offendingOption(argc, argv);
    const int index = optind - 1;
    const bool withValue =
        index > 0 && index < argc && std::string_view(argv[index]).find('=') != std::string_view::npos;
    // getopt_long answers '?' both for a name it does not know and for a flag with "=", so the
    // name is compared with the flags again: --help=1 "takes no value", --halp=1 is "unknown".
    bool flag = typed == "--help" || typed == "--version";
    for (const SettingOption& row : settingTable())
        flag = flag || (row.flag && typed == "--" + std::string(row.option));
    if (withValue && flag) return "option " + typed + " takes no value";
    return "unknown option " + typed;
}

// What getopt_long reports for a setting's option: its value, or the usage error.
std::optional<CommandLineAnswer> takeSetting(Settings& settings, int code,
                                             CommandLineAnswer (*error)(const std::string&)) {
    // Code 258 is row 2. The caller must have dealt with every code that is not a setting's before
    // this, or the index would leave the table.
    const SettingOption& row = settingTable()[static_cast<std::size_t>(code - kFirstSetting)];
    // optarg is null for an option without a value, so a flag gets "1" here, and a flag row's
    // check has to accept "1".
    const char* value = row.flag ? "1" : optarg;
    if (const auto problem = problemWith(row, value)) return error("--" + std::string(row.option) + " " + *problem);
    settings.set(row.setting, value, "--" + std::string(row.option));
    return std::nullopt;
}

// A default argument is not part of a function's type, so usageError itself does not fit
// takeSetting's one-parameter pointer.
CommandLineAnswer runUsageError(const std::string& what) { return usageError(what); }

// The long option that getopt_long reported by this code, as typed without its value.
std::string relayOptionName(int code, const std::vector<option>& options) {
    // The closing entry has a null name, which must not reach the string concatenation.
    for (const option& known : options) {
        if (known.name != nullptr && known.val == code) return std::string("--") + known.name;
    }
    return "?";
}

// argv[0] is "relay". Each option counts once: a second value would leave it open which one is
// meant (a second --course, a second --card).
CommandLine readRelayCommandLine(int argc, char* argv[]) {
    RelayRequest request;
    const std::vector<option> options = relayOptions();
    std::set<int> given;
    int code = 0;
    while ((code = getopt_long(argc, argv, "+:h", options.data(), nullptr)) != -1) {
        // Help answers as soon as it is met, so it works without --from and --course; an error
        // further left on the line still comes first.
        if (code == kHelp) return CommandLineAnswer{0, relayHelpText(), ""};
        if (code == ':') return relayUsageError("option " + offendingOption(argc, argv) + " needs a value");
        if (code == '?') return relayUsageError(unknownOption(argc, argv));
        // The codes are compared, not the spelling, so an abbreviation that getopt_long accepts
        // counts as the same option: --cou=90 --course=95 is refused as --course given twice.
        if (!given.insert(code).second)
            return relayUsageError("option " + relayOptionName(code, options) + " given twice");
        // A string cannot be built from a null optarg, so each relay option must take a value. A
        // flag added to kRelaySettings would have to be handled before this line.
        const std::string value = optarg;
        // These three are not in the setting table, so problemWith does not test them for an empty
        // value as it does the settings.
        if ((code == kRelayFrom || code == kRelayCourse || code == kRelayLength) && value.empty()) {
            return relayUsageError(offendingOption(argc, argv) + " needs a value");
        }
        if (code == kRelayFrom) {
            request.marksFile = value;
        } else if (code == kRelayCourse) {
            request.course = value;
        } else if (code == kRelayLength) {
            request.legLength = value;
        } else if (auto error = takeSetting(request.settings, code, relayUsageError)) {
            return *error;
        }
    }
    // Reading stops at the first argument that is no option, so "relay --course=90 marks.gpx" ends
    // here with the file name in the message.
    if (optind < argc) return relayUsageError("unexpected argument \"" + printableForMessage(argv[optind]) + "\"");
    // Neither can be given empty (above), so empty is not given.
    if (request.marksFile.empty() || request.course.empty())
        return relayUsageError("needs --from=MARKS.gpx and --course=DEGREES");
    // Read only once the command line is complete, so a missing --from or --course is reported
    // before a bad variable.
    if (auto error = readEnvironment(request.settings, forRelay)) return *error;
    return request;
}

// What a check's own option sets; a usage error for an empty value.
std::optional<CommandLineAnswer> takeCheckOption(CheckRequest& request, int code, int argc, char* argv[]) {
    // Must come before optarg is read, since --once has no value and leaves it null.
    if (code == kCheckOnce) {
        request.once = true;
        return std::nullopt;
    }
    const std::string value = optarg;
    if (value.empty()) return checkUsageError(offendingOption(argc, argv) + " needs a value");
    // Unlike in the relay, a repeated option replaces the earlier one: --mark=PIN --mark=MARK1
    // leaves MARK1. The texts are kept as typed; whether they make sense is not tested here.
    if (code == kCheckFrom) request.marksFile = value;
    if (code == kCheckAt) request.at = value;
    if (code == kCheckMark) request.mark = value;
    if (code == kCheckTolerance) request.tolerance = value;
    return std::nullopt;
}

// argv[0] is "check". A typed position leaves the GPS of the environment unread.
CommandLine readCheckCommandLine(int argc, char* argv[]) {
    CheckRequest request;
    const std::vector<option> options = checkOptions();
    int code = 0;
    while ((code = getopt_long(argc, argv, "+:h", options.data(), nullptr)) != -1) {
        if (code == kHelp) return CommandLineAnswer{0, checkHelpText(), ""};
        if (code == ':') return checkUsageError("option " + offendingOption(argc, argv) + " needs a value");
        if (code == '?') return checkUsageError(unknownOption(argc, argv));
        // Help, ':' and '?' have returned by now, so a code outside 1040 to 1044 can only be a
        // setting's.
        auto error = code >= kCheckFrom && code <= kCheckOnce ? takeCheckOption(request, code, argc, argv)
                                                              : takeSetting(request.settings, code, checkUsageError);
        if (error) return *error;
    }
    if (optind < argc) return checkUsageError("unexpected argument \"" + printableForMessage(argv[optind]) + "\"");
    if (request.marksFile.empty()) return checkUsageError("needs --from=MARKS.gpx");
    // This has to precede the environment: so far a GPS can only come from --gps, and only that
    // contradicts --at.
    if (request.at && request.settings.has(Setting::Gps)) return checkUsageError("takes --at or --gps, not both");
    if (auto error = readEnvironment(request.settings, request.at ? forTypedCheck : forCheck)) return *error;
    // Asked after the environment was read, because MOLVEKAN_GPS alone is enough to name the GPS.
    if (!request.at && !request.settings.has(Setting::Gps))
        return checkUsageError("needs --at=POSITION or --gps=TARGET (or MOLVEKAN_GPS)");
    return request;
}

// The start from the GPS needs the GPS.
std::optional<CommandLineAnswer> gpsStartRefusal(const Settings& options, const Settings& settings) {
    if (!settings.has(Setting::StartFromGps) || settings.has(Setting::Gps)) return std::nullopt;
    // The merged settings show that the GPS is lacking; the options alone show where the wish came
    // from, so the message names the variable or the option the user actually set.
    if (!options.has(Setting::StartFromGps))
        return variableError("MOLVEKAN_START_FROM_GPS needs MOLVEKAN_GPS, the GPS to take the start from");
    return usageError("--start-from-gps needs --gps=TARGET, the GPS to take the start from");
}

}  // namespace

CommandLine readCommandLine(int argc, char* argv[]) {
    // Silences getopt_long's own messages, since errors are returned as answers. Resetting optind
    // makes each call start at the first argument, whatever an earlier call left there.
    opterr = 0;
    optind = 1;
    // The command is recognised only as the first argument. Passing the rest from argv + 1 puts
    // its name in the place of the program's, which getopt_long skips when optind is 1.
    if (argc > 1 && argv[1] == kRelayCommand) return readRelayCommandLine(argc - 1, argv + 1);
    if (argc > 1 && argv[1] == kCheckCommand) return readCheckCommandLine(argc - 1, argv + 1);
    Settings settings;
    const std::vector<option> options = longOptions();
    int code = 0;
    // "+": the options end at the first argument that is none; ":" tells a missing value apart.
    while ((code = getopt_long(argc, argv, "+:hV", options.data(), nullptr)) != -1) {
        if (code == kHelp) return CommandLineAnswer{0, helpText(), ""};
        if (code == kVersion) return CommandLineAnswer{0, "molvekan " MOLVEKAN_VERSION "\n", ""};
        if (code == ':') return usageError("option " + offendingOption(argc, argv) + " needs a value");
        if (code == '?') return usageError(unknownOption(argc, argv));
        if (auto error = takeSetting(settings, code, runUsageError)) return *error;
    }
    if (optind < argc) return usageError("unexpected argument \"" + printableForMessage(argv[optind]) + "\"");
    // Taken between the two sources, so that the checks below can tell an option from a variable
    // after both are merged.
    const Settings fromOptions = settings;
    if (auto error = readEnvironment(settings, forRun)) return *error;
    // Both refusals concern combinations of settings, so they wait until the environment has
    // filled the gaps: an option and a variable together may satisfy what either alone would not.
    if (const auto refusal = startLineRefusal(fromOptions, settings))
        return refusal->byOptions ? usageError(refusal->line) : variableError(refusal->line);
    if (auto refusal = gpsStartRefusal(fromOptions, settings)) return *refusal;
    return settings;
}

}  // namespace molvekan
