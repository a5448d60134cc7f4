#pragma once

#include "presentation/fixed_sentences.h"
#include "presentation/star_link.h"
#include "presentation/text_table.h"

namespace tavrel {

// The three text collections an analysis is assembled from.
struct InterpretationTexts {
    const StarLink& starLink;
    const TextTable& table;
    const FixedSentences& sentences;

    // The collections compiled into the program.
    static const InterpretationTexts& Embedded();
};

}  // namespace tavrel
