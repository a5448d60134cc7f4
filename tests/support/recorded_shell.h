#pragma once

#include <QStringList>

#include "qt/program_shell.h"

namespace tavrel::testing {

// Stands in for the desktop while it lives: keeps the restarts, quits and folders asked for.
class RecordedShell final : public ShellSeam {
  public:
    RecordedShell() { InstallShellSeam(this); }
    ~RecordedShell() override { InstallShellSeam(nullptr); }
    RecordedShell(const RecordedShell&) = delete;
    RecordedShell& operator=(const RecordedShell&) = delete;

    void Restart() override { ++restarts; }
    void Quit() override { ++quits; }
    void OpenFolder(const QString& folder) override { openedFolders.push_back(folder); }

    int restarts = 0;
    int quits = 0;
    QStringList openedFolders;
};

}  // namespace tavrel::testing
