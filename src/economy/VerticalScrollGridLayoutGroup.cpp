/*
 * Builds a vertical scroll list around one content panel and repositions that panel on request.
 * SetUp looks up each component on its own object before adding it, so those already there are
 * kept and then configured. It has to run before MoveTo, which works on the panel reference SetUp
 * fills in.
 */
#include "economy/VerticalScrollGridLayoutGroup.h"

#include "platform/scene/Scene.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using engine::ui::RectTransform;

void VerticalScrollGridLayoutGroup::SetUp() {
    if (scrollPanel) return;
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) own = &gameObject().AddComponent<RectTransform>();
    own->Stretch();
    transform().SetLocalPosition(engine::Vec3(0));
    if (!putItemsUnderThisObject) {
        engine::GameObject& panel = gameObject().scene().CreateObject("PutItemsUnderThisObject", &transform());
        auto& rt = panel.AddComponent<RectTransform>();
        rt.Stretch();
        // With the pivot on the top edge, added height extends downwards: a panel growing from 300
        // to 500 units keeps its top and gains 200 below.
        rt.pivot = {0.5f, 1};
        panel.transform().SetLocalScale(engine::Vec3(1));
        panel.transform().SetLocalPosition(engine::Vec3(0));
        panel.AddComponent<engine::ui::ContentSizeFitter>().verticalFit = engine::ui::ContentSizeFitter::FitMode::MinSize;
        panel.AddComponent<engine::ui::GridLayoutGroup>().childAlignment = engine::ui::TextAlign::UpperCenter;
        putItemsUnderThisObject = &panel;
    }
    // A panel object assigned beforehand skips the block above, so it must bring its own
    // RectTransform, fitter and grid.
    scrollPanel = putItemsUnderThisObject->GetComponent<RectTransform>();
    engine::ui::ScrollRect* scroll = GetComponent<engine::ui::ScrollRect>();
    if (!scroll) scroll = &gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->content = scrollPanel;
    engine::ui::Image* image = GetComponent<engine::ui::Image>();
    if (!image) image = &gameObject().AddComponent<engine::ui::Image>();
    image->color = {0, 0, 0, 0.3f};
}

void VerticalScrollGridLayoutGroup::MoveTo(engine::GameObject& item) {
    RectTransform* panel = scrollPanel.Get();
    const RectTransform* cell = item.GetComponent<RectTransform>();
    // With no panel yet, or for an item without a RectTransform, nothing moves.
    if (!panel || !cell) return;
    panel->anchoredPosition = {panel->anchoredPosition.x, -cell->anchoredPosition.y};
    panel->transform().SetLocalPosition({panel->transform().localPosition().x, 0, 0});
}
