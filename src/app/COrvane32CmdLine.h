#pragma once

#include <QString>
#include <QStringList>

// The parsed command line: a file name, the print-to form's printer, driver and port, the
// "t" flag (lower case only) and the OLE flags, which suppress the splash.
class COrvane32CmdLine final {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, FileDDE, AppUnregister };

    // Parses the arguments after the program name.
    void Parse(const QStringList& lstArgs);

    bool m_bTextFlag = false;
    bool m_bShowSplash = true;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
    ShellCommand m_nShellCommand = FileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;

    // All three names of the print-to form are present.
    bool HasPrinterSelection() const;

private:
    void ParseParam(const QString& strParam, bool bFlag, bool bLast);
    void ParseParamFlag(const QString& strFlag);
    void ParseParamNotFlag(const QString& strParam);
};
