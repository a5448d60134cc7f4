/*
 * Keeps a settings file as a vector of parsed lines, each holding its raw GBK bytes plus the UTF-8
 * name and value decoded from them. Readers find the first section with a matching name, take its
 * range up to the next section header, and search that range for the first matching key. Writers
 * edit a copy of the lines and hand it to Save, which rebuilds the file from the raw bytes with
 * the file's own line ending and adopts the copy only when the atomic write succeeded. Lines that
 * a write does not touch are saved from their raw bytes exactly as read.
 */
#include "platform/ini_file.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "platform/file_util.h"
#include "platform/string_util.h"
#include "platform/text_codec.h"

namespace tavrel {

namespace {

// Strips one pair of matching quotes: "a b" and 'a b' lose them, while "a b' keeps both.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The sign comes before the 0x or $ prefix, so -0x10 parses as -16; a bare 0x or $ leaves no
// digits to end on and fails.
bool ParseInteger(std::string_view text, int& result) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (text.size() > 1 && text[0] == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long long magnitude = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    const long long value = negative ? -magnitude : magnitude;
    // Hexadecimal values name 32-bit patterns such as colours; decimal ones must fit an int.
    if (base == 16 && !negative && magnitude <= 0xFFFFFFFFLL) {
        result = static_cast<int>(static_cast<unsigned int>(magnitude));
        return true;
    }
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        return false;
    }
    result = static_cast<int>(value);
    return true;
}

bool ParseFloat(std::string_view text, double& result) {
    text = Trim(text);
    // from_chars accepts a leading '-' but not '+'.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    return error == std::errc() && end == text.data() + text.size();
}

std::string FormatFloat(double value) {
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

}  // namespace

IniFile::IniFile(std::string path) : path_(std::move(path)) {
    // A file that cannot be read leaves no lines, so every read gives its default and the first
    // write creates the file.
    if (const auto bytes = ReadFileBytes(path_)) Parse(*bytes);
}

IniFile::IniFile(std::string path, std::string_view bytes) : path_(std::move(path)) {
    Parse(bytes);
}

void IniFile::Parse(std::string_view bytes) {
    // Only a file with LF breaks and no CRLF anywhere keeps LF; an empty file or one with no break
    // at all is saved with CRLF.
    if (bytes.find("\r\n") == std::string_view::npos &&
        bytes.find('\n') != std::string_view::npos) {
        lineEnding_ = "\n";
    }
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        std::string_view raw = bytes.substr(0, newline);
        // A final line break adds no empty line, and Save ends every line, so a last line without
        // a break gains one on the next write.
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        lines_.push_back(ParseLine(std::string(raw)));
    }
}

IniFile::Line IniFile::ParseLine(std::string raw) {
    Line line;
    // Decoded for parsing only; raw keeps the original bytes so that saving reproduces untouched
    // lines exactly.
    const std::string text = GbkToUtf8(raw);
    line.raw = std::move(raw);
    const std::string_view trimmed = Trim(text);
    // Blank lines and lines whose first non-blank character is ';' stay kOther.
    if (trimmed.empty() || trimmed.front() == ';') return line;
    if (trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        line.kind = LineKind::kSection;
        // The name is the text between '[' and the first ']', or up to the end when there is no
        // ']': "[ Main ]" and "[Main" both give Main.
        line.name = std::string(Trim(trimmed.substr(
            1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        return line;
    }
    const std::size_t equals = trimmed.find('=');
    // A line with neither a header nor '=' is kept as kOther; the value is everything after the
    // first '=', so a=b=c has value b=c.
    if (equals == std::string_view::npos) return line;
    line.kind = LineKind::kEntry;
    line.name = std::string(Trim(trimmed.substr(0, equals)));
    line.value = std::string(Unquote(Trim(trimmed.substr(equals + 1))));
    return line;
}

bool IniFile::FindSection(std::string_view section, Range& range) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].kind != LineKind::kSection || !EqualsIgnoreCase(lines_[i].name, section)) {
            continue;
        }
        range.header = i;
        range.end = i + 1;
        // The range stops at the next header of any name, so a later section of the same name is
        // never searched.
        while (range.end < lines_.size() && lines_[range.end].kind != LineKind::kSection) {
            ++range.end;
        }
        return true;
    }
    return false;
}

std::size_t IniFile::FindKey(const Range& range, std::string_view key) const {
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        if (lines_[i].kind == LineKind::kEntry && EqualsIgnoreCase(lines_[i].name, key)) return i;
    }
    // lines_.size() stands for not found; every caller compares against it.
    return lines_.size();
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    Range range{};
    if (!FindSection(section, range)) return std::string(defaultValue);
    const std::size_t at = FindKey(range, key);
    return at < lines_.size() ? lines_[at].value : std::string(defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    int value = 0;
    // The read goes through an empty default, so a present but unparseable value also yields
    // defaultValue.
    return ParseInteger(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    // The default goes in as 1 or 0, so a missing or malformed value returns the default
    // unchanged.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::ReadFloat(std::string_view section, std::string_view key,
                          double defaultValue) const {
    double value = 0;
    return ParseFloat(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool IniFile::SectionExists(std::string_view section) const {
    Range range{};
    return FindSection(section, range);
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    Range range{};
    return FindSection(section, range) && FindKey(range, key) < lines_.size();
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    Range range{};
    if (!FindSection(section, range)) return keys;
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        // A key is listed only at its first case-insensitive occurrence in the section, the same
        // line FindKey would read.
        if (lines_[i].kind == LineKind::kEntry && FindKey(range, lines_[i].name) == i) {
            keys.push_back(lines_[i].name);
        }
    }
    return keys;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // The edit works on a copy so that a failed save leaves lines_ as it was.
    std::vector<Line> lines = lines_;
    Range range{};
    if (!FindSection(section, range)) {
        // A blank separator goes before the new section unless the file is empty or already ends
        // with a blank line.
        if (!lines.empty() && !Trim(lines.back().raw).empty()) lines.push_back(ParseLine(""));
        lines.push_back(ParseLine(Utf8ToGbk("[" + std::string(section) + "]")));
        lines.push_back(ParseLine(Utf8ToGbk(std::string(key) + "=" + std::string(value))));
        return Save(std::move(lines));
    }
    const std::size_t at = FindKey(range, key);
    // The whole line is rebuilt as name=value, so its old spacing and quotes are not kept; the
    // name is re-encoded from its decoded form.
    if (at < lines.size()) {
        // The key keeps the spelling it has in the file.
        lines[at] = ParseLine(Utf8ToGbk(lines[at].name + "=" + std::string(value)));
        return Save(std::move(lines));
    }
    // A new key goes after the section's last non-blank line, so blank lines before the next
    // header stay there. Example: header at 2, a=1 at 3, blank at 4, next header at 5: insert
    // steps from 5 to 4 and the key lands right after a=1.
    std::size_t insert = range.end;
    while (insert > range.header + 1 && Trim(lines[insert - 1].raw).empty()) --insert;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insert),
                 ParseLine(Utf8ToGbk(std::string(key) + "=" + std::string(value))));
    return Save(std::move(lines));
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

bool IniFile::WriteFloat(std::string_view section, std::string_view key, double value) {
    return WriteString(section, key, FormatFloat(value));
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Range range{};
    // Nothing to delete counts as success, and the file is not touched.
    if (!FindSection(section, range)) return true;
    const std::size_t at = FindKey(range, key);
    if (at >= lines_.size()) return true;
    std::vector<Line> lines = lines_;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
    return Save(std::move(lines));
}

bool IniFile::EraseSection(std::string_view section) {
    Range range{};
    if (!FindSection(section, range)) return true;
    std::vector<Line> lines = lines_;
    // Removes the header and every line up to the next header, comments and blank lines included.
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range.header),
                lines.begin() + static_cast<std::ptrdiff_t>(range.end));
    return Save(std::move(lines));
}

bool IniFile::Save(std::vector<Line> lines) {
    std::string bytes;
    for (const Line& line : lines) {
        bytes += line.raw;
        // Every line, the last included, gets the ending the file was read with.
        bytes += lineEnding_;
    }
    // lines_ is replaced only after the write succeeded, so in-memory state always matches the
    // file.
    if (!WriteFileAtomically(path_, bytes)) return false;
    lines_ = std::move(lines);
    return true;
}

}  // namespace tavrel
