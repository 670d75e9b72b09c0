#include "platform/native/start_line_options.h"

namespace molvekan {
namespace {

bool isLengthChoice(Setting setting) { return setting == Setting::Line || setting == Setting::Fleet; }

StartLineRefusal byOptions(std::string line) { return {std::move(line), true}; }
StartLineRefusal byVariables(std::string line) { return {std::move(line), false}; }

std::optional<StartLineRefusal> lengthRefusal(const Settings& options, const Settings& settings) {
    if (options.has(Setting::Line) && options.has(Setting::Fleet)) {
        return byOptions(
            "--line and --fleet cannot be given together: the line's length, or the fleet to find it from");
    }
    // This test must follow the one on the options, since settings holds the options' values too.
    // An option for either length keeps both variables out, so a clash found only here comes from
    // the environment, and the message names the variables.
    if (settings.has(Setting::Line) && settings.has(Setting::Fleet)) {
        return byVariables("MOLVEKAN_LINE and MOLVEKAN_FLEET cannot both be set: the line's length, or the fleet");
    }
    if (settings.has(Setting::Fleet) && !settings.has(Setting::BoatLength)) {
        if (options.has(Setting::Fleet)) return byOptions("--fleet needs --boat-length, the boats' length in metres");
        return byVariables("MOLVEKAN_FLEET needs MOLVEKAN_BOAT_LENGTH, the boats' length in metres");
    }
    return std::nullopt;
}

// An option that does nothing without the others.
std::optional<StartLineRefusal> idleOptionRefusal(const Settings& options, const Settings& settings) {
    // Whether there is a fleet is read from the merged settings, so --boat-length on the command
    // line may complete a MOLVEKAN_FLEET from the environment.
    const bool fleet = settings.has(Setting::Fleet);
    const char* instead = settings.has(Setting::Line) ? ", not --line" : "";
    if (options.has(Setting::BoatLength) && !fleet)
        return byOptions(std::string("--boat-length needs --fleet") + instead);
    if (options.has(Setting::LineFactor) && !fleet)
        return byOptions(std::string("--line-factor needs --fleet") + instead);
    if (options.has(Setting::LineBias) && !fleet && !settings.has(Setting::Line)) {
        return byOptions("--line-bias needs --line or --fleet");
    }
    return std::nullopt;
}

// The unset value also stands in for text that does not parse, so a value that had not passed the
// table's check would quietly become 0 or the default factor.
double parsed(const Settings& settings, Setting setting, std::optional<double> (*parse)(std::string_view),
              double unset) {
    const auto& text = settings[setting];
    return text ? parse(*text).value_or(unset) : unset;
}

}  // namespace

bool chosenByOptions(Setting setting, const Settings& options) {
    return isLengthChoice(setting) && (options.has(Setting::Line) || options.has(Setting::Fleet));
}

std::optional<StartLineRefusal> startLineRefusal(const Settings& options, const Settings& settings) {
    if (auto refusal = lengthRefusal(options, settings)) return refusal;
    return idleOptionRefusal(options, settings);
}

std::optional<StartLineSettings> startLineSettings(const Settings& settings) {
    StartLineSettings line;
    // A bias without a length is dropped: the function then returns nothing.
    line.bias = parsed(settings, Setting::LineBias, parseLineBias, 0);
    if (const auto& boats = settings[Setting::Fleet]) {
        line.length =
            FleetLine{parseBoats(*boats).value_or(0), parsed(settings, Setting::BoatLength, parseLineMetres, 0),
                      parsed(settings, Setting::LineFactor, parseLineFactor, kDefaultLineFactor)};
        return line;
    }
    if (!settings.has(Setting::Line)) return std::nullopt;
    line.length = parsed(settings, Setting::Line, parseLineMetres, 0);
    return line;
}

}  // namespace molvekan
