#pragma once
// UiFixture: a headless engine with scripted input, an event system and one canvas, plus helpers
// that lay out boxes by their centre on the reference canvas (x right, y down, as scripts aim) and
// press, move and release the pointer there, one frame each. The screen size is put back after
// each test (it is process-wide).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ReferenceSpace.h"

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        e.SetInputSource(&input);
        events = &e.scene().CreateObject("EventSystem").AddComponent<engine::ui::EventSystem>();
        canvas = &MakeCanvas("Canvas");
    }
    void TearDown() override { engine::Screen::SetSize(540, 960); }

    engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::GameObject& o = e.scene().CreateObject(name);
        o.AddComponent<engine::ui::Canvas>().sortingOrder = sortingOrder;
        o.AddComponent<engine::ui::GraphicRaycaster>();
        o.AddComponent<engine::ui::RectTransform>();
        return o;
    }

    /// A box with an Image whose centre sits at `center` on the reference canvas (y down), directly
    /// under `parent` (the canvas when null).
    engine::ui::RectTransform& Box(const std::string& name, engine::Vec2 center, engine::Vec2 size,
                                   engine::GameObject* parent = nullptr) {
        engine::GameObject& o = e.scene().CreateObject(name, &(parent ? *parent : *canvas).transform());
        auto& rt = o.AddComponent<engine::ui::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 1};   // the parent's top-left corner
        rt.anchoredPosition = {center.x, -center.y};
        rt.sizeDelta = size;
        o.AddComponent<engine::ui::Image>();
        return rt;
    }

    static engine::Vec2 At(engine::Vec2 reference) { return engine::ui::ReferenceSpace::ToScreen(reference); }
    void Press(engine::Vec2 reference) { input.Press(At(reference)); e.Frame(kDt); }
    void MoveTo(engine::Vec2 reference) { input.Move(At(reference)); e.Frame(kDt); }
    void Release() { input.Release(); e.Frame(kDt); }
    void Tap(engine::Vec2 reference) { Press(reference); Release(); }

    engine::Engine e;
    engine::ScriptedInput input;
    engine::ui::EventSystem* events = nullptr;
    engine::GameObject* canvas = nullptr;
};

/// Records every pointer event it gets as "<object>.<event>" into a shared log.
struct PointerRecorder : engine::Behaviour,
                         engine::ui::IPointerDownHandler,
                         engine::ui::IPointerUpHandler,
                         engine::ui::IPointerClickHandler,
                         engine::ui::IBeginDragHandler,
                         engine::ui::IDragHandler,
                         engine::ui::IEndDragHandler {
    explicit PointerRecorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    engine::Vec2 lastPosition{0, 0};
    void Rec(const char* what, const engine::ui::PointerEventData& d) {
        log->push_back(name() + "." + what);
        lastPosition = d.position;
    }
    void OnPointerDown(engine::ui::PointerEventData& d) override { Rec("down", d); }
    void OnPointerUp(engine::ui::PointerEventData& d) override { Rec("up", d); }
    void OnPointerClick(engine::ui::PointerEventData& d) override { Rec("click", d); }
    void OnBeginDrag(engine::ui::PointerEventData& d) override { Rec("begin", d); }
    void OnDrag(engine::ui::PointerEventData& d) override { Rec("drag", d); }
    void OnEndDrag(engine::ui::PointerEventData& d) override { Rec("end", d); }
};

/// Takes presses and clicks but no drags, as a button does.
struct ClickRecorder : engine::Behaviour,
                       engine::ui::IPointerDownHandler,
                       engine::ui::IPointerUpHandler,
                       engine::ui::IPointerClickHandler {
    explicit ClickRecorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void OnPointerDown(engine::ui::PointerEventData&) override { log->push_back(name() + ".down"); }
    void OnPointerUp(engine::ui::PointerEventData&) override { log->push_back(name() + ".up"); }
    void OnPointerClick(engine::ui::PointerEventData&) override { log->push_back(name() + ".click"); }
};

/// Takes drags only, as a scrolling list does.
struct DragRecorder : engine::Behaviour, engine::ui::IBeginDragHandler, engine::ui::IDragHandler, engine::ui::IEndDragHandler {
    explicit DragRecorder(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void OnBeginDrag(engine::ui::PointerEventData&) override { log->push_back(name() + ".begin"); }
    void OnDrag(engine::ui::PointerEventData&) override { log->push_back(name() + ".drag"); }
    void OnEndDrag(engine::ui::PointerEventData&) override { log->push_back(name() + ".end"); }
};
