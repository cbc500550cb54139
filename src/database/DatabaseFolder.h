#pragma once

// The files of a database folder, by the names the program has always read them under.
struct DatabaseFolder {
    static constexpr const char* kIndex = "winorv32.idx";
    static constexpr const char* kLocalities = "global.loc";
    static constexpr const char* kTips = "tips.txt";
    static constexpr const char* kArticlesFolder = "Articles";
    static constexpr const char* kIntroduction = "Introduction.rtf";
    // The article the window program opens at start-up, relative to the database folder.
    static constexpr const char* kIntroductionPath = "Articles/Introduction.rtf";
};
