// Runs a Windows program and writes its exit status to a file, for the tests
// under Wine. The status of a Wine process as Linux sees it is not reliable:
// the Wine server kills a process whose threads have all ended but which has
// not yet left, and a loaded machine turns an exit with 0 into a SIGKILL.
// Windows' own status, read here, is what the program returned.
// Usage: exit_status STATUS_FILE PROGRAM [ARGUMENTS...]; the program shares
// this one's standard handles. Status 2 when it cannot be started.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
// One argument as the Windows command line quotes it: in quotes when it holds
// a blank or a quote, with the backslashes before a quote doubled.
std::string Quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: exit_status STATUS_FILE PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    std::string commandLine = Quoted(argv[2]);
    for (int i = 3; i < argc; ++i) {
        commandLine += " " + Quoted(argv[i]);
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "exit_status: cannot start %s (error %lu)\n", argv[2], GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    FILE* file = std::fopen(argv[1], "w");
    if (file == nullptr || std::fprintf(file, "%lu\n", status) < 0 || std::fclose(file) != 0) {
        std::fprintf(stderr, "exit_status: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
