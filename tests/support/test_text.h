// Small helpers for the texts tests compare: UTF-8 rows counted and cut by characters (one per
// screen column), and whole files read back.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace molvekan::testing {

std::size_t characterCount(std::string_view utf8);

// Each UTF-8 character of the text on its own.
std::vector<std::string> utf8Characters(std::string_view utf8);

// The characters from the 1-based column `first` to the end.
std::string fromColumn(std::string_view utf8, int first);

// How often `part` stands in the text, counted without overlaps.
std::size_t occurrences(std::string_view text, std::string_view part);

// Nothing when the file cannot be opened.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Creates or replaces the file with exactly these bytes.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace molvekan::testing
