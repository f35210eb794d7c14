#pragma once
// UIGamePlayCurrency: the coin balance shown on the play screen (see CurrencyLabel).

#include "economy/CurrencyLabel.h"

class UIGamePlayCurrency : public CurrencyLabel<UIGamePlayCurrency> {};
