/*
 * Maps WindowSettings to and from the sections winpos, minggao and tree of an ini file. Reading
 * starts from the struct's defaults and uses each one as the fallback for a missing key. Writing
 * puts the fields back and returns false if any write failed.
 */
#include "main/window_settings.h"

#include <algorithm>

namespace tavrel {
namespace {

constexpr std::string_view kWinPos = "winpos";
constexpr std::string_view kPage = "minggao";
constexpr std::string_view kTree = "tree";

// Stored 1 and 2 mean minimised and maximised; any other value, including a missing key read as 0,
// means normal.
StoredWindowState StateOf(int value) {
    switch (value) {
        case 1:
            return StoredWindowState::kMinimised;
        case 2:
            return StoredWindowState::kMaximised;
        default:
            return StoredWindowState::kNormal;
    }
}

}  // namespace

WindowSettings ReadWindowSettings(const IniFile& file) {
    WindowSettings s;
    WindowGeometry& g = s.geometry;
    g.left = file.ReadInteger(kWinPos, "left", g.left);
    g.top = file.ReadInteger(kWinPos, "top", g.top);
    g.width = file.ReadInteger(kWinPos, "width", g.width);
    g.height = file.ReadInteger(kWinPos, "height", g.height);
    // Geometry counts as stored when either size key exists; left and top alone do not count.
    s.geometryStored = file.ValueExists(kWinPos, "width") || file.ValueExists(kWinPos, "height");
    s.state = StateOf(file.ReadInteger(kWinPos, "state", 0));
    // Stored values below the minimum are raised to it, so a stored 0 reads as kMinTreeWidth; the
    // same applies to the comment height.
    s.treeWidth = std::max(kMinTreeWidth, file.ReadInteger(kWinPos, "treewid", s.treeWidth));
    s.commentHeight =
        std::max(kMinCommentHeight, file.ReadInteger(kWinPos, "pinghei", s.commentHeight));
    // The flag records that the key exists, whether or not its value was raised to the minimum.
    s.commentHeightStored = file.ValueExists(kWinPos, "pinghei");
    s.pageFontName = file.ReadString(kPage, "fname", s.pageFontName);
    s.pageFontSize = file.ReadInteger(kPage, "fsize", s.pageFontSize);
    // The colour is kept as an int in the file and converted back to unsigned on reading.
    s.pageColour = static_cast<std::uint32_t>(
        file.ReadInteger(kPage, "bcolor", static_cast<int>(s.pageColour)));
    s.treeShowStyle = file.ReadInteger(kTree, "showStyle", s.treeShowStyle);
    s.treeSort = file.ReadInteger(kTree, "sort", s.treeSort);
    s.place = ReadPlaceSettings(file);
    return s;
}

bool WriteWindowSettings(IniFile& file, const WindowSettings& s) {
    // Using &= rather than && means every write is still attempted after one fails.
    bool ok = true;
    // Position and size are written only in the normal state, so a minimised or maximised window
    // keeps the last normal geometry in the file.
    if (s.state == StoredWindowState::kNormal) {
        ok &= file.WriteInteger(kWinPos, "left", s.geometry.left);
        ok &= file.WriteInteger(kWinPos, "top", s.geometry.top);
        ok &= file.WriteInteger(kWinPos, "width", s.geometry.width);
        ok &= file.WriteInteger(kWinPos, "height", s.geometry.height);
    }
    ok &= file.WriteInteger(kWinPos, "state", static_cast<int>(s.state));
    ok &= file.WriteInteger(kWinPos, "treewid", s.treeWidth);
    ok &= file.WriteInteger(kWinPos, "pinghei", s.commentHeight);
    ok &= file.WriteString(kPage, "fname", s.pageFontName);
    ok &= file.WriteInteger(kPage, "fsize", s.pageFontSize);
    ok &= file.WriteInteger(kPage, "bcolor", static_cast<int>(s.pageColour));
    ok &= WritePlaceSettings(file, s.place);
    ok &= file.WriteInteger(kTree, "showStyle", s.treeShowStyle);
    ok &= file.WriteInteger(kTree, "sort", s.treeSort);
    return ok;
}

}  // namespace tavrel
