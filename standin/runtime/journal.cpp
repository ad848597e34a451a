/*
 * Keeps the journal as one growing string in memory and sends each stored line to the file opened
 * at construction. One mutex covers both, so lines written through it reach memory and file in the
 * same order.
 */
#include "journal.hpp"

#include "journal_file.hpp"

namespace si::runtime {

Journal::Journal(const support::JournalTarget& target) : enabled_(target.enabled) {
    if (!target.file.empty()) {
        fd_ = support::open_journal_file(target.file);
        if (fd_ < 0) write("error cannot open journal file " + target.file);
    }
}

void Journal::write(std::string_view text) {
    if (!enabled_) return;
    const std::string line = support::journal_line(text);
    std::lock_guard lock(mutex_);
    lines_ += line;
    if (fd_ >= 0) support::write_journal_line(fd_, line);
}

const char* Journal::text() {
    std::lock_guard lock(mutex_);
    // A copy, because a later write may reallocate lines_ while the caller still reads the text.
    snapshot_ = lines_;
    return snapshot_.c_str();
}

void Journal::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    snapshot_.clear();
}

}  // namespace si::runtime
