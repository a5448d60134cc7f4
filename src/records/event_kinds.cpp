/*
 * Parses, edits and writes back the list of event kinds kept as one settings line. FromLine splits
 * the line on spaces, tabs, CR and LF and passes each token through Add, so duplicates are dropped
 * and names keep the order they first appear in. ToLine joins the names with single spaces, and
 * Cleaned makes sure the result splits back the same way.
 */
#include "records/event_kinds.h"

#include <algorithm>

#include "records/case_events.h"

namespace tavrel {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

EventKinds EventKinds::FromLine(std::string_view line) {
    EventKinds kinds;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && IsBlank(line[at])) ++at;
        std::size_t end = at;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (end > at) kinds.Add(line.substr(at, end - at));
        at = end;
    }
    // The defaults come back only when no token survived, e.g. a line of nothing but blanks.
    if (kinds.names_.empty()) {
        kinds.names_.assign(kDefaultEventKinds.begin(), kDefaultEventKinds.end());
    }
    return kinds;
}

std::string EventKinds::ToLine() const {
    std::string line;
    for (const std::string& name : names_) line.append(line.empty() ? "" : " ").append(name);
    return line;
}

std::string EventKinds::Cleaned(std::string_view typed) {
    std::string name(typed);
    std::erase_if(name, IsBlank);
    return name;
}

bool EventKinds::Add(std::string_view typed) {
    std::string name = Cleaned(typed);
    // Cleaned removes every blank, not just the ends: " a b " becomes "ab". An empty result or an
    // exact duplicate is refused.
    if (name.empty() || std::find(names_.begin(), names_.end(), name) != names_.end()) {
        return false;
    }
    names_.push_back(std::move(name));
    return true;
}

bool EventKinds::Remove(std::string_view name) {
    const auto found = std::find(names_.begin(), names_.end(), name);
    // Refusing to drop the last name keeps the list non-empty. An empty list would save as an
    // empty line, which FromLine reads back as the defaults.
    if (found == names_.end() || names_.size() == 1) return false;
    names_.erase(found);
    return true;
}

}  // namespace tavrel
