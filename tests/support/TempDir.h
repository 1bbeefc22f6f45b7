#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh folder per test, removed afterwards; file paths are built with path().
class TTestDir {
public:
    TTestDir();
    QString path(const QString& name = {}) const;
    bool isValid() const { return FDir.isValid(); }

private:
    QTemporaryDir FDir;
};
