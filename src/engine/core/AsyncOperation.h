#pragma once
// Progress of a background scene load. The scene is built at the end of the frame the load was asked for and then
// waits at progress 0.9 until allowSceneActivation is set; it becomes the active scene at the end of that frame.
#include "engine/core/CallbackList.h"

namespace arvolt {

class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress = 0;
    bool isDone = false;
    CallbackList<> completed;
};

}  // namespace arvolt
