/*
 * Builds the natal interpretation text from two text collections. Each star numbered below
 * kTextStarCount gets its degree sentence if it is a governor, its palace sentence and three
 * star-link lines. Then comes one sentence per same-palace pair whose lower star is numbered below
 * kGovernorCount. The chart overloads use the embedded collections and the chart's natal sheet.
 */
#include "chart/palaces.h"
#include "chart/star_list.h"
#include "presentation/analysis.h"
#include "presentation/interpretation_keys.h"

namespace tavrel {

namespace {

std::string StarLinkLine(std::string_view name, std::string_view middle, std::string_view entry) {
    // An empty entry still yields a line holding only the star mark and the name.
    std::string line = "★";
    line += name;
    line += middle;
    line += entry;
    line += "\r\n";
    return line;
}

// A fixed sentence as a line of its own, or nothing when the collection has none.
void AppendSentence(std::string& text, const FixedSentences& sentences,
                    const std::string& heading) {
    const std::string sentence = sentences.Sentence(heading);
    if (sentence.empty()) return;
    text += sentence;
    text += "\r\n";
}

}  // namespace

std::string StarLinkLines(const StarLink& starLink, const TPlacedPoint& point, int star) {
    // Stars outside 0 … kTextStarCount − 1 give an empty string; otherwise three lines are built,
    // for the mansion, the palace number (joined with "入") and the palace branch.
    if (star < 0 || star >= kTextStarCount) return {};
    const std::string section = StarLinkSection(star);
    const std::string_view name = STAR_SHORT_NAME[static_cast<std::size_t>(star)];
    return StarLinkLine(name, "",
                        starLink.StarLinkEntry(section, StarLinkMansionEntry(point.mansion))) +
           StarLinkLine(name, "入",
                        starLink.StarLinkEntry(section, StarLinkPalaceEntry(point.palaceNumber))) +
           StarLinkLine(name, "",
                        starLink.StarLinkEntry(section, StarLinkBranchEntry(point.palace)));
}

std::string StarLinkLines(const CZxChina& chart, int star) {
    if (star < 0 || star >= kTextStarCount) return {};
    return StarLinkLines(StarLink::Embedded(), chart.Natal().points[star], star);
}

std::string GovernorSentences(const InterpretationTexts& texts, const TPositionSheet& natal) {
    std::string text;
    for (int star = 0; star < kTextStarCount; ++star) {
        const TPlacedPoint& point = natal.points[star];
        if (IsGovernor(star)) {
            AppendSentence(text, texts.sentences,
                           DegreeSentenceHeading(star, DegreeLord(point.mansion)));
        }
        AppendSentence(text, texts.sentences,
                       PalaceSentenceHeading(star, PalaceLord(point.palace)));
        text += StarLinkLines(texts.starLink, point, star);
        // A blank line closes each star's block even when all its sentences were empty.
        text += "\r\n";
    }
    for (int governor = 0; governor < kGovernorCount; ++governor) {
        // Starting later above governor looks each pair up once: for stars 1 and 5 in one palace
        // only heading (1, 5) is used.
        for (int later = governor + 1; later < kTextStarCount; ++later) {
            if (natal.points[later].palace == natal.points[governor].palace) {
                AppendSentence(text, texts.sentences, ConjunctionSentenceHeading(governor, later));
            }
        }
    }
    return text;
}

std::string GovernorSentences(const CZxChina& chart) {
    return GovernorSentences(InterpretationTexts::Embedded(), chart.Natal());
}

}  // namespace tavrel
