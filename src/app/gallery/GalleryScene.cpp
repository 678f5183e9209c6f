/*
 * Builds the engine's demo scene: one canvas with a backdrop, a heading and five panels that show
 * controls, tweens, scrolling, drag and drop, and text. Build adds the GalleryHandler first and
 * passes it to ControlsPanel, which stores pointers to the controls in it; the handler's Start
 * then adds the listeners. The other panels need no handler: their tweens and components run by
 * themselves. Positions inside a panel count from the panel's own corner, so a panel can be moved
 * without touching its content.
 */
#include "app/gallery/GalleryScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/app/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteGlow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "app/gallery/CardGalleryScene.h"
#include "app/gallery/GalleryCard.h"
#include "app/gallery/GalleryDropTarget.h"
#include "app/gallery/GalleryHandler.h"
#include "engine/ui/Place.h"
#include "ui/LayoutOptOut.h"

namespace arvolt {

namespace {

const Color INK = Color::FromRgb(0x3B2A17);       // dark brown on the parchment panels
const Color LIGHT = Color::FromRgb(0xF2EBDD);
const Color ACCENT = Color::FromRgb(0xFFD45A);
const Color FIELD_DARK = Color::FromRgb(0x2B2F3D);

Text& Label(GameObject& parent, const std::string& name, RectF r, const std::string& text, float size, Color color,
            Text::Alignment alignment = Text::Alignment::LEFT) {
    Text& t = Place(parent, name, r).AddComponent<Text>(text, size, color);
    t.alignment = alignment;
    return t;
}

GameObject& Panel(GameObject& parent, const std::string& name, RectF r, const std::string& title) {
    GameObject& panel = Place(parent, name, r);
    Image& image = panel.AddComponent<Image>("dialog_panel");
    image.type = Image::Type::SLICED;
    image.sliceBorder = 48;
    // The title keeps 30 units free on both sides and ends at 72, so the panels start their
    // content at 90 or below.
    Label(panel, "Title", {30, 22, r.w - 60, 50}, title, 38, INK, Text::Alignment::CENTER).bold = true;
    return panel;
}

Button& MakeButton(GameObject& parent, const std::string& name, RectF r, const std::string& sprite,
                   const std::string& caption) {
    GameObject& o = Place(parent, name, r);
    Image& image = o.AddComponent<Image>(sprite);
    image.type = Image::Type::SLICED;
    image.sliceBorder = 40;
    Button& button = o.AddComponent<Button>();
    // The caption covers the whole button, so it stays centred for any size passed in.
    Label(o, "Label", {0, 0, r.w, r.h}, caption, 32, Color::White(), Text::Alignment::CENTER).bold = true;
    return button;
}

void Backdrop(GameObject& canvas) {
    // A vertical gradient from bands: night blue at the top to near black at the bottom.
    constexpr int BANDS = 24;
    const Color top = Color::FromRgb(0x232B45), bottom = Color::FromRgb(0x0A0C14);
    for (int i = 0; i < BANDS; ++i) {
        float h = CANVAS_HEIGHT / BANDS;
        GameObject& band = Place(canvas, "Band " + std::to_string(i), {0, i * h, CANVAS_WIDTH, h + 1});
        // The first band gets the pure top colour and the last the pure bottom one, because i runs
        // to BANDS - 1. The extra unit of height above hides seams between the bands.
        Image& image = band.AddComponent<Image>("", Lerp(top, bottom, static_cast<float>(i) / (BANDS - 1)));
        image.raycastTarget = false;
    }
}

// Stacks the controls from top to bottom with a running y, each step adding the height of the last
// control and a gap. The last box starts at 750 and ends at 820, inside the panel's 920. A control
// put in between shifts everything below it, so check that sum again.
void ControlsPanel(GameObject& canvas, GalleryHandler& handler) {
    GameObject& panel = Panel(canvas, "Controls", {40, 120, 600, 920}, "Controls");
    float y = 100;

    Button& play = MakeButton(panel, "PlayButton", {50, y, 300, 92}, "button_blue", "Play sound");
    // The source sits on the button's own object, and the handler gets both: the button for the
    // click, the source for the sound and its volume.
    auto& source = play.gameObject().AddComponent<AudioSource>();
    source.clip = AudioClip::FromContent("sounds/button_click_1");
    handler.soundButton = &play;
    handler.clickSource = &source;
    handler.clickCountText = &Label(panel, "ClickCount", {370, y, 200, 92}, "", 30, INK);
    y += 120;

    Label(panel, "ToggleCaption", {50, y, 500, 40}, "Difficulty", 30, INK);
    y += 44;
    auto& group = panel.AddComponent<ToggleGroup>();
    const char* levels[] = {"Easy", "Medium", "Hard"};
    for (int i = 0; i < 3; ++i) {
        // Rows are 170 wide with a step of 178, so they start at 50, 228 and 406. The last ends at
        // 576 of the panel's 600, which leaves no room for a fourth level in this line.
        GameObject& row = Place(panel, std::string("Toggle") + levels[i], {50.0f + i * 178, y, 170, 56});
        GameObject& box = Place(row, "Box", {0, 4, 48, 48});
        box.AddComponent<Image>("", FIELD_DARK);
        GameObject& check = Place(box, "Check", {4, 4, 40, 40});
        Image& mark = check.AddComponent<Image>("icon_checkmark");
        // The mark lies on top of the box and the row, so it must not catch the pointer itself.
        mark.raycastTarget = false;
        Toggle& toggle = row.AddComponent<Toggle>();
        toggle.targetGraphic = box.GetComponent<Image>();
        toggle.graphic = &mark;
        // The toggle joins its group before it is switched on, so that the group is in place when
        // "Easy", the first level, becomes the chosen one.
        toggle.SetGroup(&group);
        toggle.SetIsOn(i == 0);
        Label(row, "Label", {56, 0, 114, 56}, levels[i], 26, INK);
        row.AddComponent<Image>("", Color::Clear());  // the whole row takes the click
    }
    y += 90;

    Label(panel, "SliderCaption", {50, y, 300, 40}, "Volume", 30, INK);
    // The text is written by hand to match the slider's first value of 80. Setting that value
    // sends no event, so the handler's listener does not write it; change both together.
    handler.volumeText = &Label(panel, "SliderValue", {400, y, 150, 40}, "80 %", 30, INK, Text::Alignment::RIGHT);
    y += 48;
    GameObject& sliderObject = Place(panel, "VolumeSlider", {50, y, 500, 36});
    sliderObject.AddComponent<Image>("", FIELD_DARK);
    // Fill and handle get no position here. The slider receives them as its fillRect and
    // handleRect below.
    GameObject& fill = Place(sliderObject, "Fill", {0, 0, 0, 0});
    fill.transform.SetSizeDelta({0, 0});
    fill.AddComponent<Image>("", ACCENT).raycastTarget = false;
    GameObject& handle = Place(sliderObject, "Handle", {0, 0, 0, 0});
    // With its pivot in the centre, the handle is placed by its middle and not by an edge.
    handle.transform.SetPivot({0.5f, 0.5f});
    handle.transform.SetSizeDelta({30, 52});
    handle.AddComponent<Image>("", LIGHT).raycastTarget = false;
    Slider& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect = &fill;
    slider.handleRect = &handle;
    slider.minValue = 0;
    slider.maxValue = 100;
    slider.wholeNumbers = true;
    // The range is set before the value, so 80 is measured against 0 to 100.
    slider.SetValueWithoutNotify(80);
    handler.volumeSlider = &slider;
    y += 80;

    Label(panel, "DropdownCaption", {50, y, 500, 40}, "Language", 30, INK);
    y += 44;
    GameObject& dropObject = Place(panel, "LanguageDropdown", {50, y, 500, 64});
    dropObject.AddComponent<Image>("", FIELD_DARK);
    Dropdown& dropdown = dropObject.AddComponent<Dropdown>();
    // The handler's Greeting tests for index 1 to choose German. A new language goes at the end,
    // or that test has to change with it.
    dropdown.options = {"English", "Deutsch"};
    Text& caption = Label(dropObject, "Caption", {20, 0, 440, 64}, "", 30, LIGHT);
    Label(dropObject, "Arrow", {440, 0, 50, 64}, "v", 30, ACCENT, Text::Alignment::CENTER);
    dropdown.captionText = &caption;
    handler.languageDropdown = &dropdown;
    y += 96;

    Label(panel, "FieldCaption", {50, y, 500, 40}, "Your name", 30, INK);
    y += 44;
    GameObject& fieldObject = Place(panel, "NameField", {50, y, 500, 64});
    fieldObject.AddComponent<Image>("", FIELD_DARK);
    Text& typed = Label(fieldObject, "Text", {20, 0, 460, 64}, "", 30, LIGHT);
    // Typed text and placeholder share the same rectangle, so the hint stands exactly where the
    // typing begins.
    Text& hint = Label(fieldObject, "Placeholder", {20, 0, 460, 64}, "Type here...", 30, Color{1, 1, 1, 0.35f});
    InputField& field = fieldObject.AddComponent<InputField>();
    field.textComponent = &typed;
    field.placeholder = &hint;
    field.characterLimit = 20;
    field.caretColor = ACCENT;
    field.SetTextWithoutNotify("");
    handler.nameField = &field;
    y += 84;

    GameObject& greetingBox = Place(panel, "GreetingBox", {50, y, 500, 70});
    greetingBox.AddComponent<Image>("", Color::FromRgb(0x1E2230, 0.85f));
    // Left empty, like the click count: the handler's Start fills both.
    handler.greetingText = &Label(greetingBox, "Greeting", {20, 0, 460, 70}, "", 32, LIGHT);
}

// Shows seven easings as dots running over tracks, all with the same distance and duration so that
// only the curve differs. Below them are a punch, a rotation and a colour tween. A new easing
// needs just one more entry in rows, but each entry pushes the three samples down by 46 units.
void TweenPanel(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "Tweens", {670, 120, 580, 500}, "Tweens");
    struct Row {
        const char* name;
        Ease::Type ease;
        Color color;
    };
    const Row rows[] = {
        {"Linear", Ease::Type::LINEAR, Color::FromRgb(0x5AA9FF)},
        {"OutQuint", Ease::Type::OUT_QUINT, Color::FromRgb(0x64D98B)},
        {"InExpo", Ease::Type::IN_EXPO, Color::FromRgb(0xFFB454)},
        {"InOutExpo", Ease::Type::IN_OUT_EXPO, Color::FromRgb(0xFF7A6B)},
        {"InCirc", Ease::Type::IN_CIRC, Color::FromRgb(0xC58CFF)},
        {"OutBack", Ease::Type::OUT_BACK, Color::FromRgb(0x4FD6D6)},
        {"InOutSine", Ease::Type::IN_OUT_SINE, Color::FromRgb(0xF2E36B)},
    };
    float y = 90;
    for (const Row& row : rows) {
        Label(panel, std::string("Ease ") + row.name, {30, y, 150, 44}, row.name, 24, INK);
        GameObject& track = Place(panel, std::string("Track ") + row.name, {180, y + 18, 360, 8});
        track.AddComponent<Image>("", Color{0, 0, 0, 0.2f}).raycastTarget = false;
        // The dot is 36 high on a track of 8, so a top of -14 puts its centre at 4, the middle of
        // the line.
        GameObject& dot = Place(track, "Dot", {0, -14, 36, 36});
        dot.AddComponent<Image>("", row.color).raycastTarget = false;
        dot.AddComponent<LayoutOptOut>("the dot rides on its track, taller than the line");
        // 324 is the track's 360 less the dot's 36, so the dot's right edge stops at the end of
        // the track. OutBack overshoots its target by nature and runs a little past it. YOYO
        // brings the dot back along the track instead of jumping to the start.
        Tween::MoveX(dot, 324, 1.6f).SetEase(row.ease).SetLoops(-1, Tween::LoopType::YOYO);
        y += 46;
    }
    // Punch, rotation and colour, side by side below the rows.
    GameObject& punch = Place(panel, "Punch", {70, y + 20, 64, 64});
    // Scaling and turning work around the pivot, so both samples need it in the centre to stay in
    // place.
    punch.transform.SetPivot({0.5f, 0.5f});
    punch.AddComponent<Image>("star");
    Tween::PunchScale(punch, {0.6f, 0.6f}, 1.2f).SetLoops(-1);
    GameObject& spin = Place(panel, "Spin", {240, y + 20, 44, 44});
    spin.transform.SetPivot({0.5f, 0.5f});
    spin.AddComponent<Image>("", Color::FromRgb(0x5AA9FF));
    // A full turn ends at the angle it began with, and the linear ease keeps the speed even, so
    // the restart of the loop can't be seen.
    Tween::Rotate(spin, 360, 3).SetEase(Ease::Type::LINEAR).SetLoops(-1);
    // This one keeps the pivot it was placed with, so it starts 22 units higher than the other
    // two, half of its own height.
    GameObject& tint = Place(panel, "Tint", {380, y - 2, 44, 44});
    Image& tintImage = tint.AddComponent<Image>("", Color::FromRgb(0xFF5A5A));
    Tween::Color(tintImage, Color::FromRgb(0x5AFFA0), 1.5f).SetLoops(-1, Tween::LoopType::YOYO);
}

// Puts 30 rows into a content object taller than its viewport. The content is 30 * 56 = 1680 high
// and the viewport 270, so 1410 units are left to scroll. The height is not worked out from the
// rows: the row count and the step of 56 stand both here and in the loop, and must stay equal.
void ScrollPanel(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "ScrollPanel", {670, 640, 580, 400}, "Scroll view");
    GameObject& view = Place(panel, "Viewport", {40, 90, 500, 270});
    view.AddComponent<Image>("", Color{0, 0, 0, 0.25f});
    GameObject& content = Place(view, "Content", {0, 0, 500, 30 * 56.0f});
    for (int i = 0; i < 30; ++i) {
        GameObject& row = Place(content, "Row " + std::to_string(i), {0, i * 56.0f, 500, 52});
        row.AddComponent<Image>("", i % 2 ? Color{1, 1, 1, 0.10f} : Color{1, 1, 1, 0.04f}).raycastTarget = false;
        // Object names count from 0 and the shown text from 1, so "Row 0" reads "Row 1". Every
        // third row from the first on, so 1, 4, 7 up to 28, gets the coloured addition.
        Label(row, "Label", {16, 0, 470, 52}, "Row " + std::to_string(i + 1) + (i % 3 == 0 ? " <color=#B5412C>★ special</color>" : ""),
              28, INK);
    }
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content;
}

// Sets up two drop targets on the right and the draggable card on the left. Card and targets don't
// know each other here: they meet only when a drop reaches GalleryDropTarget::OnDrop.
void DragPanel(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "DragPanel", {1280, 120, 600, 500}, "Drag and drop");
    const char* targets[] = {"TargetA", "TargetB"};
    for (int i = 0; i < 2; ++i) {
        GameObject& t = Place(panel, targets[i], {330.0f, 90.0f + i * 200, 180, 180});
        t.transform.SetPivot({0.5f, 0.5f});
        // With the pivot in the centre, the position names the centre as well: 330 + 90 = 420
        // across, and 90 + 90 = 180 down for the first target. The second lies 200 lower. The
        // punch on landing then grows evenly to all sides.
        t.transform.SetAnchoredPosition({420, 180.0f + i * 200});
        Image& field = t.AddComponent<Image>("", GalleryDropTarget::IDLE);
        auto& target = t.AddComponent<GalleryDropTarget>();
        target.field = &field;
        target.label = &Label(t, "Label", {0, 130, 180, 50}, "", 28, ACCENT, Text::Alignment::CENTER);
        target.label->bold = true;
    }
    // The glow sits behind the card's home and pulses.
    GameObject& glow = Place(panel, "Glow", {0, 0, 170, 170});
    glow.transform.SetPivot({0.5f, 0.5f});
    glow.transform.SetAnchoredPosition({150, 280});
    auto& glowGraphic = glow.AddComponent<SpriteGlow>(Color::White());
    glowGraphic.sprite = "fx_reveal_glow";
    glowGraphic.spread = 90;
    glowGraphic.minAlpha = 0.55f;

    // Glow and card share the same place in the same panel, so the glow has to be created first to
    // lie behind.
    GameObject& card = Place(panel, "Card", {0, 0, 170, 170});
    card.transform.SetPivot({0.5f, 0.5f});
    // GalleryCard's Start stores this position as the card's home, so it must be set before Start
    // runs. The glow uses the same numbers and has to move along with it.
    card.transform.SetAnchoredPosition({150, 280});
    card.AddComponent<Image>("card_back");
    // GalleryCard turns off raycasts through this group while dragging. It runs without one, but
    // then the card would cover the target below it and the drop could not get through.
    card.AddComponent<CanvasGroup>();
    card.AddComponent<GalleryCard>();
    Label(panel, "Hint", {40, 410, 520, 60}, "Drag the card onto a field", 26, INK, Text::Alignment::CENTER);
}

void TextPanel(GameObject& canvas) {
    GameObject& panel = Panel(canvas, "TextPanel", {1280, 640, 600, 400}, "Text");
    // The sample covers what text drawing has to handle: a dash, umlauts and ß, colour and bold
    // tags, forced line breaks and a line too long for the 520 units.
    Text& sample = Label(panel, "TextSample", {40, 90, 520, 200},
                         "Over the bridge – size, fun\n"
                         "<color=#B5412C>Über die Brücke – Größe, Spaß</color>\n"
                         "<b>Bold</b>, <color=#2C6BB5>blue</color> and a long line that wraps onto the next one.",
                         28, INK, Text::Alignment::TOP_LEFT);
    sample.lineSpacing = 1.1f;
    GameObject& lineObject = Place(panel, "Line", {40, 300, 520, 70});
    auto& line = lineObject.AddComponent<LineRenderer>();
    line.color = Color::FromRgb(0x2C6BB5);
    line.width = 5;
    // Thirteen points make a zigzag: even ones lie at 60, odd ones at 10, and the last is at 12 *
    // 43 = 516, just inside the object's width of 520.
    for (int i = 0; i <= 12; ++i) line.points.push_back({i * 43.0f, i % 2 ? 10.0f : 60.0f});
}

}  // namespace

// Ties Build to the scene's name, so that the scene can be loaded by that name alone.
void GalleryScene::Register(SceneManager& scenes) { scenes.Register(NAME, &GalleryScene::Build); }

void GalleryScene::Build(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.transform.Stretch();
    Backdrop(canvas);
    Label(canvas, "Heading", {0, 24, CANVAS_WIDTH, 80}, "Arvolt – engine gallery", 56, LIGHT,
          Text::Alignment::CENTER)
        .bold = true;
    // Must come before ControlsPanel, which fills in its pointers. All of them have to be set
    // before the handler's Start runs, because Start adds no listener to a control that is still
    // null.
    auto& handler = canvas.AddComponent<GalleryHandler>();
    MakeButton(canvas, "CardArtButton", {1620, 24, 260, 80}, "button_green", "Card art").onClick.AddListener([] {
        // The engine is looked up at the click and not captured; without a current engine the
        // click does nothing. The target scene must be registered under this name.
        if (Engine* engine = Engine::Current()) engine->scenes.LoadScene(CardGalleryScene::NAME);
    });
    ControlsPanel(canvas, handler);
    TweenPanel(canvas);
    ScrollPanel(canvas);
    DragPanel(canvas);
    TextPanel(canvas);
}

}  // namespace arvolt
