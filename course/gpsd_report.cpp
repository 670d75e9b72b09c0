/*
 * Reads a line in one pass with a recursive descent parser, which gathers the outermost object's
 * strings and numbers in a map, and then decides from a few of those members what kind of report
 * it is. The parsing methods share one cursor and move it past what they accept. It is not set
 * back when an object, array or string fails halfway, so such a failure has to end the whole
 * reading. Numbers stay text until numberOf converts the ones that are asked for.
 */
#include "course/gpsd_report.h"

#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace molvekan {
namespace {

// A string or a number of the object's top level, as its text.
struct Scalar {
    bool isString = false;
    std::string text;
};
using Members = std::map<std::string, Scalar, std::less<>>;

// A reading of JSON (RFC 8259) that keeps the top level's strings and numbers and checks the rest.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    std::optional<Members> topObject() {
        Members members;
        if (!object(&members)) return std::nullopt;
        blanks();
        // Only blanks may follow the closing brace; a second object on the same line makes the
        // whole line unreadable.
        if (at_ != text_.size()) return std::nullopt;
        return members;
    }

private:
    static constexpr int kDeepest = 32;

    // A carriage return left at the end of the line counts as a blank, a line feed does not, so
    // the line has to come without it.
    void blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r')) ++at_;
    }
    bool take(char c) {
        blanks();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    char next() {
        blanks();
        // At the end of the text the null character matches no start of a value, so a line cut
        // short fails in value() without reading past the end.
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    // An object; its strings and numbers go into `members` when it is the top level.
    bool object(Members* members, int depth = 0) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string name;
            if (!string(&name) || !take(':')) return false;
            // The first character is looked at before value() consumes it, as it alone tells
            // whether the member is kept. For true, false, null and nested values no text is asked
            // for.
            Scalar value{next() == '"', ""};
            const bool kept = value.isString || next() == '-' || (next() >= '0' && next() <= '9');
            if (!this->value(kept ? &value.text : nullptr, depth)) return false;
            // When a name occurs twice, the later string or number replaces the earlier one.
            if (members != nullptr && kept) (*members)[name] = value;
        } while (take(','));
        return take('}');
    }

    bool array(int depth) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (!value(nullptr, depth)) return false;
        } while (take(','));
        return take(']');
    }

    bool value(std::string* text, int depth) {
        // Each nested object or array adds one to the depth, and a value at depth 32 is refused,
        // which bounds the recursion however many brackets a line opens.
        if (depth >= kDeepest) return false;
        const char c = next();
        if (c == '{') return object(nullptr, depth + 1);
        if (c == '[') return array(depth + 1);
        if (c == '"') return string(text);
        if (c == '-' || (c >= '0' && c <= '9')) return number(text);
        return word("true") || word("false") || word("null");
    }

    // Compares right at the cursor, without skipping blanks: next() in value() has already done
    // so, and number() relies on the same.
    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }

    // Escapes are checked, and kept as they stand: the strings read here are plain ASCII.
    bool string(std::string* text) {
        if (!take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c == '\\' &&
                (at_ >= text_.size() || std::string_view("\"\\/bfnrtu").find(text_[at_]) == std::string_view::npos))
                return false;
            if (text != nullptr) *text += c;
            // The character after a backslash is consumed together with it, so an escaped quote
            // does not end the string.
            if (c == '\\') {
                if (text != nullptr) *text += text_[at_];
                ++at_;
            }
        }
        return take('"');
    }

    bool number(std::string* text) {
        const std::size_t start = at_;
        while (at_ < text_.size() && std::string_view("+-.eE0123456789").find(text_[at_]) != std::string_view::npos)
            ++at_;
        if (text != nullptr) *text = std::string(text_.substr(start, at_ - start));
        return at_ > start;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// A JSON number as a double; nothing for a text that is no number.
std::optional<double> numberOf(const Members& members, std::string_view name) {
    const auto found = members.find(name);
    if (found == members.end() || found->second.isString) return std::nullopt;
    const std::string& text = found->second.text;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so the text was a number only if that is
    // the end: "1-2" leaves "-2" and gives nothing. A value too large for a double comes back
    // infinite and is refused too.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::string stringOf(const Members& members, std::string_view name) {
    const auto found = members.find(name);
    return found == members.end() || !found->second.isString ? "" : found->second.text;
}

}  // namespace

GpsReport readGpsdReport(std::string_view line) {
    const auto members = JsonReader(line).topObject();
    if (!members) return noFix(ReportKind::Unreadable);
    if (stringOf(*members, "class") != "TPV") return noFix(ReportKind::Other);
    const auto mode = numberOf(*members, "mode");
    if (!mode) return noFix(ReportKind::Unreadable);
    if (*mode < 2) return noFix(ReportKind::VoidFix);
    const auto latitude = numberOf(*members, "lat");
    const auto longitude = numberOf(*members, "lon");
    // From mode 2 on both coordinates are required: one that is missing or given as a string makes
    // the report unreadable, not void. Exactly 90 and 180 are still accepted.
    if (!latitude || !longitude || std::fabs(*latitude) > 90 || std::fabs(*longitude) > 180) {
        return noFix(ReportKind::Unreadable);
    }
    return {ReportKind::Fix, {*latitude, *longitude}, stringOf(*members, "time")};
}

}  // namespace molvekan
