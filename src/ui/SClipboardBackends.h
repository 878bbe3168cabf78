#pragma once

#include <memory>

#include "ui/SClipboard.h"

// SFML's clipboard, with 8-bit text read and written as Latin-1 (characters past 255 read
// as '?'), so the pound byte 0xA3 stays the pound sign.
std::unique_ptr<ClipboardBackend> makeSfmlClipboardBackend();

#ifdef _WIN32
// The Windows clipboard as CF_TEXT. ownerWindow gives the HWND that owns what is written
// (null for none); it is asked at every write, since the window may be re-created.
std::unique_ptr<ClipboardBackend> makeWin32ClipboardBackend(void* (*ownerWindow)());
#endif
