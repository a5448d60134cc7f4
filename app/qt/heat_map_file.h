#pragma once

#include <string>

#include "research/feature_stats.h"

namespace tavrel {

// Draws the grid's heat map under `title` at its natural size into `path`, in the format its
// extension names (.png, .bmp, .jpg, .svg or .pdf). On success `message` says the file and its
// size; on failure why. Needs the Qt application object.
bool WriteHeatMapFile(const TFeatureGrid& grid, const std::string& title, const std::string& path,
                      std::string& message);

}  // namespace tavrel
