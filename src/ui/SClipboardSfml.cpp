#include <SFML/System/String.hpp>
#include <SFML/Window/Clipboard.hpp>

#include "ui/SClipboardBackends.h"

namespace {

class SfmlClipboardBackend : public ClipboardBackend {
public:
    // SFML answers at once when nobody owns the clipboard; an owner that never replies is
    // given at most SFML's own one-second limit.
    std::string read() override {
        const sf::String contents = sf::Clipboard::getString();
        std::string text;
        text.reserve(contents.getSize());
        for (const sf::Uint32 c : contents) {
            if (c == 0) break;
            text += c < 256 ? static_cast<char>(c) : '?';
        }
        return text;
    }

    void write(const std::string& text, const std::function<void(const char*)>& prepared) override {
        const std::string block(text.c_str());  // what a zero-terminated copy holds
        prepared(block.c_str());
        sf::String contents;
        for (const unsigned char byte : block) contents += static_cast<sf::Uint32>(byte);
        sf::Clipboard::setString(contents);
    }
};

}  // namespace

std::unique_ptr<ClipboardBackend> makeSfmlClipboardBackend() {
    return std::make_unique<SfmlClipboardBackend>();
}
