#pragma once
// CoinBox: the box that offers coins for a rewarded video, for the economy's pages to open when
// coins are short. It lives in the interface above (interface/IncentivePopUp implements this and
// registers when it wakes).
//
//   if (CoinBox* box = CoinBox::Current()) box->OpenCoinPopUp();

#include "common/util/Provided.h"

class CoinBox : public Provided<CoinBox> {
public:
    /// Shows the coin box.
    virtual void OpenCoinPopUp() = 0;

protected:
    ~CoinBox() = default;
};
