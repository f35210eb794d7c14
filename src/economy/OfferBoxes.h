#pragma once
// OfferBoxes: the offer boxes of the game-over page — coins for a video, the free gift, a
// character to unlock — which offer timing shows, slides in and hides. The page lives in the
// interface above (interface/UIGameOver is one and registers when it wakes); offer timing asks
// for the current one.
//
//   if (OfferBoxes* page = OfferBoxes::Current()) page->watchAd->SetActive(true);

#include "common/util/Provided.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

class OfferBoxes : public Provided<OfferBoxes> {
public:
    engine::Ref<engine::GameObject> watchAd;          ///< coins for a rewarded video
    engine::Ref<engine::GameObject> freeGift;         ///< the daily coin gift
    engine::Ref<engine::GameObject> unlockItem;       ///< a character for coins or a video
    engine::Ref<engine::Behaviour> incentiveHorizontalGroup;   ///< the layout holding the boxes

protected:
    ~OfferBoxes() = default;
};
