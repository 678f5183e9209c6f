#pragma once
// The layout check every scene test can run on what it shows: no text overflows its box (at the size bestFit
// chooses), nothing lies outside its parent or the canvas (a LayoutOptOut lets a subtree stand out on purpose; what
// a mask clips and a slider's handle may too), and every text key a label was built with (TextKey) exists in both
// languages' text files; and nothing drawn later covers an object marked LayoutKeepClear (a card's arrows). Texts are measured by the engine's renderer, so a test with the offscreen SDL renderer
// measures what the player sees. A test runs it in each language it shows (the screenshot settings switch both).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LocalizationManager.h"
#include "support/TestPaths.h"
#include "ui/LayoutKeepClear.h"
#include "ui/LayoutOptOut.h"
#include "ui/TextKey.h"

namespace arvolt::test {

namespace layout_check {

inline constexpr float TOLERANCE = 1;  // canvas units of rounding

inline std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const GameObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
    return path;
}

inline bool Inside(const RectF& inner, const RectF& outer) {
    return inner.x >= outer.x - TOLERANCE && inner.y >= outer.y - TOLERANCE &&
           inner.x + inner.w <= outer.x + outer.w + TOLERANCE && inner.y + inner.h <= outer.y + outer.h + TOLERANCE;
}

inline bool Flat(const RectF& r) { return r.w <= TOLERANCE || r.h <= TOLERANCE; }

inline std::string Describe(const RectF& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return s.str();
}

// The keys of one language's text file in the game's content.
inline std::set<std::string, std::less<>> KeysOf(std::string_view fileName) {
    std::ifstream in(GameContentDir() / std::string(fileName));
    std::stringstream text;
    text << in.rdbuf();
    std::set<std::string, std::less<>> keys;
    for (auto& [key, value] : LocalizationManager::ParseTexts(text.str(), fileName).pairs) keys.insert(key);
    return keys;
}

// Objects that stand out of their parent by the engine's own design: what a mask clips (a scroll view's content)
// and a slider's handle, which rides on a thinner track.
inline bool StandsOutByDesign(const GameObject& o) {
    const GameObject* parent = o.parent();
    if (!parent) return false;
    if (parent->GetComponent<RectMask>()) return true;
    const Slider* slider = nullptr;
    for (const GameObject* p = parent; p && !slider; p = p->parent()) slider = p->GetComponent<Slider>();
    return slider && slider->handleRect == &o;
}

inline void Walk(const GameObject& o, Renderer& renderer, bool optedOut, std::vector<std::string>& problems) {
    if (!o.activeInHierarchy()) return;
    optedOut = optedOut || o.GetComponent<LayoutOptOut>() != nullptr || StandsOutByDesign(o);
    const RectF bounds = o.transform.WorldBounds();
    if (!optedOut && !Flat(bounds)) {
        if (o.parent() && !Inside(bounds, o.parent()->transform.WorldBounds()))
            problems.push_back(PathOf(o) + ": lies outside its parent " + Describe(bounds) + " in " +
                               Describe(o.parent()->transform.WorldBounds()));
        if (!Inside(bounds, {0, 0, CANVAS_WIDTH, CANVAS_HEIGHT}))
            problems.push_back(PathOf(o) + ": lies outside the canvas " + Describe(bounds));
    }
    if (const Text* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty() && !Flat(bounds)) {
        const Vec2 box = o.transform.Size();
        const float size = text->bestFit ? text->FittedFontSize(renderer) : text->fontSize;
        const Text::Layout laid = text->Arrange(renderer, box.x, size);
        float widest = 0;
        for (const Text::Line& line : laid.lines) widest = std::max(widest, line.width);
        const float height = laid.lineHeight * static_cast<float>(laid.lines.size());
        if (widest > box.x + TOLERANCE || height > box.y + TOLERANCE) {
            std::ostringstream s;
            s << PathOf(o) << ": \"" << text->text << "\" needs " << widest << " x " << height << " at size " << size
              << " in a box of " << box.x << " x " << box.y;
            problems.push_back(s.str());
        }
    }
    for (const auto& child : o.Children()) Walk(*child, renderer, optedOut, problems);
}

// Whether o draws anything that shows: an enabled picture or a text with something to say, not see-through.
inline bool DrawsVisibly(const GameObject& o) {
    const Graphic* graphic = o.GetComponent<Graphic>();
    if (!graphic || !graphic->enabled() || graphic->color.a <= 0.01f) return false;
    if (const Text* text = dynamic_cast<const Text*>(graphic); text && text->text.empty()) return false;
    return !Flat(o.transform.WorldBounds());
}

inline bool ShowsSomething(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    if (DrawsVisibly(o)) return true;
    for (const auto& child : o.Children())
        if (ShowsSomething(*child)) return true;
    return false;
}

inline bool Overlap(const RectF& a, const RectF& b) {
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > TOLERANCE &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > TOLERANCE;
}

// Draw order is the tree's pre-order: everything met after the kept object's subtree is drawn over it.
inline void CoversAfter(const GameObject& o, const GameObject& kept, bool& passed, std::vector<std::string>& problems) {
    if (!o.activeInHierarchy()) return;
    if (&o == &kept) {
        passed = true;
        return;  // its own subtree is what it shows
    }
    if (passed && DrawsVisibly(o) && Overlap(o.transform.WorldBounds(), kept.transform.WorldBounds()))
        problems.push_back(PathOf(o) + ": covers " + PathOf(kept) + " " + Describe(kept.transform.WorldBounds()));
    for (const auto& child : o.Children()) CoversAfter(*child, kept, passed, problems);
}

inline void KeptClear(const GameObject& o, std::vector<std::string>& problems) {
    if (!o.activeInHierarchy()) return;
    if (const LayoutKeepClear* keep = o.GetComponent<LayoutKeepClear>(); keep && keep->within && ShowsSomething(o)) {
        bool passed = false;
        CoversAfter(*keep->within, o, passed, problems);
    }
    for (const auto& child : o.Children()) KeptClear(*child, problems);
}

inline void Keys(const GameObject& o, std::vector<std::string>& out) {
    if (!o.activeInHierarchy()) return;
    if (const TextKey* record = o.GetComponent<TextKey>())
        for (const std::string& key : record->keys)
            if (!key.empty()) out.push_back(key);
    for (const auto& child : o.Children()) Keys(*child, out);
}

}  // namespace layout_check

// What is wrong with the layout of root's subtree, one line each.
inline std::vector<std::string> LayoutProblems(const GameObject& root, Renderer& renderer) {
    std::vector<std::string> problems;
    layout_check::Walk(root, renderer, false, problems);
    layout_check::KeptClear(root, problems);
    return problems;
}

// The texts under root drawn smaller than minSize canvas units (at the size best fit chooses), one line each: in a
// small window a text is drawn at its size times the window's scale, and below some pixels nobody reads it.
inline std::vector<std::string> SmallTexts(const GameObject& root, Renderer& renderer, float minSize) {
    std::vector<std::string> small;
    std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
        if (!o.activeInHierarchy()) return;
        if (const Text* text = o.GetComponent<Text>(); text && text->enabled() && !text->text.empty() &&
                                                      text->color.a > 0.01f && !layout_check::Flat(o.transform.WorldBounds())) {
            const float size = text->bestFit ? text->FittedFontSize(renderer) : text->fontSize;
            if (size < minSize - layout_check::TOLERANCE) {
                std::ostringstream s;
                s << layout_check::PathOf(o) << ": \"" << text->text << "\" at size " << size;
                small.push_back(s.str());
            }
        }
        for (const auto& child : o.Children()) walk(*child);
    };
    walk(root);
    return small;
}

// The text keys used under root that one of the two languages lacks, as "key (de)".
inline std::vector<std::string> MissingTextKeys(const GameObject& root) {
    static const auto en = layout_check::KeysOf(LocalizationManager::FILE_NAME_EN);
    static const auto de = layout_check::KeysOf(LocalizationManager::FILE_NAME_DE);
    std::vector<std::string> used;
    layout_check::Keys(root, used);
    std::vector<std::string> missing;
    for (const std::string& key : used) {
        if (!en.count(key)) missing.push_back(key + " (en)");
        if (!de.count(key)) missing.push_back(key + " (de)");
    }
    return missing;
}

// root's subtree passes the layout check and uses only known keys.
inline void ExpectCleanLayout(const GameObject& root, Renderer& renderer) {
    for (const std::string& problem : LayoutProblems(root, renderer)) ADD_FAILURE() << problem;
    for (const std::string& key : MissingTextKeys(root)) ADD_FAILURE() << "unknown text key " << key;
}

// Every root of the engine's active scene passes the layout check and uses only known keys.
inline void ExpectCleanLayout(Engine& engine) {
    ASSERT_NE(engine.GetRenderer(), nullptr) << "the layout check measures texts with the engine's renderer";
    for (const auto& root : engine.scenes.ActiveScene().Roots()) ExpectCleanLayout(*root, *engine.GetRenderer());
}

}  // namespace arvolt::test
