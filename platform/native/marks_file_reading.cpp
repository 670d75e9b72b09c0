/*
 * Reads a marks file back into the PassRecord of its course. fileContents loads the file under a
 * size limit, parsed makes an XML tree of it, passElement finds the one record and recordOf copies
 * its values out. Every step reports a bad file through refuse, so a caller gets either a full
 * record or a MarksFileError whose text continues a sentence about the file.
 */
#include "platform/native/marks_file_reading.h"

#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "course/gpx_document.h"
#include "course/start_line_settings.h"
#include "platform/printable_text.h"

namespace molvekan {
namespace {

// No network; errors kept in the context instead of printed; no entity substituted, no DTD
// loaded or validated (those options are left out on purpose).
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// Closes the file on each way out, including the throws of refuse. It is made only once open has
// succeeded, as its destructor does not test for -1.
struct Descriptor {
    int fd;
    ~Descriptor() { ::close(fd); }
};

[[noreturn]] void refuse(const std::string& what) { throw MarksFileError(what); }

// To be called before anything else can change errno.
std::string systemReason() { return std::strerror(errno); }

// O_NONBLOCK: a named pipe given as the file must not hold the program up; it is refused below.
std::string fileContents(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) refuse("cannot be read: " + systemReason());
    const Descriptor held{fd};
    struct stat st {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced in between.
    if (::fstat(fd, &st) != 0) refuse("cannot be read: " + systemReason());
    // A folder opens for reading without an error, so it has to be refused here.
    if (!S_ISREG(st.st_mode)) refuse(S_ISDIR(st.st_mode) ? "is a folder, not a marks file" : "is not a file");
    std::string contents;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) refuse("cannot be read: " + systemReason());
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
        // Checked while reading, not from the size in st, so a file that grows meanwhile is also
        // stopped, at most one buffer past the limit.
        if (contents.size() > kLargestMarksFile) refuse("is too large for a marks file (more than 1 MiB)");
    }
    return contents;
}

struct ContextFree {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
// The tree is freed with xmlFreeDoc, which also frees its nodes; node pointers are good only while
// the Document lives.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// An external entity is never loaded, whatever the document declares.
xmlParserInputPtr noExternalEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }

// libxml2 ends its messages with a line feed; cutting there keeps the refusal on one line. A null
// message gives an empty text.
std::string firstLine(const char* text) {
    std::string line = text != nullptr ? text : "";
    line = line.substr(0, line.find('\n'));
    return printableForMessage(line);
}

Document parsed(std::string_view text) {
    const std::unique_ptr<xmlParserCtxt, ContextFree> context(xmlNewParserCtxt());
    if (!context) throw std::bad_alloc();
    // Set on this context's own handlers, so other uses of libxml2 in the program are not
    // affected.
    context->sax->resolveEntity = noExternalEntity;
    // The cast to int relies on the size limit that readMarksDocument checks first. The document
    // is handed over to its owner and outlives the context.
    Document document(
        xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr, kParseOptions));
    if (!document || context->wellFormed == 0) {
        // The error belongs to the context, so its text is copied into the message before the
        // throw frees it.
        const xmlError* error = xmlCtxtGetLastError(context.get());
        if (error == nullptr) refuse("is not XML");
        refuse("is not XML (line " + std::to_string(error->line) + ": " + firstLine(error->message) + ")");
    }
    // Entities beyond XML's built-in ones can only be declared in a document type, so refusing it
    // keeps them out of the values read later.
    if (document->intSubset != nullptr || document->extSubset != nullptr) {
        refuse("is no marks file of molvekan: it declares a document type, which a marks file never does");
    }
    return document;
}

// Compares the namespace's address, not its prefix, which a file may choose freely. An element
// without a namespace never matches, and ns is tested before it is followed.
bool named(const xmlNode* node, std::string_view name, std::string_view space) {
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr &&
           name == reinterpret_cast<const char*>(node->name) && space == reinterpret_cast<const char*>(node->ns->href);
}

// Looks at direct children only and returns the first match, or null.
const xmlNode* child(const xmlNode* parent, std::string_view name, std::string_view space) {
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (named(node, name, space)) return node;
    }
    return nullptr;
}

std::optional<std::string> attribute(const xmlNode* node, std::string_view name) {
    // libxml2 returns a copy that must be given back with xmlFree. An attribute that is there but
    // empty gives an empty string; only a missing one gives nullopt.
    xmlChar* value = xmlGetNoNsProp(node, reinterpret_cast<const xmlChar*>(std::string(name).c_str()));
    if (value == nullptr) return std::nullopt;
    std::string text(reinterpret_cast<const char*>(value));
    xmlFree(value);
    return text;
}

// A value of the record as it stands: the relay reads it as the form reads its entries.
std::string recordText(const xmlNode* node, std::string_view name, const std::string& owner) {
    // Only a missing value is refused; an empty or odd one passes on unchanged.
    const auto text = attribute(node, name);
    if (!text) refuse(owner + " has no " + std::string(name));
    return *text;
}

// A value of the start line's record, read by the parser of its setting.
template <typename Parse>
auto lineAttribute(const xmlNode* line, std::string_view name, Parse parse, std::string_view form) {
    const auto text = attribute(line, name);
    if (!text) refuse("its start line has no " + std::string(name));
    // parse returns an optional; when it is empty, the message joins the form wanted with the text
    // found.
    const auto value = parse(*text);
    if (!value) {
        refuse("its start line's " + std::string(name) + " " + std::string(form) + ", not \"" +
               printableForMessage(*text) + "\"");
    }
    return *value;
}

// The start line's settings, when the pass had a line.
std::optional<StartLineSettings> lineOf(const xmlNode* pass) {
    const xmlNode* line = child(pass, kPassLineElement, kPassNamespace);
    if (line == nullptr) return std::nullopt;
    StartLineSettings settings;
    settings.bias = lineAttribute(line, kPassLineBias, parseLineBias, kLineBiasForm);
    // The number of boats decides the form: without it the line has a length in metres, with it
    // the boat length and the factor are required too.
    if (!attribute(line, kPassLineBoats)) {
        settings.length = lineAttribute(line, kPassLineMetres, parseLineMetres, kLineMetresForm);
        return settings;
    }
    // Braces evaluate from left to right, so with several bad values the refusal names the first
    // in this order.
    settings.length = FleetLine{lineAttribute(line, kPassLineBoats, parseBoats, kBoatsForm),
                                lineAttribute(line, kPassLineBoatLength, parseLineMetres, kLineMetresForm),
                                lineAttribute(line, kPassLineFactor, parseLineFactor, kLineFactorForm)};
    return settings;
}

// The elements of that name among the parent's children.
std::vector<const xmlNode*> children(const xmlNode* parent, std::string_view name, std::string_view space) {
    std::vector<const xmlNode*> found;
    for (const xmlNode* node = parent->children; node != nullptr; node = node->next) {
        if (named(node, name, space)) found.push_back(node);
    }
    return found;
}

// The one record in the metadata's extensions: two would be two courses to lay again, and nothing
// tells which.
const xmlNode* passElement(const xmlNode* root) {
    const auto creator = attribute(root, "creator");
    // A missing creator also compares unequal and is refused; the message tells the two cases
    // apart.
    if (creator != "molvekan") {
        refuse("was not written by molvekan (" +
               (creator ? "its creator is \"" + printableForMessage(*creator) + "\""
                        : std::string("it names no creator")) +
               ")");
    }
    const xmlNode* metadata = child(root, "metadata", kGpxNamespace);
    std::vector<const xmlNode*> passes;
    if (metadata != nullptr) {
        // Goes through each extensions element, so two records are found out even when they stand
        // in separate ones.
        for (const xmlNode* extensions : children(metadata, "extensions", kGpxNamespace)) {
            const auto found = children(extensions, kPassElement, kPassNamespace);
            passes.insert(passes.end(), found.begin(), found.end());
        }
    }
    if (passes.empty()) refuse("holds no record of its course (written before marks files kept one?)");
    if (passes.size() > 1) refuse("holds two records of its course, not one");
    return passes.front();
}

PassRecord recordOf(const xmlNode* pass) {
    // Counted before use, so that a second START is refused instead of being silently ignored.
    const std::vector<const xmlNode*> starts = children(pass, kPassStartElement, kPassNamespace);
    if (starts.empty()) refuse("has no START in the record of its course");
    if (starts.size() > 1) refuse("has two STARTs in the record of its course, not one");
    PassRecord record;
    // The place of a name in kPassStartValues is the place of its value in record.start.
    for (std::size_t i = 0; i < kPassStartValues.size(); ++i)
        record.start[i] = recordText(starts.front(), kPassStartValues[i], "its START");
    record.course = recordText(pass, kPassCourse, "its course");
    record.legLength = recordText(pass, kPassLength, "its course");
    // A pass without a start line is valid and leaves this empty.
    record.line = lineOf(pass);
    return record;
}

}  // namespace

PassRecord readMarksDocument(std::string_view document) {
    if (document.empty()) refuse("is empty");
    // Tested here too, since a document can come as text without passing through fileContents.
    if (document.size() > kLargestMarksFile) refuse("is too large for a marks file (more than 1 MiB)");
    const Document parsedDocument = parsed(document);
    const xmlNode* root = xmlDocGetRootElement(parsedDocument.get());
    if (root == nullptr) refuse("is not XML (it holds no element)");
    // The name is tested before the namespace so that the refusal fits: another root is not GPX at
    // all, while a gpx root in another namespace is only the wrong version.
    if (std::string_view(reinterpret_cast<const char*>(root->name)) != "gpx") {
        refuse("is not GPX (its root element is <" + printableForMessage(reinterpret_cast<const char*>(root->name)) +
               ">)");
    }
    if (!named(root, "gpx", kGpxNamespace)) refuse("is not GPX 1.1 (its root element is not in the GPX 1.1 namespace)");
    // The record holds copies, so nothing in it points into the tree that is freed on return.
    return recordOf(passElement(root));
}

PassRecord readMarksFile(const std::string& path) { return readMarksDocument(fileContents(path)); }

}  // namespace molvekan
