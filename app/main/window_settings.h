#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "places/place_settings.h"
#include "platform/ini_file.h"

namespace tavrel {

inline constexpr std::string_view kWindowSettingsPath = "dat/tavrelinit.ini";

// The window's place and size; the sizes are the client area's.
struct WindowGeometry {
    int left = 10;
    int top = 10;
    int width = 400;
    int height = 400;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

enum class StoredWindowState { kNormal = 0, kMinimised = 1, kMaximised = 2 };

inline constexpr int kMinTreeWidth = 30;
inline constexpr int kMinCommentHeight = 20;

// Everything the main window keeps in dat/tavrelinit.ini, with the defaults a missing file or
// key gives. The common place (section CommAddr) belongs to the custom-place dialog.
struct WindowSettings {
    WindowGeometry geometry;      // winpos/left, top, width, height
    bool geometryStored = false;  // the file holds a size: a window was closed before
    StoredWindowState state = StoredWindowState::kNormal;  // winpos/state
    int treeWidth = 180;                                   // winpos/treewid, at least 30
    int commentHeight = 80;                                // winpos/pinghei, at least 20
    bool commentHeightStored = false;                      // the file holds pinghei
    std::string pageFontName = "宋体";                     // minggao/fname
    int pageFontSize = 12;                                 // minggao/fsize
    std::uint32_t pageColour = 0xC0CCD0;                   // minggao/bcolor, 0x00BBGGRR
    int treeShowStyle = 0;                                 // tree/showStyle
    int treeSort = 0;                                      // tree/sort
    PlaceSettings place;                                   // section address
};

WindowSettings ReadWindowSettings(const IniFile& file);

// What the window writes when it closes: the position and size only while the window is in its
// normal state (a maximised window keeps the size it had before), everything else always.
// False when the file could not be written.
bool WriteWindowSettings(IniFile& file, const WindowSettings& settings);

}  // namespace tavrel
