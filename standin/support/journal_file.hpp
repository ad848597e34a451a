// Journal lines as they are stored, and their way into a file: each line goes to the file with one
// append-mode write, so it is there at once (even if the process dies) and processes that share the
// file never interleave within a line.
#pragma once

#include <string>
#include <string_view>

namespace si::support {

// The stored form of one journal line: line breaks inside become spaces, "\n" ends it.
std::string journal_line(std::string_view text);

// Opens a journal file for appending (created if missing); -1 when it cannot.
int open_journal_file(const std::string& path);

// Writes a whole stored line to an open journal file.
void write_journal_line(int fd, std::string_view line);

// Appends one line to the journal file of the environment, if the journal names a file. For the
// runtime-wrapper library, which must journal a failed load before any runtime exists.
void append_to_journal_file(std::string_view text);

}  // namespace si::support
