/*
 * Finds the program's converter folder and answers questions about the converter libraries in it.
 * IsPresent and Accepts build the library's path, keep the library loaded through KeepLoaded, then
 * ask a short-lived CConversionFile; HasSummaryInformation reads the compound file itself and
 * needs no converter.
 */
#include "ConverterFolder.h"

#include "formats/CConversionFile.h"
#include "formats/CompoundFile.h"
#include "platform/DynamicLibrary.h"

#include <filesystem>
#include <system_error>

#ifndef ORVANE_CONVERTER_INSTALL_RELATIVE
#define ORVANE_CONVERTER_INSTALL_RELATIVE "../lib/orvane32/converters"
#endif

namespace {
constexpr std::string_view kSummaryInformation = "\005SummaryInformation";
}

ConverterFolder::ConverterFolder(std::string folder) : m_strFolder(std::move(folder)) {}

ConverterFolder::~ConverterFolder() = default;

void ConverterFolder::KeepLoaded(const std::string& libraryPath) const {
    if (m_loaded.count(libraryPath) == 0) {
        // A failed load is not recorded, so the next question about the same library tries again.
        if (auto library = DynamicLibrary::Load(libraryPath)) {
            m_loaded.emplace(libraryPath, std::move(library));
        }
    }
}

std::string ConverterFolder::ProgramConverterFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    const std::filesystem::path dir = exe.parent_path();
    if (std::filesystem::is_directory(dir / "converters", ec)) {
        return (dir / "converters").string();
    }
    // The path is tidied as text only: /usr/bin/../lib becomes /usr/lib.
    return (dir / ORVANE_CONVERTER_INSTALL_RELATIVE).lexically_normal().string();
}

std::string ConverterFolder::LibraryPath(std::string_view converterFileName) const {
    // An empty folder must not be joined: the bare file name would be left as a relative path.
    if (m_strFolder.empty()) {
        return {};
    }
    return (std::filesystem::path(m_strFolder) / converterFileName).string();
}

bool ConverterFolder::IsPresent(std::string_view converterFileName) const {
    const std::string library = LibraryPath(converterFileName);
    // Done first, so the library is already held when the temporary CConversionFile uses it.
    KeepLoaded(library);
    return CConversionFile(library, nullptr).HasLibrary();
}

bool ConverterFolder::Accepts(std::string_view converterFileName, const std::string& path) const {
    const std::string library = LibraryPath(converterFileName);
    KeepLoaded(library);
    return CConversionFile(library, nullptr).AcceptsFile(path);
}

bool ConverterFolder::HasSummaryInformation(const std::string& path) const {
    const std::unique_ptr<CompoundFile> file = CompoundFile::Open(path);
    return file && file->HasStream(kSummaryInformation);
}
