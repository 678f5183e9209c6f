#pragma once
// Every scene of the game by name, registered with the scene manager; the app and the scene tests call this
// one function so both know the same scenes.
namespace arvolt {

class SceneManager;

void RegisterGameScenes(SceneManager& scenes);

}  // namespace arvolt
