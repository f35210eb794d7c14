#pragma once
// PricedItem: one entry of the wallet's catalogue — an item sold for coins.

#include <string>

struct PricedItem {
    std::string id;                  ///< the item's settings key; for characters the character's name ("char3")
    int price = 0;                   ///< coins
    std::string virtualCurrencyID;   ///< the balance key the price is paid from; empty: "VIRTUAL_CURRENCY"
};
