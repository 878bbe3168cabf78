// The editor's dialogs for level files by name: the list of the working directory's levels
// to open one (Ctrl+O), and the field a name is typed into to save as (Ctrl+Shift+S).
#include <SFML/Window/Keyboard.hpp>
#include <filesystem>
#include <system_error>
#include <utility>

#include "app/Game.h"
#include "app/GameState.h"
#include "app/ScreenLayout.h"
#include "app/editor/LevelEditor.h"
#include "app/editor/LevelName.h"
#include "app/editor/LevelNameField.h"
#include "app/menus/LevelChooser.h"
#include "render/GHandler.h"
#include "support/platform/Files.h"

namespace {

constexpr float DialogTop = 40.f;  // window pixels: below the hearts, above most of the level
constexpr float ListRow = 25.f;    // as the title's chooser
constexpr float FieldHeight = 24.f;
constexpr float Until = -1.f;  // a message that stays until the next one

// The window rectangle the unfolded list covers, header included.
bool onList(const GDropDown& list, sf::Vector2i at) {
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    const float bottom = list.position.y + list.height * static_cast<float>(list.shownRows() + 1);
    return x >= list.position.x && x < list.position.x + list.width && y >= list.position.y && y < bottom;
}

}  // namespace

void LevelEditor::showLevelList() {
    if (stroking) endStroke();
    buttonsHeldOver = true;  // a held button paints nothing once the list is gone
    openList = std::make_unique<LevelChooser>(listLevels("."), filePath);
    LevelChooser& list = *openList;
    // Nothing picked yet: the header asks, and a fold without a pick opens nothing.
    list.selectedIndex = GDropDown::NoChoice;
    list.selected = "Open a level";
    list.height = ListRow;
    list.position.y = DialogTop;
    list.open = true;
    // Added last, so it is drawn over the HUD and the rest; clicks reach it through
    // onMouseButton.
    screen.addBorrowedElement(&list, ScreenLayer::Overlay, true);
    list.notify(GElement::NotifyLayout, &gHandler);
    status.showMessage("Open: click a level, or Up, Down and Enter; Escape closes", Until);
}

void LevelEditor::closeLevelList() {
    if (!openList) return;
    screen.removeElement(openList.get());
    openList.reset();  // out of the renderer's lists with it
}

void LevelEditor::takeListPick() {
    const bool picked = openList->selectedIndex != GDropDown::NoChoice;
    const std::string path = picked ? openList->chosenFile() : std::string();
    closeLevelList();
    if (picked)
        openLevel(path);
    else
        status.clearMessage();
}

void LevelEditor::askLevelName() {
    if (stroking) endStroke();
    buttonsHeldOver = true;
    nameField = std::make_unique<LevelNameField>();
    LevelNameField& field = *nameField;
    // Dark under light text, as the list and the menu buttons.
    field.setColour(themeColour[0] / 3.f, themeColour[1] / 3.f, themeColour[2] / 3.f, 1.f);
    field.text.colour = {themeColour[0], themeColour[1], themeColour[2], 1.f};
    field.text.position = {8.f, 6.f, 0.f};
    field.height = FieldHeight;
    field.width = gHandler.width / 2.f;
    field.position = {gHandler.width / 4.f, DialogTop, 0.f};
    screen.addBorrowedElement(&field, ScreenLayer::Overlay, true);
    gHandler.setFocusedField(&field, &field);
    replaceAsked.clear();
    status.showMessage("Save as: type a name, Enter saves, Escape cancels", Until);
}

void LevelEditor::closeNameField() {
    if (!nameField) return;
    screen.removeElement(nameField.get());
    nameField.reset();  // the renderer forgets it, and its focus
}

void LevelEditor::saveAsTyped(bool replace) {
    const LevelName name = LevelName::from(nameField->name());
    if (name.file.empty()) {
        status.showMessage(name.error, Until);
        return;
    }
    std::error_code error;
    const bool exists = std::filesystem::exists(platform::toPath(name.file), error);
    const bool current =
        exists && std::filesystem::equivalent(platform::toPath(name.file), platform::toPath(filePath), error);
    if (exists && !current && !(replace && replaceAsked == name.file)) {
        replaceAsked = name.file;
        status.showMessage(name.file + " exists: Ctrl+Shift+S again to replace it", Until);
        return;
    }
    std::string previous = std::move(filePath);
    filePath = name.file;
    if (!saveLevel()) {
        filePath = std::move(previous);
        return;
    }
    closeNameField();
    // The changes the old file's recovery file kept are saved now, under the new name.
    if (previous != filePath && recovery.wrote(previous)) recovery.drop(previous);
}

void LevelEditor::onDialogKey(int code, KeyModifiers mods) {
    if (offer) {
        recoveryKey(code);
        return;
    }
    if (openList) {
        LevelChooser& list = *openList;
        const int count = static_cast<int>(list.files.size());
        if (code == sf::Keyboard::Escape) {
            closeLevelList();
            status.clearMessage();
        } else if (code == sf::Keyboard::Enter) {
            takeListPick();
        } else if ((code == sf::Keyboard::Down || code == sf::Keyboard::Up) && count > 0) {
            const int by = code == sf::Keyboard::Down ? 1 : -1;
            const int from =
                list.selectedIndex == GDropDown::NoChoice ? (by > 0 ? -1 : 0) : list.selectedIndex;
            list.choose(static_cast<std::size_t>(((from + by) % count + count) % count));
        }
        return;
    }
    if (!nameField) return;
    if (code == sf::Keyboard::Escape) {
        closeNameField();
        status.showMessage("Save as cancelled", EditorStatus::MessageSeconds);
    } else if (code == sf::Keyboard::Enter) {
        saveAsTyped(false);
    } else if (fixedKeyAction(code, mods) == KeyAction::SaveAs) {
        saveAsTyped(true);
    }
}

void LevelEditor::onMouseButton(bool pressed) {
    if (!pressed || !dialogOpen()) return;
    buttonsHeldOver = true;
    if (!openList) return;
    // Clicks are never picked in the overlay layer: the editor hands the list its own.
    const sf::Vector2i at = gHandler.getMousePosition();
    if (!onList(*openList, at)) {
        closeLevelList();
        status.clearMessage();
        return;
    }
    // A click on an entry picks it and folds the list; one on the header only folds it.
    openList->onClickAt(gHandler, false, true, at.x, at.y);
    if (!openList->open) takeListPick();
}

void LevelEditor::dialogSlice() {
    if (openList) openList->visible = true;
    if (nameField) nameField->visible = true;
}
