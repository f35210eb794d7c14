#pragma once
// MessageBox: how a service asks the player something or tells them something — the rating
// question, the network notice, the permission question. The game's one message box lives in the
// interface above (interface/PopUp implements this and registers when it wakes); a service asks
// for the current one and says so in the log when there is none.
//
//   if (MessageBox* box = MessageBox::Current()) box->Open("", "Network problem", "", "OK", false, {}, {});

#include <functional>
#include <string>

#include "common/util/Provided.h"

class MessageBox : public Provided<MessageBox> {
public:
    using Callback = std::function<void(bool)>;

    /// Shows `details` with up to two buttons, each answering its callback once the box has gone
    /// (see PopUp::Open).
    virtual void Open(const std::string& title, const std::string& details, const std::string& submitTextValue,
                      const std::string& cancelTextValue, bool cancelAnimation, Callback isSubmitClicked,
                      Callback isCancelClicked) = 0;

protected:
    ~MessageBox() = default;
};
