#pragma once
// UI: the page manager — exactly one full-screen page at a time on the interface canvas.
//
// Show swaps pages: (optionally) the curtain fades up over 0.2 s, the current page is asked to go
// (IUIPageHandler::OnUIDisabling — it may play an exit first), and once it calls back it is
// destroyed and the next page is built from its template under UICanvas, named exactly like the
// template; then the curtain fades down and is hidden (after every swap, shown or not).
//
// isLoading is the only lock: from Show until the new page exists every other Show is dropped, not
// queued. A page that never calls back therefore stops all later swaps until the scene reloads.
// The menu page is not built here: it is on the canvas when the scene starts (currentActivePage).
//
//   UI::Instance->Show(UI::Instance->purchaseTemplate, true, true);   // the shop, behind the curtain

#include <functional>
#include <vector>

#include "platform/core/PerRun.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

class UI : public engine::Behaviour {
public:
    /// The manager of this load of the scene; empty when there is none.
    static inline engine::PerRun<engine::Ref<UI>> Instance;

    engine::Ref<engine::ui::Canvas> UICanvas;     ///< where pages are built
    engine::Ref<engine::ui::Image> iLoadingPanel; ///< the curtain; its object is inactive while not in use
    engine::Template menuTemplate;                ///< the menu page
    engine::Template gamePlayTemplate;            ///< the play page
    engine::Template gameOverTemplate;            ///< the game-over page
    engine::Template purchaseTemplate;            ///< the shop page
    std::vector<engine::Template> pages;          ///< the four above, in that order, filled on wake
    engine::Template previousActivePage;          ///< the template of the page hidden last
    engine::Ref<engine::GameObject> currentActivePage;   ///< the page on screen (the menu at start)
    bool isLoading = false;                       ///< from Show until the new page exists

    /// Replaces the current page with one built from `pageTemplate`; dropped while a swap runs.
    /// isToDestroy: destroy the old page; isToShowLoadingPanel: cover the swap with the curtain.
    void Show(const engine::Template& pageTemplate, bool isToDestroy, bool isToShowLoadingPanel);
    /// Asks the current page to go; when it calls back, destroys it (isToDestroy) and calls
    /// isHidden(true). Nothing happens without a current page.
    void HideCurrentPage(bool isToDestroy, std::function<void(bool)> isHidden);
    /// Fades `image`'s alpha from what it is to `aValue` over `duration` seconds, linearly.
    engine::Routine FadeTo(engine::Ref<engine::ui::Image> image, float aValue, float duration);

    /// True when the page on screen was built from `pageTemplate` (compared by name).
    bool IsCurrentPage(const engine::Template& pageTemplate) const;

protected:
    void Awake() override;

private:
    engine::Routine ShowRoutine(engine::Template pageTemplate, bool isToDestroy, bool isToShowLoadingPanel);
    void BuildPage(const engine::Template& pageTemplate);
    engine::Routine HideCurtain();
};
