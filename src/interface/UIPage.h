#pragma once
// UIPage: carried by every page object; sends the page messages of IUIPageHandler to the
// behaviours of its object. The page manager adds it to each page it builds and to the page
// present when the scene starts.

#include <functional>

#include "platform/scene/Behaviour.h"

class UIPage : public engine::Behaviour {
public:
    /// Sends OnUIDisabling(isFinished) to every handler on this object; with none, nothing happens
    /// and isFinished is never called.
    void Hide(std::function<void(bool)> isFinished);

protected:
    /// The page's first frame: sends OnUIEnable.
    void Start() override;
};
