// The wallet: grants, purchases, ownership and the coin displays, all through the settings store.

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "economy/StoreManager.h"
#include "economy/UIGamePlayCurrency.h"
#include "economy/UIPurchasePageCurrency.h"
#include "platform/ui/Text.h"
#include "tests/economy/EconomyFixture.h"

using economytest::EconomyFixture;

namespace {

// Purchases and grants go through StoreManager's static calls, and the results are read back from
// the settings store, where balances and owned counts are integers kept under string ids. The
// constructor subscribes to the purchase event before the test body runs, so `seen` collects the
// reports in order until the destructor unsubscribes. A test that buys from a price list first
// calls Wallet(), which starts a StoreManager and then empties `seen`; grants, ownership checks
// and balance reads work without that step. The display test feeds values straight to the display
// classes and reads the text of a label.
class WalletTest : public EconomyFixture {
protected:
    WalletTest() {
        outcomes = StoreManager::OnPurchaseComplete.Add([this](std::string id, bool ok) { seen.emplace_back(id, ok); });
    }
    // The event is static and outlives the fixture while the handler captures `this`, so a handler
    // left behind would write into a destroyed `seen` during a later test.
    ~WalletTest() override { StoreManager::OnPurchaseComplete.Remove(outcomes); }

    // The list goes in before the first frame because the start pass fills in empty currency ids.
    // `seen` is emptied last, so a test counts only reports caused by its own calls.
    StoreManager& Wallet(std::vector<PricedItem> catalogue) {
        auto& wallet = scene().CreateObject("Wallet").AddComponent<StoreManager>();
        wallet.catalogue = std::move(catalogue);
        Frames(1);   // started
        seen.clear();
        return wallet;
    }

    std::vector<std::pair<std::string, bool>> seen;
    engine::Event<std::string, bool>::Id outcomes = 0;
};

TEST_F(WalletTest, BuyingChargesExactlyThePriceOrNothing) {
    Wallet({{"char3", 100, ""}});
    struct Case {
        int balance;
        bool bought;
        int left;
    };
    // The price is 100: a balance of exactly 100 buys and leaves 0, while 99 is one short and
    // stays 99.
    for (const Case c : {Case{100, true, 0}, Case{99, false, 99}, Case{250, true, 150}, Case{0, false, 0}}) {
        SCOPED_TRACE(c.balance);
        // An earlier case may have bought the item; without this reset the case with 99 coins
        // would still read it as owned.
        engine::Settings::DeleteKey("char3");
        SetCoins(c.balance);
        seen.clear();
        StoreManager::Buy("char3");
        EXPECT_EQ(Coins(), c.left);
        EXPECT_EQ(StoreManager::IsPurchased("char3"), c.bought);
        // A refused purchase of a listed item is reported too, once and with false. The size is
        // asserted first because the next line indexes the vector.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], std::make_pair(std::string("char3"), c.bought));
    }
}

TEST_F(WalletTest, BuyingSomethingOffTheCatalogueDoesNothingAtAll) {
    Wallet({{"char3", 100, ""}});
    SetCoins(500);
    StoreManager::Buy("Char3");   // ids compare exactly
    StoreManager::Buy("");
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(engine::Settings::HasKey("Char3"));
    // An id that is not listed gives no report at all, unlike an item that costs too much.
    EXPECT_TRUE(seen.empty());
}

TEST_F(WalletTest, OnlyTheFirstOfTwoEntriesWithOneIdIsSold) {
    // The two prices tell the outcomes apart: 100 - 30 leaves 70, the second entry would leave 30,
    // and charging both would leave 0.
    Wallet({{"char5", 30, ""}, {"char5", 70, ""}});
    SetCoins(100);
    StoreManager::Buy("char5");
    EXPECT_EQ(Coins(), 70);
}

TEST_F(WalletTest, APriceIsPaidFromTheItemsOwnBalance) {
    Wallet({{"hat", 5, "GEMS"}});
    engine::Settings::SetInt("GEMS", 5);
    // Plenty of coins are at hand, so a charge to the wrong balance would show as 995 instead of
    // 1000.
    SetCoins(1000);
    StoreManager::Buy("hat");
    EXPECT_EQ(engine::Settings::GetInt("GEMS"), 0);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_TRUE(StoreManager::IsPurchased("hat"));
}

TEST_F(WalletTest, StartingFillsTheDefaultCurrencyAndAnnouncesTheStoreOncePerRun) {
    int announced = 0;
    // Subscribed before the wallet is built, since the announcement comes with its start inside
    // Wallet().
    const auto id = StoreManager::OnStoreInitialized.Add([&] { ++announced; });
    StoreManager& first = Wallet({{"char1", 100, ""}});
    EXPECT_EQ(first.catalogue[0].virtualCurrencyID, "VIRTUAL_CURRENCY");
    // A wallet built again later in the run (a scene without kept services) stays quiet.
    scene().CreateObject("Again").AddComponent<StoreManager>();
    Frames(1);
    // The handler holds a reference to a local, so it has to go before the test returns.
    StoreManager::OnStoreInitialized.Remove(id);
    EXPECT_EQ(announced, 1);
    // The later wallet does not take over the instance.
    EXPECT_EQ(StoreManager::instance.Get(), &first);
}

TEST_F(WalletTest, OwnedMeansACountOfExactlyOne) {
    // Ownership is an equality with 1, not "more than zero": a stored count of 2 reads as not
    // owned.
    for (const auto& [count, owned] : std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {2, false}, {-1, false}}) {
        engine::Settings::SetInt("char9", count);
        EXPECT_EQ(StoreManager::IsPurchased("char9"), owned) << count;
    }
    EXPECT_FALSE(StoreManager::IsPurchased("never-stored"));
}

TEST_F(WalletTest, GrantsAddUpSaturateAndAnnounceAfterTheWrite) {
    // No balance reads as -1, so this value would show that the handler was not called.
    int balanceInHandler = -1;
    const auto id = StoreManager::OnPurchaseComplete.Add([&](std::string, bool) { balanceInHandler = Coins(); });
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(balanceInHandler, 50);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(std::string("VIRTUAL_CURRENCY"), true));

    // Only 10 more fit below INT_MAX; a grant of 50 stops at the limit instead of wrapping to a
    // negative balance.
    SetCoins(INT_MAX - 10);
    StoreManager::GiveProduct("VIRTUAL_CURRENCY", 50);
    EXPECT_EQ(Coins(), INT_MAX);

    seen.clear();
    StoreManager::GiveProduct("", 50);   // no key to count under: refused, and not reported as done
    EXPECT_TRUE(seen.empty());
    StoreManager::OnPurchaseComplete.Remove(id);
}

TEST_F(WalletTest, TheDisplaysShowPlainDigitsOnlyWhileTheyExist) {
    UIGamePlayCurrency::UpdateCurrency(7);      // no display yet: ignored
    UIPurchasePageCurrency::UpdateCurrency(7);
    engine::GameObject& play = scene().CreateObject("Play");
    auto& label = play.AddComponent<engine::ui::Text>();
    play.AddComponent<UIGamePlayCurrency>().currencyText = &label;
    // Digits come without grouping, so 12345 has no separator, and a negative value keeps its
    // sign.
    for (const auto& [value, shown] : std::vector<std::pair<int, std::string>>{{0, "0"}, {12345, "12345"}, {-5, "-5"}}) {
        UIGamePlayCurrency::UpdateCurrency(value);
        EXPECT_EQ(label.text, shown);
    }
    // No frame runs between the destruction and the next update, so the display must count as gone
    // at once. `label` belonged to this object and must not be read from here on.
    scene().Destroy(play);
    UIGamePlayCurrency::UpdateCurrency(9);   // gone again: ignored
    EXPECT_FALSE(UIGamePlayCurrency::Instance);
}

}  // namespace

// A balance written by something else reads clamped to 0...INT_MAX, as a number wherever it is
// one, and a grant adds to what is shown (-50 coins shows 0, and 20 more make 20).
TEST_F(WalletTest, AStoredBalanceOutsideTheRangeOrAsTextIsClampedAndGrantedOn) {
    struct Case {
        const char* stored;
        int shown, afterGrant;
    };
    // Text that is a number is clamped, even beyond 64 bits or in exponent form: "1e30" reads
    // INT_MAX. Text that is no number reads 0. The grant then adds 20 to that reading and
    // saturates: 120 becomes 140, INT_MAX stays.
    for (const Case c : {Case{"-50", 0, 20}, Case{"120", 120, 140}, Case{"9223372036854775807", INT_MAX, INT_MAX},
                         Case{"-9223372036854775808", 0, 20}, Case{"1e30", INT_MAX, INT_MAX},
                         Case{"99999999999999999999", INT_MAX, INT_MAX}, Case{"-1e30", 0, 20}, Case{"lots", 0, 20}}) {
        SCOPED_TRACE(c.stored);
        engine::Settings::SetString("VIRTUAL_CURRENCY", c.stored);
        EXPECT_EQ(Coins(), c.shown);
        StoreManager::GiveProduct("VIRTUAL_CURRENCY", 20);
        EXPECT_EQ(Coins(), c.afterGrant);
        // After the grant the stored value itself is the clamped integer, so the odd text is gone
        // from the store.
        EXPECT_EQ(engine::Settings::GetInt("VIRTUAL_CURRENCY"), c.afterGrant);
    }
    Wallet({{"char3", 100, ""}});
    engine::Settings::SetString("VIRTUAL_CURRENCY", "-500");
    // A stored -500 counts as 0, which is below the price of 100, so the purchase is refused.
    StoreManager::Buy("char3");
    EXPECT_FALSE(StoreManager::IsPurchased("char3"));
    EXPECT_EQ(Coins(), 0);
}
