/*
 * Builds the process's one Runtime and journals the problems found in its controls. Members are
 * initialised in declaration order, so the controls exist before the journal and the domain that
 * are built from them.
 */
#include "runtime.hpp"

namespace si::runtime {

Runtime::Runtime()
    : controls(read_controls()), journal(controls.journal), domain(controls, journal, services()) {
    for (const std::string& problem : controls.problems) journal.write("error " + problem);
}

Runtime& runtime() {
    static Runtime* const instance = new Runtime();  // never destroyed, see runtime.hpp
    return *instance;
}

void journal_line(const char* line) {
    if (line != nullptr) runtime().journal.write(line);
}

}  // namespace si::runtime
