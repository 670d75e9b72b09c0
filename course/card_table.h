// The layout the program's cards share: lines of UTF-8 text and tables of ways (a label, the
// bearing true and, with a variation, magnetic, to a tenth of a degree, three digits before the
// point; the length in sea miles to the hundredth and in metres). A way the card shows as 0 m has
// a dash for its bearing. Columns are counted in characters, not bytes, so that arrows and degree
// signs keep them straight.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace molvekan {

// "045.3°"; 359.96 and more rounds to "000.0°".
std::string bearingText(double degrees);

// A way whose length the card shows as 0 m: too short for a bearing to mean anything (marks laid
// on one spot, whose stored positions can still differ in their last bits).
bool showsNoLength(double metres);

// The text with blanks after it up to `width` characters.
std::string padRight(std::string text, std::size_t width);

class CardText {
public:
    // variationEast: degrees east (west negative), or nothing for true bearings only.
    explicit CardText(std::optional<double> variationEast) : variation_(variationEast) {}

    void line(const std::string& text = "");
    // The title over the label column, then the columns' names: rw, mw with a variation, sm, m.
    void tableHeading(std::string_view title);
    void wayRow(const std::string& label, double bearing, double metres);
    // A length alone, under the length columns.
    void totalRow(const std::string& label, double metres);
    // The abbreviations of the tables' headings.
    void legend();

    const std::optional<double>& variation() const { return variation_; }
    const std::string& text() const { return text_; }

private:
    std::string bearingCells(double bearing, double metres) const;

    std::optional<double> variation_;
    std::string text_;
};

}  // namespace molvekan
