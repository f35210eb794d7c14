#pragma once
// PopUps: the scene's overlays — the message pop-up ("PopUp": a card with the message and the
// submit and cancel buttons over a dim), the incentive pop-up ("IncentivePopUp": the reward box
// and the coin box), each on its own canvas above the pages, and the two loading curtains.
// Each overlay's behaviour sits on an always-active root, since its routines must outlive the
// canvas it hides.

#include "platform/scene/Scene.h"

class IncentivePopUp;
class Navigation;
class PopUp;
class UI;

class PopUps {
public:
    PopUps() = delete;

    /// Canvas orders: pages 0, the page curtain, the incentive pop-up, the message pop-up, then the reload curtain.
    static constexpr int kPageCurtainOrder = 30;
    static constexpr int kIncentiveOrder = 40;
    static constexpr int kPopUpOrder = 50;
    static constexpr int kCurtainOrder = 100;

    /// The message pop-up, built as a root of `scene`.
    static PopUp& BuildPopUp(engine::Scene& scene);
    /// The incentive pop-up, built as a root of `scene`.
    static IncentivePopUp& BuildIncentivePopUp(engine::Scene& scene);
    /// The reload curtain ("LoadingCurtain" on its own canvas), down when the scene starts, given
    /// to `navigation`.
    static void BuildReloadCurtain(engine::Scene& scene, Navigation& navigation);
    /// The page manager's curtain ("PageCurtain") on its own canvas under `ui`'s object, hidden.
    static void BuildPageCurtain(engine::Scene& scene, UI& ui);
};
