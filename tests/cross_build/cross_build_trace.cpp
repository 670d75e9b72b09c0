/*
 * Turns one line of probe input into one line of text that is equal only when the results are.
 * traceLine picks the trace for the probe, and singleOf and singleBits carry Singles in and out as
 * hex bits, so no decimal rounding can hide or invent a difference. Malformed geometry or template
 * lines and run-time faults become text as well, which keeps one result for each input. No state
 * is held here between calls, so lines can be traced in any order.
 */
#include "tests/cross_build/cross_build_trace.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "calculator/geometry.h"
#include "numbers/number_conversion.h"
#include "numbers/single_arithmetic.h"
#include "numbers/templates.h"

namespace molvekan::cross_build {
namespace {

// The bits are copied, not converted: 42580000 becomes 54.0. The string copy supplies the
// terminating null that strtoul needs.
Single singleOf(std::string_view hex) {
    const auto bits = static_cast<std::uint32_t>(std::strtoul(std::string(hex).c_str(), nullptr, 16));
    Single value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<Single> singlesOf(std::string_view line) {
    std::vector<Single> values;
    for (std::size_t at = 0; at < line.size();) {
        // At the last value find returns npos, which min cuts to the line's length; the next start
        // then lies past the end and stops the loop.
        const std::size_t end = std::min(line.find(' ', at), line.size());
        if (end > at) values.push_back(singleOf(line.substr(at, end - at)));
        at = end + 1;
    }
    return values;
}

std::string traceGeometry(std::string_view line) {
    const std::vector<Single> entries = singlesOf(line);
    if (entries.size() != 6) return "bad input";
    MarkTable marks{};
    marks[0] = {entries[0], entries[1], entries[2], entries[3]};
    const CourseInput input{entries[4], entries[5]};
    std::vector<Single> stores;
    // Computed values are collected in stores, which outlives the try block, so those stored
    // before a fault still appear in the trace.
    const SingleArithmetic math(stores);
    std::string ending;
    try {
        for (int leg = 1; leg <= 3; ++leg) {
            // Latitude comes first in each leg because computeLongitude takes its result.
            const LegLatitudes latitudes = computeLatitude(math, marks, input, leg);
            computeLongitude(math, marks, input, leg, latitudes);
        }
    } catch (const RunTimeFault& fault) {
        ending = " fault " + std::to_string(static_cast<int>(fault.error)) + " " + reportLine(fault.error, fault.where);
    }
    std::string trace;
    for (const Single value : stores) {
        if (!trace.empty()) trace += ' ';
        trace += singleBits(value);
    }
    return trace + ending;
}

std::string traceNumber(std::string_view line) {
    const NumberConversion result = convertNumber(line);
    if (result.accepted) return "= " + singleBits(result.value);
    return "refused " + std::to_string(static_cast<int>(result.message));
}

std::string traceTemplate(std::string_view line) {
    // The last bar separates the two parts, so a template may itself contain one.
    const std::size_t bar = line.rfind('|');
    if (bar == std::string_view::npos) return "bad input";
    const std::string_view numberTemplate = line.substr(0, bar);
    const TemplateField field = scanTemplate(numberTemplate);
    if (field.fault != TemplateFault::None) return "fault " + std::to_string(static_cast<int>(field.fault));
    return std::string(field.prefix) + formatField(field, singleOf(line.substr(bar + 1))) + std::string(field.suffix);
}

}  // namespace

std::string singleBits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char text[12];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(bits));
    return text;
}

std::optional<Probe> probeNamed(std::string_view name) {
    if (name == "geometry") return Probe::Geometry;
    if (name == "numbers") return Probe::Numbers;
    if (name == "templates") return Probe::Templates;
    return std::nullopt;
}

std::string traceLine(Probe probe, std::string_view input) {
    switch (probe) {
        case Probe::Geometry: return traceGeometry(input);
        case Probe::Numbers: return traceNumber(input);
        case Probe::Templates: return traceTemplate(input);
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return "bad probe";
}

}  // namespace molvekan::cross_build
