#pragma once

#include "formats/ConverterProbe.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

class DynamicLibrary;

// The program's own converter folder: the only place converter libraries are loaded from,
// never the current folder, the database folder or the loader's search path.
class ConverterFolder final : public ConverterProbe {
public:
    // `folder` must be absolute; an empty one holds no converters.
    explicit ConverterFolder(std::string folder);
    ~ConverterFolder() override;
    ConverterFolder(const ConverterFolder&) = delete;
    ConverterFolder& operator=(const ConverterFolder&) = delete;

    // Next to the running program in the build tree ("converters"), or the installed
    // converter folder below the library folder.
    static std::string ProgramConverterFolder();

    const std::string& Folder() const { return m_strFolder; }
    std::string LibraryPath(std::string_view converterFileName) const;
    // Present means the library loads and its start-up succeeds.
    bool IsPresent(std::string_view converterFileName) const;

    // Whether the converter says the file is in its format.
    bool Accepts(std::string_view converterFileName, const std::string& path) const override;
    bool HasSummaryInformation(const std::string& path) const override;

private:
    // A converter asked about once stays loaded while the folder lives, so the converter files
    // made for it next do not load and relocate it again.
    void KeepLoaded(const std::string& libraryPath) const;

    std::string m_strFolder;
    mutable std::map<std::string, std::unique_ptr<DynamicLibrary>> m_loaded;
};
