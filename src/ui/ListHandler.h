#pragma once
// A paged item list (the shop, the quest pages, the puzzle list): the concrete list checks its module's current
// page in ChangeCurrentPage, once when it starts and every frame after, and refills itself with InitPageItems.
// Entries are reused: a refill gives the existing entries their new items, removes the ones beyond the last item
// and creates only the missing ones from itemPrefab; the list is scrolled to the top in the frame after a refill.
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"
#include "ui/ListItemHandler.h"

namespace arvolt {

class Image;

template <class T>
class ListHandler : public Component {
public:
    GameObject* itemDialog = nullptr;    // handed to every entry
    Image* selectedImage = nullptr;      // the picture of the selected page tab
    GameObject* contentHolder = nullptr; // the entries are its children
    // Builds a new entry as the last child of the holder and returns its entry component.
    std::function<ListItemHandler<T>&(GameObject& holder)> itemPrefab;
    ScrollRect* scrollRect = nullptr;    // may be absent
    bool scrollToTop = false;

    // Checks the module's current page and refills the list when it changed (or at the start).
    virtual void ChangeCurrentPage(bool start) = 0;

    void InitPageItems(std::span<const T> items) {
        std::vector<GameObject*> entries = Entries();
        if (entries.size() >= items.size()) {
            for (size_t i = 0; i < items.size(); ++i) Fill(*entries[i], items[i]);
            for (size_t i = items.size(); i < entries.size(); ++i) GameObject::Destroy(entries[i]);
        } else {
            for (size_t i = 0; i < items.size(); ++i) {
                if (i < entries.size()) {
                    Fill(*entries[i], items[i]);
                    continue;
                }
                ListItemHandler<T>& entry = itemPrefab(*contentHolder);
                GameObject& o = entry.gameObject();
                o.transform.SetAnchoredPosition({0, 0});
                o.transform.SetLocalRotation(0);
                entry.SetItem(items[i], itemDialog);
            }
        }
        scrollToTop = true;
    }

    // The entries that stay this frame (an entry removed by a refill goes at the end of the frame).
    std::vector<GameObject*> Entries() const {
        std::vector<GameObject*> entries;
        if (!contentHolder) return entries;
        for (const auto& child : contentHolder->Children())
            if (!child->IsDestroyed()) entries.push_back(child.get());
        return entries;
    }

protected:
    void Start() override { ChangeCurrentPage(true); }
    void Update() override {
        ChangeCurrentPage(false);
        if (scrollToTop) {
            scrollToTop = false;
            if (scrollRect) scrollRect->SetVerticalNormalizedPosition(1);
        }
    }

private:
    void Fill(GameObject& entry, const T& item) {
        if (auto* handler = entry.GetComponent<ListItemHandler<T>>()) handler->SetItem(item, itemDialog);
    }
};

}  // namespace arvolt
