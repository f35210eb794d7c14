// The character shop: start-up grants and advert start, choosing cards, the unlock offer's test.

#include <string>
#include <utility>
#include <vector>

#include "content/EconomyRig.h"
#include "economy/AdService.h"
#include "economy/ItemInfo.h"
#include "economy/PurchaseManager.h"
#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchasePageCurrency.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "tests/economy/EconomyFixture.h"

using economytest::EconomyFixture;

namespace {

// Runs the shop's services on a test scene and checks what a choice of card leaves behind: the
// stored counts and skin, the coins, the lock overlay and the announcement. The fixture listens to
// OnSelectItem for its whole life and keeps each call in `seen`. Most tests start the services
// first, then set the wallet, build a card and choose it, either through the card itself or
// through PurchaseManager as the carousel does. Cards look up their ownership as they start, so
// the stored counts must be right before Card is called.
class CharacterShopTest : public EconomyFixture {
protected:
    CharacterShopTest() {
        // The handler captures this fixture, and the event belongs to the class rather than to a
        // test, so the id is kept for the destructor to remove it.
        selections = PurchaseManager::OnSelectItem.Add(
            [this](ItemInfo& info, bool notEnough) { seen.emplace_back(info.name(), notEnough); });
    }
    ~CharacterShopTest() override { PurchaseManager::OnSelectItem.Remove(selections); }

    /// The services, started: "char0" granted, the adverts asked to start.
    void StartServices() {
        EconomyRig::Build(scene());
        Frames(1);
    }
    /// A card named after its character, with a lock overlay shown until the card starts.
    ItemInfo& Card(const std::string& character) {
        engine::GameObject& card = scene().CreateObject(character);
        engine::GameObject& locker = scene().CreateObject("Locker", &card.transform());
        engine::GameObject& holder = scene().CreateObject("Holder", &card.transform());
        auto& info = card.AddComponent<ItemInfo>();
        // Both must be set before the frame below: in it the card starts, hides the locker if its
        // character is owned and puts the model under the holder.
        info.locker = &locker;
        info.holder = &holder;
        Frames(1);
        return info;
    }

    std::vector<std::pair<std::string, bool>> seen;
    engine::Event<ItemInfo&, bool>::Id selections = 0;
};

TEST_F(CharacterShopTest, AFreshInstallOwnsTheFirstCharacterShowsZeroCoinsAndStartsTheAdverts) {
    engine::GameObject& play = scene().CreateObject("Play");
    auto& coins = play.AddComponent<engine::ui::Text>();
    // A text no wallet could produce, so the "0" checked later proves that the display was
    // written.
    coins.text = "?";
    play.AddComponent<UIGamePlayCurrency>().currencyText = &coins;
    StartServices();
    EXPECT_EQ(engine::Settings::GetInt("char0"), 1);
    EXPECT_EQ(coins.text, "0");
    EXPECT_EQ(ads->starts.size(), 1u);
    EXPECT_TRUE(engine::Log::Contains("OnStoreInitialized"));
}

TEST_F(CharacterShopTest, TheFirstCharacterIsLeftAloneWhenOwnedAndPutBackToOneWhenItsCountIsDamaged) {
    // Granting on top of a count of 2 would make 3, and the player would never own it again.
    for (const auto& [stored, after] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {-4, 1}}) {
        // Left true by the round before, this flag would keep the new services from repairing the
        // count.
        StoreManager::isStoreInitialized = false;   // the once-per-run start-up again, on the same engine
        engine::AdNetwork::Install(ads);
        engine::AppEvents::Install(events);
        engine::Settings::SetInt("char0", stored);
        engine::GameObject& services = EconomyRig::Build(scene());
        Frames(1);
        EXPECT_EQ(engine::Settings::GetInt("char0"), after) << stored;
        // The old services go, with a frame to finish their removal, before the next round builds
        // its own.
        scene().Destroy(services);
        Frames(1);
    }
}

TEST_F(CharacterShopTest, ChoosingALockedCardBuysItOnlyWithEnoughCoins) {
    StartServices();
    struct Case {
        int coins;
        bool bought;
    };
    // The two sides of the price: 99 coins buy nothing and stay 99, while 100 coins buy the card
    // and leave 0. Each round first clears the ownership and the chosen skin, or the second would
    // start from what the first left.
    for (const Case c : {Case{99, false}, Case{100, true}}) {
        SCOPED_TRACE(c.coins);
        engine::Settings::DeleteKey("char3");
        engine::Settings::DeleteKey("SKIN_PREFAB_KEY");
        SetCoins(c.coins);
        ItemInfo& card = Card("char3");
        ASSERT_TRUE(card.locker->activeSelf());
        seen.clear();
        card.Select();
        EXPECT_EQ(StoreManager::IsPurchased("char3"), c.bought);
        EXPECT_EQ(Coins(), c.bought ? 0 : 99);
        EXPECT_EQ(card.locker->activeSelf(), !c.bought);
        EXPECT_EQ(engine::Settings::GetString("SKIN_PREFAB_KEY"), c.bought ? "char3" : "");
        // A refusal is announced as well as a purchase, once either way; only the flag tells them
        // apart.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], std::make_pair(std::string("char3"), !c.bought));   // true: coins are missing
        scene().Destroy(card.gameObject());
    }
}

TEST_F(CharacterShopTest, ACharacterPricedAboveTheCoinsIsNotHandedOverForFree) {
    StartServices();
    // Taken by reference, so the new price lands in the store's own catalogue and not in a copy.
    for (PricedItem& item : StoreManager::instance->catalogue) {
        if (item.id == "char4") item.price = 150;
    }
    SetCoins(120);   // passes the 100-coin test, short of the price
    ItemInfo& card = Card("char4");
    card.Select();
    EXPECT_FALSE(StoreManager::IsPurchased("char4"));
    EXPECT_EQ(Coins(), 120);
    EXPECT_TRUE(card.locker->activeSelf());
    EXPECT_EQ(engine::Settings::GetString("SKIN_PREFAB_KEY"), "");
    // Being refused at the price is reported like being short of 100 coins: one call with the flag
    // true.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].second);
}

TEST_F(CharacterShopTest, OwnedCardsAreSelectedAndTheCarouselNeverBuys) {
    StartServices();
    // Far more than a character costs, so a card left locked below cannot be put down to a lack of
    // coins.
    SetCoins(500);
    ItemInfo& owned = Card("char0");
    EXPECT_FALSE(owned.locker->activeSelf());
    ItemInfo& locked = Card("char6");

    PurchaseManager::Instance->Select(locked, true);   // the carousel settling on a locked card
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(StoreManager::IsPurchased("char6"));

    // The same call on an owned card does select it: the skin is stored and announced with the
    // flag false, and the 500 coins stay.
    PurchaseManager::Instance->Select(owned, true);
    EXPECT_EQ(engine::Settings::GetString("SKIN_PREFAB_KEY"), "char0");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("char0"), false));
    EXPECT_EQ(Coins(), 500);
}

TEST_F(CharacterShopTest, ACardBuildsItsModelWithoutTheLightCone) {
    // The template's root is deliberately moved and scaled, so position 0 and scale 1 on the
    // card's copy show that the card resets them. It has to be registered before the card starts
    // and looks for it.
    engine::Resources::Register("Characters/testRider", engine::Template("testRider", [](engine::GameObject& root) {
        root.transform().SetLocalPosition({5, 5, 5});
        root.transform().SetLocalScale(engine::Vec3(3));
        root.scene().CreateObject("LightCone", &root.transform());
    }));
    ItemInfo& card = Card("testRider");
    ASSERT_EQ(card.holder->transform().childCount(), 1);
    engine::Transform& model = *card.holder->transform().GetChild(0);
    EXPECT_TRUE(model.gameObject().activeSelf());
    EXPECT_EQ(model.localPosition(), engine::Vec3(0));
    EXPECT_EQ(model.localScale(), engine::Vec3(1));
    // The cone is switched off, not removed: Find still returns it.
    EXPECT_FALSE(model.Find("LightCone")->gameObject().activeSelf());
    EXPECT_TRUE(card.locker->activeSelf());   // not owned

    ItemInfo& missing = Card("noSuchRider");   // no model: an empty card, not a stopped page
    EXPECT_EQ(missing.holder->transform().childCount(), 0);
}

TEST_F(CharacterShopTest, ACharacterIsAvailableWithAHundredCoinsAndSomethingLeftToBuy) {
    StartServices();
    struct Case {
        int coins;
        bool allOwned;
        bool available;
    };
    for (const Case c : {Case{99, false, false}, Case{100, false, true}, Case{100, true, false}}) {
        SetCoins(c.coins);
        for (const PricedItem& item : EconomyRig::Catalogue()) {
            // The condition groups as (allOwned or char0) ? 1 : 0, so char0 is owned in every case
            // and the others only when allOwned is set.
            engine::Settings::SetInt(item.id, c.allOwned || item.id == "char0" ? 1 : 0);
        }
        EXPECT_EQ(PurchaseManager::Instance->IsCharacterAvailable(), c.available) << c.coins << " " << c.allOwned;
    }
    // The wallet still holds 100 coins from the last case and char1 to char19 are now unowned, so
    // only the empty catalogue can make the answer false.
    StoreManager::instance->catalogue.clear();
    for (int i = 1; i < 20; ++i) engine::Settings::SetInt("char" + std::to_string(i), 0);
    EXPECT_FALSE(PurchaseManager::Instance->IsCharacterAvailable());
}

TEST_F(CharacterShopTest, EveryWalletChangeRefreshesBothDisplays) {
    StartServices();
    engine::GameObject& shop = scene().CreateObject("Shop");
    auto& shopCoins = shop.AddComponent<engine::ui::Text>();
    shop.AddComponent<UIPurchasePageCurrency>().currencyText = &shopCoins;
    engine::GameObject& play = scene().CreateObject("Play");
    auto& playCoins = play.AddComponent<engine::ui::Text>();
    play.AddComponent<UIGamePlayCurrency>().currencyText = &playCoins;
    // Lets both displays start before the wallet changes. No frame follows the 30 coins, so the
    // texts must be refreshed within GiveProduct itself.
    Frames(1);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 30);
    EXPECT_EQ(shopCoins.text, "30");
    EXPECT_EQ(playCoins.text, "30");
}

}  // namespace
