/*
 * Reads the aspect definitions of an INI section into a fixed-size TXiangRelate.
 * LoadAspectDefinitions takes either the built-in default strings or the file's keys xiangWei0,
 * xiangWei1 …; each value goes through SplitAspectValue and then ParseAspect, which copies the
 * name with CopyName and reads the three numbers leniently.
 */
#include "chart/xiang_definitions.h"

#include <cstring>
#include <string>

#include "platform/number_text.h"
#include "platform/string_util.h"
#include "platform/utf8.h"

namespace tavrel {

namespace {

// A decimal integer with optional sign, blanks around it allowed; anything else is 0.
int32_t LenientInteger(std::string_view text) { return ReadWholeInteger(Trim(text)).value_or(0); }

// Copies whole UTF-8 sequences only while a byte is left for the NUL, so a name is never cut
// inside a character; a sequence length of 0 ends the copy. Example: eleven 3-byte characters keep
// ten (30 bytes), since the eleventh would reach 33, which is not below 32.
void CopyName(std::string_view name, char (&target)[kAspectNameBytes]) {
    std::size_t kept = 0;
    while (kept < name.size()) {
        const std::size_t length = Utf8SequenceLength(name, kept);
        if (length == 0 || kept + length >= kAspectNameBytes) break;
        kept += length;
    }
    std::memcpy(target, name.data(), kept);
    target[kept] = '\0';
}

bool ParseAspect(std::string_view value, TXiangItem& item) {
    const std::vector<std::string_view> parts = SplitAspectValue(value);
    if (parts.size() < 4) return false;
    CopyName(parts[0], item.name);
    item.angle = LenientInteger(parts[1]);
    item.orb = LenientInteger(parts[2]);
    item.colour = LenientInteger(parts[3]);
    return true;
}

}  // namespace

const std::array<std::string_view, 8>& DefaultAspectValues() {
    static constexpr std::array<std::string_view, 8> values = {
        "守*0*3*0",        "夹*30*3*16744448",  "刑*45*3*16744703",  "辅*60*3*16711808",
        "关*90*3*8388863", "拱*120*3*16711680", "刑*135*3*16744703", "对*180*3*255"};
    return values;
}

std::vector<std::string_view> SplitAspectValue(std::string_view value) {
    std::vector<std::string_view> parts;
    for (;;) {
        // The search starts at index 1, so a star in the first byte stays in its part: "*a*1"
        // gives "*a" and "1".
        const std::size_t star = value.find('*', 1);
        if (value.empty() || star == std::string_view::npos) break;
        parts.push_back(value.substr(0, star));
        value.remove_prefix(star + 1);
    }
    if (!value.empty()) parts.push_back(value);
    return parts;
}

TXiangRelate LoadAspectDefinitions(const IniFile& ini) {
    TXiangRelate relate{};
    if (!ini.ValueExists(kAspectSection, AspectKey(0))) {
        for (std::string_view value : DefaultAspectValues())
            ParseAspect(value, relate.items[relate.count++]);
        return relate;
    }
    for (int i = 0; i < kMaxAspectDefinitions; ++i) {
        const std::string key = AspectKey(i);
        if (!ini.ValueExists(kAspectSection, key)) break;
        // A value that fails to parse writes nothing and leaves count unchanged, so the next valid
        // value takes the same slot.
        if (ParseAspect(ini.ReadString(kAspectSection, key, ""), relate.items[relate.count])) {
            ++relate.count;
        }
    }
    return relate;
}

}  // namespace tavrel
