/*
 * Checks what COrvane32CmdLine makes of the program's arguments by parsing lists of them and
 * reading the public fields afterwards. The first test runs a table of flags and file names, the
 * second the forms that choose between printing and opening. A new object is used for each parse,
 * so no result carries over.
 */
#include "app/COrvane32CmdLine.h"

#include <gtest/gtest.h>

TEST(COrvane32CmdLineTest, FlagsFileNameAndPrintTo) {
    struct Case {
        QStringList args;
        bool bText;
        bool bSplash;
        QString strFile;
    };
    // Columns are the arguments, the text flag, whether the splash shows, and the file name.
    const Case cases[] = {
        {{}, false, true, {}},
        {{"-t"}, true, true, {}},
        {{"/t"}, true, true, {}},
        {{"-T"}, false, true, {}}, // the text flag is lower case only
        {{"/t", "notes.txt"}, true, true, "notes.txt"},
        {{"/home/user/t"}, false, true, "/home/user/t"}, // a path, not a flag
        {{"/tmp/Articles/Introduction.rtf"}, false, true, "/tmp/Articles/Introduction.rtf"},
        {{"-Embedding"}, false, false, {}},
        {{"/automation"}, false, false, {}},
        {{"-dde"}, false, true, {}},
    };
    for (const Case& c : cases) {
        COrvane32CmdLine cmd;
        cmd.Parse(c.args);
        // The joined arguments name the failing row, and EXPECT lets the remaining rows run.
        EXPECT_EQ(cmd.m_bTextFlag, c.bText) << c.args.join(' ').toStdString();
        EXPECT_EQ(cmd.m_bShowSplash, c.bSplash) << c.args.join(' ').toStdString();
        EXPECT_EQ(cmd.m_strFileName, c.strFile) << c.args.join(' ').toStdString();
    }
}

TEST(COrvane32CmdLineTest, PrintToFormSelectsPrinterOnlyWithAllThreeNames) {
    COrvane32CmdLine cmd;
    cmd.Parse({"-pt", "report.rtf", "Office Laser", "winspool", "LPT1:"});
    EXPECT_EQ(cmd.m_nShellCommand, COrvane32CmdLine::FilePrintTo);
    EXPECT_EQ(cmd.m_strFileName, "report.rtf");
    EXPECT_EQ(cmd.m_strPrinterName, "Office Laser");
    EXPECT_EQ(cmd.m_strDriverName, "winspool");
    EXPECT_EQ(cmd.m_strPortName, "LPT1:");
    EXPECT_TRUE(cmd.HasPrinterSelection());

    // Without the driver and port names the printer name alone does not count as a selection.
    COrvane32CmdLine partial;
    partial.Parse({"-pt", "report.rtf", "Office Laser"});
    EXPECT_FALSE(partial.HasPrinterSelection());

    COrvane32CmdLine open;
    open.Parse({"quartz.rtf"});
    EXPECT_EQ(open.m_nShellCommand, COrvane32CmdLine::FileOpen);
}
