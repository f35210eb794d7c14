#pragma once
// MessageReceiver: a behaviour that takes messages addressed by object name and method name — the
// way Java code on a phone answers the game (AndroidBridge::SendMessage). A behaviour derives from
// it beside Behaviour and dispatches on the method's name itself.
//
//   class Bridge : public engine::Behaviour, public engine::MessageReceiver {
//       void ReceiveMessage(const std::string& method, const std::string& argument) override {
//           if (method == "_OnDone") OnDone(argument);
//       }
//   };

#include <string>

namespace engine {

class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;
    /// One message for this behaviour's object; `method` is the name the sender used (unknown names
    /// are the receiver's to ignore). Called on the main loop, inside a frame.
    virtual void ReceiveMessage(const std::string& method, const std::string& argument) = 0;
};

}  // namespace engine
