#pragma once

#include "texts/ProgramFiles.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <utility>

// Points XDG_CONFIG_HOME and XDG_DATA_HOME at two folders for the life of the object and lets
// the program's places follow them; the old values (or their absence) come back at the end.
class TXdgHome {
public:
    TXdgHome(const QString& configHome, const QString& dataHome) {
        qputenv("XDG_CONFIG_HOME", configHome.toLocal8Bit());
        qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
        TProgramFiles::SetBasePath({});
    }
    ~TXdgHome() {
        for (const auto& [name, old] : FOld) {
            if (old.isEmpty())
                qunsetenv(name);
            else
                qputenv(name, old);
        }
        TProgramFiles::SetBasePath({});
    }
    TXdgHome(const TXdgHome&) = delete;
    TXdgHome& operator=(const TXdgHome&) = delete;

private:
    const std::array<std::pair<const char*, QByteArray>, 2> FOld = {
        std::pair{"XDG_CONFIG_HOME", qgetenv("XDG_CONFIG_HOME")},
        std::pair{"XDG_DATA_HOME", qgetenv("XDG_DATA_HOME")}};
};
