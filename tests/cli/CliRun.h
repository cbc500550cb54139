#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CliRun {
    int m_nStatus = -1;
    std::string m_strOut;
    std::string m_strErr;
};

// Runs the real `orvane` binary in `cwd` with `args`, capturing both streams.
CliRun RunOrvane(const std::filesystem::path& cwd, const std::vector<std::string>& args);
