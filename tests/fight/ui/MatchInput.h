#pragma once
// Mouse input and frame stepping for match scene tests: the player's drags and taps as the event system sees them,
// and which of the player's hand slots a drag may start from.
#include <vector>

#include "engine/app/Engine.h"
#include "engine/input/InputEvent.h"
#include "fight/ui/CardClickHandler.h"
#include "fight/ui/DeckInitManager.h"
#include "fight/ui/FightManager.h"

namespace arvolt::test {

inline constexpr float MATCH_STEP = 1.0f / 60;

inline void StepFrames(Engine& engine, int frames, bool render) {
    for (int i = 0; i < frames; ++i) engine.Step(MATCH_STEP, render);
}

// Runs frames until the condition holds; false if it still fails after maxFrames.
template <class Condition>
bool StepUntil(Engine& engine, Condition condition, int maxFrames, bool render) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine.Step(MATCH_STEP, render);
    }
    return condition();
}

// A mouse drag from one canvas point to another in six moves, one frame each.
inline void DragWithMouse(Engine& engine, Vec2 from, Vec2 to, bool render) {
    engine.QueueInput(InputEvent::PointerMove(from));
    engine.QueueInput(InputEvent::PointerDown(from));
    StepFrames(engine, 1, render);
    for (int i = 1; i <= 6; ++i) {
        engine.QueueInput(InputEvent::PointerMove(from + (to - from) * (i / 6.0f)));
        StepFrames(engine, 1, render);
    }
    engine.QueueInput(InputEvent::PointerUp(to));
    StepFrames(engine, 1, render);
}

inline void TapWithMouse(Engine& engine, Vec2 at, bool render) {
    engine.QueueInput(InputEvent::PointerMove(at));
    engine.QueueInput(InputEvent::PointerDown(at));
    StepFrames(engine, 1, render);
    engine.QueueInput(InputEvent::PointerUp(at));
    StepFrames(engine, 1, render);
}

inline std::vector<int> DragableSlots(const FightManager& fight) {
    std::vector<int> slots;
    for (int slot = 0; slot < DeckInitManager::SLOT_COUNT; ++slot)
        if (fight.playerDeckManager->deckCardClickHandlers[static_cast<size_t>(slot)]->dragable) slots.push_back(slot);
    return slots;
}

}  // namespace arvolt::test
