/*
 * Bundles the three embedded text collections once, in a function-local static built on the first
 * call and shared by every later caller.
 */
#include "presentation/interpretation_texts.h"

namespace tavrel {

const InterpretationTexts& InterpretationTexts::Embedded() {
    static const InterpretationTexts texts{StarLink::Embedded(), TextTable::Embedded(),
                                           FixedSentences::Embedded()};
    return texts;
}

}  // namespace tavrel
