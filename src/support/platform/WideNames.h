#pragma once

// Windows only: UTF-8 names to the system's wide characters and back, and its error codes
// in the C library's terms, so messages read as they do on Linux.
#include <string>

namespace platform {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
// errno for a GetLastError() code: EACCES, ENOENT, ENOSPC, EBUSY (held by another program),
// EIO for the rest.
int errnoOf(unsigned long code);
// The words the messages use for an errno value, the same on every platform.
const char* errorText(int code);

}  // namespace platform
