/*
 * Swaps full-screen pages through a chain of routines and callbacks: Show takes the isLoading
 * lock, ShowRoutine raises the curtain if asked, HideCurrentPage waits for the page's UIPage to
 * report it hidden, and BuildPage makes the next page, frees the lock and starts the curtain's
 * fall. GameManager's events also call Show, hooked up only for the instance in charge. Names tie
 * pages to templates, so a page object must keep the name BuildPage gives it.
 */
#include "interface/UI.h"

#include <memory>

#include "interface/UIPage.h"
#include "common/tween/Actions.h"
#include "match/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"

void UI::Awake() {
    if (!Instance) Instance = this;
    if (Instance.Get() == this) {
        GameManager::OnShowPlayPage.Add(this, [this] { Show(gamePlayTemplate, true, false); });
        GameManager::OnShowGameOverPage.Add(this, [this] { Show(gameOverTemplate, true, false); });
    }
    // The starting page does not come from BuildPage, so it gets its UIPage here; without one
    // HideCurrentPage returns before calling back, and the next page would not be built.
    if (currentActivePage && !currentActivePage->GetComponent<UIPage>()) currentActivePage->AddComponent<UIPage>();
    pages = {menuTemplate, gamePlayTemplate, gameOverTemplate, purchaseTemplate};
}

void UI::Show(const engine::Template& pageTemplate, bool isToDestroy, bool isToShowLoadingPanel) {
    if (isLoading) return;
    if (!pageTemplate) {
        engine::Log::Error("UI: a page without a template was asked for; the current page stays");
        return;
    }
    isLoading = true;   // at once: a second Show in the same frame is dropped before the routine runs
    StartRoutine(ShowRoutine(pageTemplate, isToDestroy, isToShowLoadingPanel));
}

engine::Routine UI::ShowRoutine(engine::Template pageTemplate, bool isToDestroy, bool isToShowLoadingPanel) {
    isLoading = true;
    if (isToShowLoadingPanel && iLoadingPanel) {
        iLoadingPanel->gameObject().SetActive(true);
        co_await FadeTo(iLoadingPanel, 1, 0.2f);
    }
    // The callback may run long after this routine has moved on, once the page's exit is over, so
    // it holds a checked reference to the manager and its own copy of the template.
    HideCurrentPage(isToDestroy, [self = engine::Ref<UI>(this), pageTemplate](bool) {
        if (UI* ui = self.Get()) ui->BuildPage(pageTemplate);
    });
    co_await engine::NextFrame();
}

void UI::HideCurrentPage(bool isToDestroy, std::function<void(bool)> isHidden) {
    engine::GameObject* page = currentActivePage.Get();
    if (!page) return;
    for (const engine::Template& t : pages) {
        if (t.name() == page->name) {
            previousActivePage = t;
            break;
        }
    }
    UIPage* messenger = page->GetComponent<UIPage>();
    if (!messenger) return;
    // A page may have several handlers and each may call back; the swap goes on only once.
    auto done = std::make_shared<bool>(false);
    // The old page is held by reference because it may be gone by the time the callback comes; it
    // is destroyed before isHidden builds its successor.
    messenger->Hide([done, pageRef = engine::Ref<engine::GameObject>(page), isToDestroy, isHidden](bool) {
        if (*done) return;
        *done = true;
        if (engine::GameObject* old = pageRef.Get(); old && isToDestroy) old->scene().Destroy(*old);
        if (isHidden) isHidden(true);
    });
}

void UI::BuildPage(const engine::Template& pageTemplate) {
    engine::Transform* parent = UICanvas ? &UICanvas->transform() : nullptr;
    engine::GameObject& page = pageTemplate.Instantiate(parent);
    page.transform().SetLocalPosition({0, 0, 0});
    if (auto* rt = page.GetComponent<engine::ui::RectTransform>()) {
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
    }
    if (!page.GetComponent<UIPage>()) page.AddComponent<UIPage>();
    // IsCurrentPage and the search for previousActivePage compare names, so the instance takes its
    // template's exact name.
    page.name = pageTemplate.name();
    currentActivePage = &page;
    isLoading = false;
    StartRoutine(HideCurtain());
}

engine::Routine UI::HideCurtain() {
    if (!iLoadingPanel) co_return;
    co_await FadeTo(iLoadingPanel, 0, 0.2f);
    // Checked again because the image may have been destroyed during the fade.
    if (iLoadingPanel) iLoadingPanel->gameObject().SetActive(false);
}

engine::Routine UI::FadeTo(engine::Ref<engine::ui::Image> image, float aValue, float duration) {
    return Actions::FadeTo(std::move(image), aValue, duration);
}

bool UI::IsCurrentPage(const engine::Template& pageTemplate) const {
    const engine::GameObject* page = currentActivePage.Get();
    return page && pageTemplate && page->name == pageTemplate.name();
}
