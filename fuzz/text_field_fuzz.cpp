// Key presses into a focused text field through the renderer's key dispatch: two bytes per
// press, the key code (as a signed byte, so codes outside the keyboard come too) and the
// modifiers held (bit 0 left Shift, bit 1 left Control). The clipboard is kept in memory.
#include <SFML/Window/Keyboard.hpp>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>

#include "render/GHandler.h"
#include "scoped_work_dir.h"
#include "ui/GTextField.h"
#include "ui/KeyChars.h"
#include "ui/SClipboard.h"

namespace fs = std::filesystem;

namespace {

// Copy and paste double the text: past this many characters an input stops, as nothing
// new is reached by growing it further.
constexpr std::size_t MaxLength = 1 << 14;

std::unique_ptr<ScopedWorkDir> work;  // removed at exit
fs::path workDir;                     // holds "Font.txt", which every field reads
std::uint8_t heldModifiers = 0;
std::set<char> typeable;  // every character a key can type

bool fuzzKeyHeld(int key) {
    if (key == sf::Keyboard::LShift) return heldModifiers & 1;
    if (key == sf::Keyboard::LControl) return heldModifiers & 2;
    return false;
}

class MemoryClipboard : public ClipboardBackend {
public:
    std::string read() override { return text; }
    void write(const std::string& replacement, const std::function<void(const char*)>& prepared) override {
        text = replacement.substr(0, replacement.find('\0'));
        prepared(text.c_str());
    }

private:
    std::string text;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    work = std::make_unique<ScopedWorkDir>("qv-field-fuzz", ScopedWorkDir::Entry::Stay);
    workDir = work->dir();
    fs::copy_file(fs::path(QV_ASSETS_DIR) / "Font.txt", workDir / "Font.txt");
    clipboard.setBackend(std::make_unique<MemoryClipboard>());
    clipboard.isKeyHeld = &fuzzKeyHeld;
    for (int key = 0; key < sf::Keyboard::KeyCount; ++key)
        for (bool shift : {false, true})
            if (const char c = keyToChar(key, shift)) typeable.insert(c);
    std::cout.setstate(std::ios::failbit);  // the clipboard's lines, every copy
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path fuzzerDir = fs::current_path();
    fs::current_path(workDir);
    auto field = std::make_unique<GTextField>();
    fs::current_path(fuzzerDir);
    field->isKeyHeld = &fuzzKeyHeld;
    gHandler.setFocusedField(field.get(), field.get());

    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const int code = static_cast<std::int8_t>(data[i]);
        heldModifiers = data[i + 1];
        const std::string before = field->text.getText();
        gHandler.handleKeyPressed(code, true);
        const std::string after = field->text.getText();

        for (char c : after)
            if (!typeable.count(c)) std::abort();
        if (code == sf::Keyboard::Backspace) {
            if (!before.empty() && after.size() >= before.size()) std::abort();
        } else if (!fuzzKeyHeld(sf::Keyboard::LControl)) {
            const char typed = keyToChar(code, fuzzKeyHeld(sf::Keyboard::LShift));
            if (typed != '\0' && typed != ' ' && (after.empty() || after.back() != typed)) std::abort();
        }
        if (after.size() > MaxLength) break;
    }
    gHandler.setFocusedField(nullptr, nullptr);
    return 0;
}
