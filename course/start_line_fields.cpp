/*
 * Turns the typed fields into line settings or a note on what is wrong. Fields are trimmed first,
 * then each is checked alone, then their combination; the first problem found is the one reported.
 */
#include "course/start_line_fields.h"

namespace molvekan {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // A character other than a blank exists here, so the search from the end must find one too.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The first field whose text is no value of its kind, named as the note says it.
const char* badField(const StartLineFields& f) {
    // An empty field passes; whether it may be empty is decided later, with the others in view.
    if (!f.boats.empty() && !parseBoats(f.boats)) return "keine Bootszahl, 1 bis 500";
    if (!f.boatLength.empty() && !parseLineMetres(f.boatLength)) return "keine Bootsl\u00E4nge, \u00FCber 0 bis 5000 m";
    if (!f.metres.empty() && !parseLineMetres(f.metres)) return "keine Linie, \u00FCber 0 bis 5000 m";
    if (!f.bias.empty() && !parseLineBias(f.bias)) return "keine Drehung, \u221245 bis 45\u00B0";
    return nullptr;
}

}  // namespace

FieldsLine startLineFromFields(const StartLineFields& typed) {
    const StartLineFields f{trimmed(typed.boats), trimmed(typed.boatLength), trimmed(typed.metres),
                            trimmed(typed.bias)};
    // Must come before the parse results are dereferenced below: after it, each field that is not
    // empty is known to parse.
    if (const char* note = badField(f)) return {std::nullopt, note};
    if (!f.boats.empty() && !f.metres.empty()) return {std::nullopt, "Boote oder Linie, nicht beides"};
    if (!f.boats.empty() && f.boatLength.empty()) return {std::nullopt, "Bootsl\u00E4nge fehlt"};
    // No bias typed means 0, a line square to the course.
    const double bias = f.bias.empty() ? 0 : *parseLineBias(f.bias);
    if (!f.boats.empty()) {
        return {StartLineSettings{FleetLine{*parseBoats(f.boats), *parseLineMetres(f.boatLength), kDefaultLineFactor},
                                  bias},
                ""};
    }
    if (!f.metres.empty()) return {StartLineSettings{*parseLineMetres(f.metres), bias}, ""};
    // Reached with neither boats nor metres, so the bias has no line to turn.
    if (!f.bias.empty()) return {std::nullopt, "Drehung nur mit Booten oder Linie"};
    return {};
}

}  // namespace molvekan
