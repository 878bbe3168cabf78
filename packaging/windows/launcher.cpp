// The Windows launcher, quelvarde.exe at the top of an installation: the counterpart of
// the Linux launcher script (packaging/quelvarde). The game reads and writes its working
// directory, so each player gets a folder of their own, %LOCALAPPDATA%\Quelvarde, brought
// up to date from the installed data at every start (support/PlayerData.h); the game
// (bin\quelvarde.exe) then runs there. Its exit status is passed through, and so is a level
// named on the command line, made absolute first.
//
// Started from the Start menu it has no console: the game's standard error then goes to
// "quelvarde.log" in the player's folder, and a start that fails is shown in a message box.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/PlayerData.h"
#include "support/platform/Files.h"
#include "support/platform/PlayerFolder.h"
#include "support/platform/WideNames.h"

namespace {

namespace fs = std::filesystem;

// One argument as CreateProcess's parser reads it back: quoted, with the backslashes before
// a quote doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

// Says `text` where the player sees it: standard error, and a message box without a console.
void tell(const std::string& text, bool console) {
    std::fprintf(stderr, "quelvarde: %s\n", text.c_str());
    if (!console) MessageBoxW(nullptr, platform::widen(text).c_str(), L"Quelvarde", MB_OK | MB_ICONERROR);
}

}  // namespace

int main() {
    const HANDLE errorOut = GetStdHandle(STD_ERROR_HANDLE);
    const bool console = errorOut != nullptr && errorOut != INVALID_HANDLE_VALUE;

    wchar_t self[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    const fs::path top = fs::path(std::wstring(self, length)).parent_path();
    const fs::path game = top / L"bin" / L"quelvarde.exe", data = top / L"data";
    if (!fs::is_regular_file(game) || !fs::is_directory(data)) {
        tell("the game is not installed next to this launcher (looked in " + platform::fromPath(top) + ")",
             console);
        return 1;
    }
    const std::string player = platform::playerFolder();
    std::string error;
    if (player.empty() || !refreshPlayerData(platform::fromPath(data), player, error)) {
        tell("cannot set up the player's folder: " + (player.empty() ? "the system names none" : error),
             console);
        return 1;
    }

    // A player's game goes on after each level; "--play-on" given anyway is passed once.
    std::wstring command = quoted(game.wstring()) + L" --play-on";
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const int first = argc > 1 && std::wstring(argv[1]) == L"--play-on" ? 2 : 1;
    for (int i = first; i < argc; ++i) {
        fs::path argument(argv[i]);
        // A level is found from where the player started the game; options stay as they are.
        if (argc - first == 1 && argument.is_relative()) argument = fs::absolute(argument);
        command += L" " + quoted(argument.wstring());
    }
    LocalFree(argv);

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = errorOut;
    const fs::path log = platform::toPath(player) / L"quelvarde.log";
    HANDLE logFile = INVALID_HANDLE_VALUE;
    if (!console) {
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        logFile = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        start.hStdError = logFile;
    }
    PROCESS_INFORMATION process{};
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(L'\0');
    const std::wstring folder = platform::widen(player);
    if (!CreateProcessW(game.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(), &start,
                        &process)) {
        tell("cannot start " + platform::fromPath(game) + " (Windows error " +
                 std::to_string(GetLastError()) + ")",
             console);
        if (logFile != INVALID_HANDLE_VALUE) CloseHandle(logFile);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    if (logFile != INVALID_HANDLE_VALUE) {
        CloseHandle(logFile);
        // 0 and 1 are the ends of a run; anything else stopped it at start-up.
        if (status > 1) {
            std::ifstream in(log);
            const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            tell("the game stopped at start-up (status " + std::to_string(status) + ")\n\n" + said, false);
        }
    }
    return static_cast<int>(status);
}
