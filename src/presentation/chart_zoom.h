#pragma once

#include <string>

#include "platform/ini_file.h"

namespace tavrel {

// One zoom step of the chart font.
struct TZoomStep {
    bool applied = false;  // the size lay inside 9..25 and is to be used
    int size = 0;          // the new size when applied
    std::string error;     // applied, but section `chart` of set.ini could not be written
};

// current + delta, refused outside 9..25. The zoom is the user's choice, so an applied step is
// saved at once as section `chart`, key `fontSize`; the size is used even when it cannot be.
TZoomStep StepChartZoom(int current, int delta, IniFile& settings);

}  // namespace tavrel
