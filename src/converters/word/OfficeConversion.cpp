/*
 * Converts a document by running a separate office program on files in a private temporary folder.
 * Convert writes the input there, seeds a user profile from the cached copy if there is one,
 * starts the program through Run and reads back the expected output file. A profile created by a
 * successful first run goes into the cache for later conversions. The work folder vanishes when
 * Convert returns, so the output and the profile have to be copied out before that.
 */
#include "OfficeConversion.h"

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kOfficeCandidates[] = {
    "/usr/lib/libreoffice/program/soffice",
    "/usr/bin/soffice",
};

// A work folder only this user can enter, removed with everything in it.
class WorkFolder final {
public:
    // mkdtemp replaces the X characters in the pattern itself, so the string holds the real name
    // afterwards. On failure the path stays empty, which Convert checks.
    WorkFolder() {
        std::error_code ec;
        std::string pattern = (fs::temp_directory_path(ec) / "orvane-word-XXXXXX").string();
        if (!ec && ::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~WorkFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!m_path.empty()) {
            fs::remove_all(m_path, ec);
        }
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

bool WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool ReadBytes(const fs::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// A first start fills a fresh profile, which doubles the time of a conversion; a finished
// profile kept in the user's cache is copied into each private one instead.
fs::path ProfileTemplate() {
    // Relative values are passed over, since they would depend on the current directory. An empty
    // result means that there is no place for a cache.
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    if (cache != nullptr && *cache == '/') {
        return fs::path(cache) / "orvane32" / "office-profile";
    }
    if (home != nullptr && *home == '/') {
        return fs::path(home) / ".cache" / "orvane32" / "office-profile";
    }
    return {};
}

void SeedProfile(const fs::path& profile) {
    const fs::path source = ProfileTemplate();
    std::error_code ec;
    if (!source.empty() && fs::is_directory(source, ec)) {
        fs::copy(source, profile, fs::copy_options::recursive, ec);
        // A partly copied profile is removed, so that Convert finds no folder and treats the run
        // as a first start.
        if (ec) {
            fs::remove_all(profile, ec);
        }
    }
}

void KeepProfile(const fs::path& profile) {
    const fs::path target = ProfileTemplate();
    std::error_code ec;
    if (target.empty() || fs::exists(target, ec)) {
        return;
    }
    fs::create_directories(target.parent_path(), ec);
    // Copied beside the target and renamed, so a reader never sees half a profile.
    const fs::path partial = target.string() + ".partial-" + std::to_string(::getpid());
    fs::copy(profile, partial, fs::copy_options::recursive, ec);
    if (!ec) {
        // If another process has put a filled profile there in the meantime, the rename fails and
        // its profile stays. The process id in the partial name keeps two writers apart.
        fs::rename(partial, target, ec);
    }
    // After a successful rename nothing is left under this name and the call does nothing.
    fs::remove_all(partial, ec);
}

// A file URL for a path, with everything but unreserved characters and slashes escaped.
std::string FileUrl(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    // The bytes are taken as unsigned because a negative char would break both isalnum and the
    // index from the shift. A space, 0x20, becomes "%20".
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

// Runs the program and waits for it within the time limit; on time-out its whole process
// group is killed.
bool Run(const std::vector<std::string>& args, std::chrono::seconds timeLimit) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay unchanged until the program has
    // been started.
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Group 0 makes the child the leader of a new group whose id is its own pid. A kill of -pid
    // therefore reaches the child and its helpers but not this process.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so the first argument must be a path. It returns an error
    // number instead of setting errno.
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    int status = 0;
    for (;;) {
        // WNOHANG returns 0 while the child still runs, which leaves room to check the deadline
        // between short sleeps.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            break;
        }
        if (done < 0 && errno != EINTR) {
            return false;
        }
        // The deadline is checked after waitpid, so a program that has just finished still counts.
        // After the kill, a blocking wait collects the child so that no zombie remains.
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(-pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Helpers the program left behind in its group go too.
    ::kill(-pid, SIGKILL);
    // A program ended by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

std::string OfficeConversion::FindOffice() {
    for (const char* candidate : kOfficeCandidates) {
        if (::access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

bool OfficeConversion::Convert(const std::string& input, const std::string& inputName,
                               const std::string& filter, const std::string& outputName,
                               std::string& output, std::chrono::seconds timeLimit) {
    const std::string office = FindOffice();
    WorkFolder work;
    if (office.empty() || work.Path().empty()) {
        return false;
    }
    const fs::path profile = work.Path() / "profile";
    const fs::path outDir = work.Path() / "out";
    const fs::path inputPath = work.Path() / inputName;
    std::error_code ec;
    fs::create_directory(outDir, ec);
    if (ec || !WriteBytes(inputPath, input)) {
        return false;
    }
    SeedProfile(profile);
    // This must be asked before the run, because the program creates the profile folder itself
    // when there is none.
    const bool seeded = fs::is_directory(profile, ec);
    // The arguments go to the program directly, without a shell, so paths with spaces need no
    // quoting.
    const std::vector<std::string> args = {
        office,
        "--headless",
        "--invisible",
        "--norestore",
        "--nologo",
        "--nodefault",
        "--nolockcheck",
        "-env:UserInstallation=" + FileUrl(profile.string()),
        "--convert-to",
        filter,
        "--outdir",
        outDir.string(),
        inputPath.string(),
    };
    // A zero exit status is not enough: the output file must also exist under the name the caller
    // expects.
    if (!Run(args, timeLimit) || !ReadBytes(outDir / outputName, output)) {
        return false;
    }
    // Only a profile that has served a successful run is kept, and only after the program has
    // ended. A seeded one came from the cache already.
    if (!seeded) {
        KeepProfile(profile);
    }
    return true;
}
