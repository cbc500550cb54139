#include "ConverterTestSupport.h"

#include "formats/CConversionFile.h"
#include "formats/ConverterFolder.h"
#include "formats/DetectDocType.h"
#include "formats/DocTypes.h"
#include "platform/AnsiCodec.h"
#include "richtext/PlainText.h"

#include <cctype>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

std::string BuiltConverterFolder() {
    return ORVANE_CONVERTER_DIR;
}

std::string ReadThroughConverters(const std::filesystem::path& path, int& type) {
    const ConverterFolder converters(BuiltConverterFolder());
    FileError error;
    type = DetectDocType(path.string(), error, &converters);
    const DocTypeEntry* entry = FindDocTypeEntry(type);
    if (entry == nullptr) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::string bytes;
    if (entry->m_pszConverter != nullptr) {
        CConversionFile file(converters.LibraryPath(entry->m_pszConverter), nullptr);
        if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
            throw std::runtime_error("converter cannot open " + path.string());
        }
        bytes = file.ReadAll();
    } else {
        CProgressFile file(nullptr);
        if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
            throw std::runtime_error("cannot open " + path.string());
        }
        bytes = file.ReadAll();
    }
    return IsTextDocType(type) ? DecodeTextFile(bytes) : RtfToPlainText(bytes);
}

std::string ImportRtf(const std::filesystem::path& path, const char* converterFileName) {
    const ConverterFolder converters(BuiltConverterFolder());
    CConversionFile file(converters.LibraryPath(converterFileName), nullptr);
    FileError error;
    if (!file.Open(path.string(), CProgressFile::modeRead, &error)) {
        throw std::runtime_error("converter cannot open " + path.string());
    }
    return file.ReadAll();
}

std::string RunAndCapture(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        return {};
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
            out.append(buffer, static_cast<size_t>(n));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(fds[0]);
    return out;
}

std::set<std::string> WordsOf(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    const auto isLetter = [](char32_t cp) {
        if (cp < 0x80) {
            return std::isalnum(static_cast<int>(cp)) != 0;
        }
        // Letters of every script count; punctuation, symbols and private-use marks do not.
        return cp >= 0xC0 && cp != 0xD7 && cp != 0xF7 && !(cp >= 0x2000 && cp < 0x2C00) &&
               !(cp >= 0x3000 && cp < 0x3040) && !(cp >= 0xE000 && cp < 0xF900) && cp != 0xFEFF &&
               cp != 0xFFFD;
    };
    for (size_t pos = 0; pos <= text.size();) {
        char32_t cp = ' ';
        if (pos < text.size()) {
            DecodeUtf8(text, pos, cp);
        } else {
            ++pos;
        }
        if (isLetter(cp)) {
            AppendUtf8(word,
                       cp < 0x80 ? static_cast<char32_t>(std::tolower(static_cast<int>(cp))) : cp);
        } else if (!word.empty()) {
            words.insert(word);
            word.clear();
        }
    }
    return words;
}
