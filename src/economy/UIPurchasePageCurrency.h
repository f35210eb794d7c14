#pragma once
// UIPurchasePageCurrency: the coin balance shown on the shop page (see CurrencyLabel).

#include "economy/CurrencyLabel.h"

class UIPurchasePageCurrency : public CurrencyLabel<UIPurchasePageCurrency> {};
