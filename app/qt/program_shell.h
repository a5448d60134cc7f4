#pragma once

#include <QString>

namespace tavrel {

// What the program asks of the desktop around it: to be started again, to end, to show a folder.
// A door of its own so that tests see the requests instead of losing their process.
class ShellSeam {
  public:
    virtual ~ShellSeam() = default;
    // Starts the same executable again with the same arguments, then ends this one.
    virtual void Restart() = 0;
    virtual void Quit() = 0;
    // Opens the folder in the desktop's file manager.
    virtual void OpenFolder(const QString& folder) = 0;
};

// The seam in use: the real desktop unless a test installed its own.
ShellSeam& Shell();
// Installs a seam (not owned); nullptr brings back the real one.
void InstallShellSeam(ShellSeam* seam);

}  // namespace tavrel
