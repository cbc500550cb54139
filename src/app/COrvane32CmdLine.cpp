/*
 * Sorts the arguments one by one into flags and plain words and leaves the result in the public
 * fields. Parse decides which of the two an argument is, ParseParam passes it on, and the last
 * argument also settles the command: a file name with no other command turns FileNew into
 * FileOpen. Order matters for the print-to form, whose printer, driver and port are taken only
 * after its flag has been seen.
 */
#include "COrvane32CmdLine.h"

namespace {
bool Is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Flags may be written with "/" as well as "-"; on this system "/" also starts every full
// path, so "/" counts as a flag mark only before one of the known flag words.
bool IsSlashFlagWord(const QString& strWord) {
    // Tested apart from the others because its case counts: "/t" is a flag, while "/T" stays a
    // plain word.
    if (strWord == QLatin1String("t")) {
        return true;
    }
    for (const char* word :
         {"p", "pt", "dde", "Embedding", "Automation", "Unregister", "Unregserver"}) {
        if (Is(strWord, word)) {
            return true;
        }
    }
    return false;
}
} // namespace

void COrvane32CmdLine::Parse(const QStringList& lstArgs) {
    for (qsizetype i = 0; i < lstArgs.size(); ++i) {
        const QString& strArg = lstArgs[i];
        const bool bLast = i + 1 == lstArgs.size();
        bool bFlag = false;
        QString strParam = strArg;
        // The length test leaves a lone "-" as a plain word. "/home/a.txt" stays one too, since
        // "home/a.txt" is no flag word.
        if (strArg.size() > 1 && strArg.front() == QLatin1Char('-')) {
            bFlag = true;
            strParam = strArg.mid(1);
        } else if (strArg.size() > 1 && strArg.front() == QLatin1Char('/') &&
                   IsSlashFlagWord(strArg.mid(1))) {
            bFlag = true;
            strParam = strArg.mid(1);
        }
        ParseParam(strParam, bFlag, bLast);
    }
}

void COrvane32CmdLine::ParseParam(const QString& strParam, bool bFlag, bool bLast) {
    // The text flag is the program's own: exactly "t", lower case.
    if (bFlag && strParam == QLatin1String("t")) {
        m_bTextFlag = true;
    } else if (bFlag) {
        ParseParamFlag(strParam);
    } else {
        ParseParamNotFlag(strParam);
    }
    if (bLast && m_nShellCommand == FileNew && !m_strFileName.isEmpty()) {
        m_nShellCommand = FileOpen;
    }
}

// A word that matches nothing changes nothing, so "-T" is dropped here without an error.
void COrvane32CmdLine::ParseParamFlag(const QString& strFlag) {
    if (Is(strFlag, "pt")) {
        m_nShellCommand = FilePrintTo;
    } else if (Is(strFlag, "p")) {
        m_nShellCommand = FilePrint;
    } else if (Is(strFlag, "Unregister") || Is(strFlag, "Unregserver")) {
        m_nShellCommand = AppUnregister;
    } else if (Is(strFlag, "dde")) {
        m_nShellCommand = FileDDE;
    } else if (Is(strFlag, "Embedding")) {
        m_bShowSplash = false;
        m_bRunEmbedded = true;
    } else if (Is(strFlag, "Automation")) {
        m_bShowSplash = false;
        m_bRunAutomated = true;
    }
}

void COrvane32CmdLine::ParseParamNotFlag(const QString& strParam) {
    // The first empty field takes the word: "-pt a.txt P D O" gives file, printer, driver and port
    // in that order, and a further word is dropped.
    if (m_strFileName.isEmpty()) {
        m_strFileName = strParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPrinterName.isEmpty()) {
        m_strPrinterName = strParam;
    } else if (m_nShellCommand == FilePrintTo && m_strDriverName.isEmpty()) {
        m_strDriverName = strParam;
    } else if (m_nShellCommand == FilePrintTo && m_strPortName.isEmpty()) {
        m_strPortName = strParam;
    }
}

bool COrvane32CmdLine::HasPrinterSelection() const {
    return !m_strPrinterName.isEmpty() && !m_strDriverName.isEmpty() && !m_strPortName.isEmpty();
}
