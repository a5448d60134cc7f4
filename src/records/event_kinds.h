#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tavrel {

// The kinds an event may be filed under, as the window offers them: kept in the window
// settings as one line of names separated by blanks, the default kinds until the user edits it.
class EventKinds {
  public:
    // The list of a settings line; an empty or blank line gives the default kinds.
    static EventKinds FromLine(std::string_view line);
    std::string ToLine() const;

    const std::vector<std::string>& Names() const { return names_; }
    // A typed kind as the list keeps it: trimmed, with no blanks inside (they separate names).
    static std::string Cleaned(std::string_view typed);
    // Appends a kind; false when it is empty once cleaned or already listed.
    bool Add(std::string_view typed);
    // False when the kind is not listed or is the last one left.
    bool Remove(std::string_view name);

  private:
    std::vector<std::string> names_;
};

}  // namespace tavrel
