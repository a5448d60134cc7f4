#pragma once

#include <span>
#include <string>

#include "research/feature_stats.h"

namespace tavrel {

// Draws the grid's heat map under `title` at its natural size into `path`, in the format its
// extension names (.png, .bmp, .jpg, .svg or .pdf). On success `message` says the file and its
// size; on failure why. The texts are in the process's script, the `keep` texts (the categories
// in the title) as typed. Needs the Qt application object.
bool WriteHeatMapFile(const TFeatureGrid& grid, const std::string& title, const std::string& path,
                      std::string& message, std::span<const std::string> keep = {});

}  // namespace tavrel
