#pragma once

#include <gtest/gtest.h>

#include <string>

#include "research/rectification_rules.h"

namespace tavrel::testing {

// The rules file the program ships in its data folder.
inline TRectificationRules ShippedRectificationRules() {
    TRectificationRules rules;
    std::string error;
    EXPECT_TRUE(
        LoadRectificationRules(TAVREL_SOURCE_DIR "/data/dat/rectification.txt", rules, error))
        << error;
    return rules;
}

}  // namespace tavrel::testing
