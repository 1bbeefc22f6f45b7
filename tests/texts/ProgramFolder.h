#pragma once

#include "support/TempDir.h"
#include "texts/ProgramFiles.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Puts the program's own files (settings and language files) into a fresh folder for each test,
// as if the executable "tessarin" lived there.
class TProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override { TProgramFiles::SetBasePath(FDir.path("tessarin")); }
    void TearDown() override { TProgramFiles::SetBasePath(QString()); }

    QString File(const QString& name) const { return FDir.path(name); }
    static bool WriteText(const QString& fileName, const QByteArray& text) {
        QFile f(fileName);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    }
    static QByteArray ReadAll(const QString& fileName) {
        QFile f(fileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TTestDir FDir;
};
