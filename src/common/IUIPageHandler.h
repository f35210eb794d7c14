#pragma once
// IUIPageHandler: what a behaviour on a page object answers when the page manager talks to the page.
//
//   OnUIEnable      the page's first frame has begun (no page needs it; it is sent all the same)
//   OnUIDisabling   the page is about to be replaced: play an exit if there is one, then call
//                   isFinished(true). A page none of whose behaviours calls back is never replaced.
//
// The messages go to every behaviour on the page object that implements this interface; a page
// with none is no error. A compile-time interface rather than messages by name: a misspelt handler
// is a build error instead of a page that silently never swaps.

#include <functional>

class IUIPageHandler {
public:
    virtual ~IUIPageHandler() = default;
    /// The page's first frame has begun.
    virtual void OnUIEnable() {}
    /// The page is about to go; call isFinished(true) once it may (at once, or after an exit).
    virtual void OnUIDisabling(std::function<void(bool)> isFinished) {}
};
