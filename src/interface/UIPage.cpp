#include "interface/UIPage.h"

#include <vector>

#include "common/IUIPageHandler.h"
#include "platform/scene/GameObject.h"

namespace {

std::vector<IUIPageHandler*> Handlers(engine::GameObject& page) {
    std::vector<IUIPageHandler*> handlers;
    for (const auto& b : page.behaviours()) {
        if (auto* h = dynamic_cast<IUIPageHandler*>(b.get()); h && b->IsAlive()) handlers.push_back(h);
    }
    return handlers;
}

}  // namespace

void UIPage::Start() {
    for (IUIPageHandler* h : Handlers(gameObject())) h->OnUIEnable();
}

void UIPage::Hide(std::function<void(bool)> isFinished) {
    // Collected first: a handler that calls back at once lets the manager destroy the page, and
    // the rest of the handlers must still hear the message.
    for (IUIPageHandler* h : Handlers(gameObject())) h->OnUIDisabling(isFinished);
}
