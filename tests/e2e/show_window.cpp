// Minimises or restores a Windows program's window by its title, as the title
// bar's buttons do (a WM_SYSCOMMAND to the window), for the tests under Wine:
// with no window manager on their displays nothing else can.
// Usage: show_window TITLE minimise|restore; status 1 when no such window.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "minimise") != 0 && std::strcmp(argv[2], "restore") != 0)) {
        std::fprintf(stderr, "usage: show_window TITLE minimise|restore\n");
        return 2;
    }
    HWND window = FindWindowA(nullptr, argv[1]);
    if (window == nullptr) {
        std::fprintf(stderr, "no window %s\n", argv[1]);
        return 1;
    }
    const WPARAM command = std::strcmp(argv[2], "minimise") == 0 ? SC_MINIMIZE : SC_RESTORE;
    return PostMessageA(window, WM_SYSCOMMAND, command, 0) ? 0 : 1;
}
