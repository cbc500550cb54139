/*
 * Starts the program in a child process whose stdout and stderr go to files in a temporary folder,
 * waits for it to end, then reads both files back.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempDir.h"

// Runs the real `orvane` binary in `cwd` with `args`, capturing both streams.
CliRun RunOrvane(const std::filesystem::path& cwd, const std::vector<std::string>& args) {
    const TempDir capture;
    const std::string outPath = (capture.Path() / "out").string();
    const std::string errPath = (capture.Path() / "err").string();
    std::vector<std::string> argv{ORVANE_CLI_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // execv needs a null-ended array of mutable pointers. These lead into argv, so argv must not
    // change once they are taken.
    std::vector<char*> cargv;
    for (std::string& a : argv) {
        cargv.push_back(a.data());
    }
    cargv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 || chdir(cwd.c_str()) != 0) {
            _exit(127);
        }
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    CliRun run;
    int status = 0;
    // The status stays -1 if fork fails or a signal ends the child; 127 can mean that its setup or
    // execv failed.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.m_nStatus = WEXITSTATUS(status);
    }
    run.m_strOut = ReadFileBytes(outPath);
    run.m_strErr = ReadFileBytes(errPath);
    return run;
}
