// Another program on the Windows clipboard, for the end-to-end tests under Wine:
//   clipboard_peer get          prints CF_TEXT's text (nothing when there is none)
//   clipboard_peer set FILE     puts FILE's bytes on the clipboard as CF_TEXT
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    for (int attempt = 0; !OpenClipboard(nullptr); ++attempt) {
        if (attempt == 50) return 3;
        Sleep(20);
    }
    int status = 0;
    if (std::strcmp(argv[1], "get") == 0) {
        if (HANDLE data = GetClipboardData(CF_TEXT)) {
            std::fputs(static_cast<const char*>(GlobalLock(data)), stdout);
            GlobalUnlock(data);
        }
    } else if (std::strcmp(argv[1], "set") == 0 && argc == 3) {
        std::ifstream in(argv[2], std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        if (!SetClipboardData(CF_TEXT, block)) status = 4;
    } else {
        status = 2;
    }
    CloseClipboard();
    return status;
}
