#pragma once
// Runs the art gallery: builds the page list once the card catalogue is up, shows one page at a time (only the
// shown page's card views exist), steps with the page buttons and goes back to the gallery on Escape.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "app/gallery/CardGalleryPages.h"

namespace arvolt {

class Button;
class GameObject;
class Text;

class CardGalleryHandler : public Component, public ICancelHandler {
public:
    static constexpr const char* BACK_SCENE = "Gallery";
    static constexpr float CARD_SIZE = 150;
    static constexpr float ROW_HEIGHT = 212;  // a grid row: card or picture, name and caption

    // Set by the scene.
    GameObject* pageArea = nullptr;  // the page's content goes under here
    Text* titleText = nullptr;
    Text* pageText = nullptr;       // "n/m"
    Button* previousButton = nullptr;
    Button* nextButton = nullptr;
    Button* backButton = nullptr;
    int startPage = 0;  // 0-based, clamped

    const std::vector<CardGalleryPages::Page>& Pages() const { return pages; }
    int CurrentPage() const { return current; }
    GameObject* ShownPage() const { return shown; }
    int PageCount() const { return static_cast<int>(pages.size()); }
    void ShowPage(int index);
    void NextPage() { ShowPage(current + 1); }
    void PreviousPage() { ShowPage(current - 1); }
    void Back();

    bool OnCancel() override;

protected:
    void Start() override;

private:
    void BuildCards(GameObject& page, const CardGalleryPages::Page& content);
    void BuildPictures(GameObject& page, const CardGalleryPages::Page& content);
    void UpdateButtons();

    std::vector<CardGalleryPages::Page> pages;
    int current = -1;
    GameObject* shown = nullptr;
};

}  // namespace arvolt
