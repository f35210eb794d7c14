#pragma once
// AndroidBridge: the game's door to Java code on a phone — static methods of named classes called
// with text arguments (or the host activity), and messages back from Java to a scene object by its
// name. Messages are delivered on the main loop in the services phase of the frame, to every
// MessageReceiver behaviour of the first active object with that name; a message nobody takes is
// logged and dropped.
//
// The desktop build installs DesktopAndroidBridge, which stands in for the game's own plugins; an
// Android build installs a backend over JNI whose Java side calls SendMessage. Game code reads
// only this:
//
//   using engine::AndroidBridge;
//   bool held = AndroidBridge::Current().CallStaticBool("com.example.Plugin", "has", {"x"});
//   AndroidBridge::Current().CallStatic("com.example.Share", "Share", {AndroidBridge::Arg::Activity(), path});

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AndroidBridge {
public:
    /// One argument of a Java call: a text, or the host activity (the game's current activity).
    struct Arg {
        std::string text;
        bool isActivity = false;
        Arg(std::string t) : text(std::move(t)) {}
        Arg(const char* t) : text(t ? t : "") {}
        static Arg Activity() {
            Arg a("");
            a.isActivity = true;
            return a;
        }
    };

    /// A Java object a call handed back: a handle further calls can go to; empty is Java's null.
    struct JavaObject {
        int id = 0;
        explicit operator bool() const { return id != 0; }
    };
    /// The host activity, as the target of an object call.
    static JavaObject Activity() { return JavaObject{kActivityId}; }

    virtual ~AndroidBridge() = default;

    /// Calls the static boolean method `method` of `className`; false (and a log line) when the
    /// class or method is unknown or the arguments do not fit it.
    virtual bool CallStaticBool(const std::string& className, const std::string& method, const std::vector<Arg>& args) = 0;
    /// Calls the static void method `method` of `className`; returns at once (answers, if any,
    /// come back as messages). Unknown classes or methods are logged and ignored.
    virtual void CallStatic(const std::string& className, const std::string& method, const std::vector<Arg>& args) = 0;
    /// Calls the instance method `method` of `target` (the activity, or an object an earlier call
    /// returned) and answers the object it returns (empty: null). When the call throws, the answer
    /// is empty and `exception` holds the exception's message; otherwise `exception` is left as is.
    virtual JavaObject CallObject(JavaObject target, const std::string& method, const std::vector<Arg>& args,
                                  std::string& exception) = 0;

    /// Queues `method`(`argument`) for the object named `objectName`, delivered in the next
    /// services phase of the frame. Safe to call from anywhere on the main loop, including from a
    /// receiver.
    static void SendMessage(const std::string& objectName, const std::string& method, const std::string& argument);
    /// Delivers every message queued so far (the Engine's services phase, after the service ticks,
    /// so a stand-in's answer sent from its tick arrives in the same frame).
    static void DeliverMessages();

    /// The installed bridge; before any Install, a DesktopAndroidBridge that grants permissions.
    static AndroidBridge& Current();
    /// Makes `bridge` the one Current() answers with (nullptr: back to a fresh default).
    static void Install(std::shared_ptr<AndroidBridge> bridge);

protected:
    static constexpr int kActivityId = 1;
};

}  // namespace engine
