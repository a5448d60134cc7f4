#pragma once

#include <string>

#include "chart/xiang_definitions.h"

namespace tavrel {

// The aspect definitions as one line: "0=合 60=拱 …" on the chart image, and
// "(0度=合、60度=拱、…)" closing each aspect block of the written analysis. Empty when there
// are no definitions.
std::string AspectLegend(const TXiangRelate& aspects, bool bracketed);

}  // namespace tavrel
