// The print system's libraries are loaded ahead from where Qt's print support looks for
// them, and from nowhere else.
#include "app/PrintSystemPreload.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace {

QString QPath(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

TEST(PrintSystemPreload, TakesTheLibrariesOfEachPluginFolderPrintSupport) {
    TempDir a;
    TempDir b;
    TempDir c;
    a.WriteFile("printsupport/libqcups.so", "");
    a.WriteFile("printsupport/README.txt", "");
    a.WriteFile("imageformats/libqjpeg.so", "");
    b.WriteFile("platforms/libqxcb.so", "");
    c.WriteFile("printsupport/libqother.so", "");
    const QStringList lstFolders = {QPath(a.Path()), QPath(b.Path()), QPath(c.Path()),
                                    QPath(a.Path() / "missing")};
    EXPECT_EQ(PrintSystemPreload::PluginFiles(lstFolders),
              (QStringList{QPath(a.Path() / "printsupport/libqcups.so"),
                           QPath(c.Path() / "printsupport/libqother.so")}));
}

} // namespace
