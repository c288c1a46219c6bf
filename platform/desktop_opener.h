// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace wayquill {

// Hands a web address or a folder to the desktop's default handler. The handler runs as a separate
// process that is not waited for; its outcome is not reported.
class DesktopOpener {
  public:
    virtual ~DesktopOpener() = default;
    virtual void open(const QString& addressOrFolder) = 0;
};

// The freedesktop opener: "xdg-open" with the address or folder as its one argument, started
// directly and never through a shell, so no character of the argument has a meaning of its own.
class XdgOpener final : public DesktopOpener {
  public:
    void open(const QString& addressOrFolder) override;
};

}  // namespace wayquill
