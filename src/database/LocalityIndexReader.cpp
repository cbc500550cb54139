#include "database/LocalityIndexReader.h"

#include <filesystem>
#include <system_error>

#include "database/DataLineReader.h"
#include "platform/RegularFile.h"

LocalityIndexReader::LocalityIndexReader() = default;

LocalityIndexReader::LocalityIndexReader(std::istream& in) : m_pIn(&in) {}

bool LocalityIndexReader::Open() {
    m_file.close();
    m_file.clear();
    m_pIn = nullptr;
    if (!OpenRegularFile(m_file, kFileName)) {
        return false;
    }
    m_pIn = &m_file;
    return true;
}

bool LocalityIndexReader::Next(LocalityLine& line) {
    if (m_pIn == nullptr) {
        return false;
    }
    // The line that comes with the end of the file is not used.
    while (ReadDataLine(*m_pIn, m_strLine)) {
        if (ParseLocalityLine(m_strLine, line)) {
            return true;
        }
    }
    m_pIn = nullptr;
    if (m_file.is_open()) {
        m_file.close();
    }
    return false;
}
