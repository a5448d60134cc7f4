#pragma once

namespace tavrel::cli {

// Qt's GUI for the commands that draw or measure chart fonts, started by them on first need and
// once per process; the commands that only compute never start it. Nothing when an application
// object exists already (the tests make their own).
void StartGui();

// Ends what StartGui started, before the program returns.
void EndGui();

}  // namespace tavrel::cli
