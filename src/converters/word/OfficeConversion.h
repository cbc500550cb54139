#pragma once

#include <chrono>
#include <string>

// One document conversion by the office suite run headless as a child process: no shell, the
// arguments as a list, a private profile, a time limit, and its work folder removed after.
class OfficeConversion final {
public:
    // The suite's program at its packaged place, or empty when it is not installed. The
    // search path is not used, so a program of the same name elsewhere is never run.
    static std::string FindOffice();

    // `filter` is the suite's --convert-to argument ("rtf", "doc:MS Word 97"); the input is
    // given as bytes and named `inputName` in the work folder. True with the output's bytes.
    static bool Convert(const std::string& input, const std::string& inputName,
                        const std::string& filter, const std::string& outputName,
                        std::string& output, std::chrono::seconds timeLimit);
};
