/*
 * Tests ListPictureFiles. It returns the full paths of picture files lying directly in a folder,
 * matching extensions case-insensitively and ordering names case-insensitively. Names starting
 * with a dot, other extensions, names without an extension, and subfolders are left out. The
 * editable rule also drops read-only files and symbolic links. A missing folder, an empty path or
 * the path of a file gives an empty list.
 */
#include "files/PictureFileList.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

QStringList Names(const QStringList& paths) {
    QStringList names;
    for (const QString& p : paths)
        names.append(p.section(QLatin1Char('/'), -1));
    return names;
}

} // namespace

TEST(PictureFileList, PatternsCaseInsensitiveOrderNoSubfolders) {
    TTestDir dir;
    for (const char* name : {"c.gif", "B.tif", "a.PNG", "b.jpg", "g.bmp", "f.tiff", "e.JPS",
                             "d.jpeg", "h.mpo", "i.txt", ".hidden.png", "a.png", "png"})
        Touch(dir.path(name));
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub.png"));
    Touch(dir.path("sub.png/inner.png"));

    const QStringList files = ListPictureFiles(dir.path());
    // gif and mpo files are not listed, although jps is, and a.PNG comes before a.png.
    EXPECT_EQ(Names(files), (QStringList{"a.PNG", "a.png", "b.jpg", "B.tif", "d.jpeg", "e.JPS",
                                         "f.tiff", "g.bmp"}));
    // Full paths: the folder and the name, with and without a trailing delimiter.
    EXPECT_EQ(files.first(), dir.path("a.PNG"));
    // A trailing slash on the folder must not double the delimiter in the returned paths.
    EXPECT_EQ(ListPictureFiles(dir.path() + "/"), files);
}

TEST(PictureFileList, EditableRuleLeavesOutReadOnlyFilesAndLinks) {
    TTestDir dir;
    Touch(dir.path("1.png"));
    Touch(dir.path("2.png"));
    Touch(dir.path("3.png"));
    ASSERT_TRUE(QFile::setPermissions(dir.path("2.png"), QFile::ReadOwner | QFile::ReadUser));
    // 4.png is a link to 3.png: the editable list drops the link but keeps its target.
    ASSERT_TRUE(QFile::link(dir.path("3.png"), dir.path("4.png")));

    EXPECT_EQ(Names(ListPictureFiles(dir.path(), plr_AllPictures)),
              (QStringList{"1.png", "2.png", "3.png", "4.png"}));
    EXPECT_EQ(Names(ListPictureFiles(dir.path(), plr_EditableOnly)),
              (QStringList{"1.png", "3.png"}));
}

TEST(PictureFileList, MissingFolderListsNothing) {
    TTestDir dir;
    EXPECT_TRUE(ListPictureFiles(dir.path("none")).isEmpty());
    EXPECT_TRUE(ListPictureFiles(QString()).isEmpty());
    Touch(dir.path("file.png"));
    EXPECT_TRUE(ListPictureFiles(dir.path("file.png")).isEmpty()); // a file, not a folder
}
