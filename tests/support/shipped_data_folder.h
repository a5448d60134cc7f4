#pragma once

#include <string>

#include "platform/data_root.h"
#include "support/temp_folder.h"

namespace tavrel::testing {

// A scratch data root seeded with the shipped defaults from the source tree (the place file), as
// a first start makes it. Tests that cast or look up places use one of these, never a build's
// folders, so what they read and write goes away with them.
class ShippedDataFolder {
  public:
    ShippedDataFolder() {
        PrepareDataRoot({Root(), DataRootMode::kOverride}, TAVREL_SOURCE_DIR "/data");
    }

    std::string Root() const { return folder_.Path().string(); }
    std::string File(const std::string& relative) const { return folder_.File(relative); }

  private:
    TempFolder folder_;
};

}  // namespace tavrel::testing
