/*
 * Runs the file dialog for opening and saving and translates between document types and positions
 * in the dialog's filter list. PromptFileName prepares filters, first position, suffix and folder
 * with the helpers, runs the dialog, and writes its results back only after it was accepted. The
 * document type table counts filters from 0, while FileDialogState and InitialFilterPosition count
 * from 1, hence the steps of one between them.
 */
#include "FileNamePrompt.h"

#include "formats/DocTypeTable.h"
#include "formats/DocTypes.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include <filesystem>

namespace {

QString Suffix(int type) {
    const std::string extension = DocTypeExtension(type);
    // ".*" names no suffix to add.
    if (extension.size() < 2 || extension.find('*') != std::string::npos) {
        return {};
    }
    // Drops the leading dot, so ".rtf" gives "rtf". An empty extension or a lone dot has already
    // returned no suffix.
    return QString::fromLatin1(extension.substr(1).c_str());
}

// The position of the dialog's filter in the list; a dialog that hides the patterns names the
// filter by its label alone.
int FilterPosition(const QStringList& filters, const QString& selected) {
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters[i];
        // Cuts at the last " (", so "Text (DOS) (*.txt)" is also found as "Text (DOS)".
        if (filter == selected ||
            filter.left(filter.lastIndexOf(QStringLiteral(" ("))) == selected) {
            return static_cast<int>(i);
        }
    }
    // For an open dialog this ends up as a remembered position of 0, which the next prompt turns
    // into 1.
    return -1;
}

} // namespace

QStringList FileDialogNameFilters(DocTypeTable& table, bool forOpen) {
    QStringList filters;
    for (const auto& [label, pattern] : table.BuildFileFilter(forOpen)) {
        const QString qLabel = QString::fromLatin1(label.c_str());
        const QString qPattern = QString::fromLatin1(pattern.c_str());
        const QString tail = QStringLiteral("(%1)").arg(qPattern);
        // Label "Text" with pattern "*.txt" becomes "Text (*.txt)". Both arguments are filled in
        // at once, so a "%2" inside a label is not taken for a placeholder.
        filters << (qLabel.endsWith(tail) ? qLabel : QStringLiteral("%1 %2").arg(qLabel, tail));
    }
    return filters;
}

int InitialFilterPosition(DocTypeTable& table, const FileDialogState& state, bool forOpen,
                          int type) {
    if (forOpen) {
        // Not checked against the list here; PromptFileName does that. The type plays no part when
        // opening.
        return state.m_nOpenFilterIndex;
    }
    for (int candidate :
         {type == kDocTypeNone ? kDocTypeWord6 : type, kDocTypeWord6, kDocTypeRichText}) {
        const int index = table.FilterIndexFromDocType(candidate, false);
        // A negative index means that the save list lacks this type, so the next candidate is
        // tried. Index 2 becomes position 3.
        if (index >= 0) {
            return index + 1;
        }
    }
    return 1;
}

std::string DefaultSaveName(const std::string& title, int type) {
    // "Sales report" gives "Sales", and "#1" gives nothing and so becomes "Untitled". A title
    // without any of these characters is kept whole.
    std::string name = title.substr(0, title.find_first_of(" #%;/\\"));
    if (name.empty()) {
        name = "Untitled";
    }
    return name + DocTypeExtension(type);
}

QString SaveStartFolder(const FileDialogState& state) {
    if (!state.m_strLastSaveFolder.empty()) {
        const QString last =
            QFile::decodeName(QByteArray::fromStdString(state.m_strLastSaveFolder));
        // A folder deleted since the last save is passed over, as is a documents folder that does
        // not exist.
        if (QFileInfo(last).isDir()) {
            return last;
        }
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

// A null type starts the list as for kDocTypeNone and leaves the chosen type unreported. When the
// result is false, the file name, the state and the type are as they were.
bool PromptFileName(QWidget* parent, const DialogRun& run, DocTypeTable& table,
                    FileDialogState& state, std::string& fileName, const QString& title,
                    bool forOpen, int* type) {
    table.CheckConverterFiles();
    QFileDialog dialog(parent, title);
    // The program's own dialog on every desktop, so it behaves the same and can be scripted.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(forOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(forOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QStringList filters = FileDialogNameFilters(table, forOpen);
    dialog.setNameFilters(filters);
    if (!forOpen) {
        // The save list shows the type names alone.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
    }
    int position =
        InitialFilterPosition(table, state, forOpen, type != nullptr ? *type : kDocTypeNone);
    // Catches a remembered position of 0 or one past the end of a list that has become shorter.
    if (position < 1 || position > filters.size()) {
        position = 1;
    }
    if (!filters.isEmpty()) {
        dialog.selectNameFilter(filters[position - 1]);
    }
    // Set by hand for the first filter, since the handler that follows later selections is not
    // connected yet.
    dialog.setDefaultSuffix(Suffix(table.DocTypeFromFilterIndex(position - 1, forOpen)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &table, &filters, forOpen](const QString& filter) {
                         dialog.setDefaultSuffix(Suffix(table.DocTypeFromFilterIndex(
                             FilterPosition(filters, filter), forOpen)));
                     });

    const QString given = QFile::decodeName(QByteArray::fromStdString(fileName));
    const QFileInfo givenInfo(given);
    // An absolute path brings its own folder. A bare name is put in the save folder, or, when
    // opening, in the folder the dialog starts with by itself.
    if (givenInfo.isAbsolute()) {
        dialog.setDirectory(givenInfo.absolutePath());
        dialog.selectFile(givenInfo.fileName());
    } else {
        if (!forOpen) {
            dialog.setDirectory(SaveStartFolder(state));
        }
        if (!given.isEmpty()) {
            dialog.selectFile(given);
        }
    }

    const int result = run ? run(dialog) : dialog.exec();
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    // Encoded with the file system's encoding, the counterpart of the decoding done on the way in.
    fileName = QFile::encodeName(chosen).toStdString();
    const int index = FilterPosition(filters, dialog.selectedNameFilter());
    if (forOpen) {
        state.m_nOpenFilterIndex = index + 1;
    } else {
        state.m_strLastSaveFolder =
            QFile::encodeName(QFileInfo(chosen).absolutePath()).toStdString();
    }
    if (type != nullptr) {
        *type = table.DocTypeFromFilterIndex(index, forOpen);
    }
    return true;
}
