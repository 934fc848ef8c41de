// PlatformQueries: the fixed answers the shared view code asks of the platform (a desktop
// counts as a tablet without a high-density display), and a guard that turns an exception into
// an error value.
#pragma once

#include <functional>
#include <string>

struct DAvSystem {
    static bool isPad() { return true; }
    static bool isPhone() { return false; }
    static bool isTallPhone() { return false; }
    static bool isIPhoneVersionRunningOnIPadDevice() { return false; }
    static bool atLeastiOS6() { return true; }
    static bool atLeastiOS7() { return true; }
    static bool atLeastiOS8() { return true; }
    static bool atLeastiOS9() { return true; }
    static bool atLeastiOS10() { return true; }
    static bool atMostiOS6() { return !atLeastiOS7(); }
    static bool atMostiOS7() { return !atLeastiOS8(); }
    static bool atMostiOS8() { return !atLeastiOS9(); }
    static bool atMostiOS9() { return !atLeastiOS10(); }
    static bool isRetinaDisplay() { return false; }
    static bool masterViewIsShownAsSlidingView() { return false; }
};

// A tap on a book page's header shows or hides the status bars.
inline bool PlatformTogglesStatusBars() {
    return true;
}
// Whether pictures are drawn for a high-density display.
inline bool IsRetinaDisplay() {
    return false;
}

// An exception caught by catchException: its kind as the domain and its text.
struct CaughtError {
    std::string domain;   // the exception's type name, "unknown exception" for a non-standard one
    std::string message;  // what() of a standard exception
};

// Runs block; true when it returns. When it throws, false, and the exception is described in
// *error (when error is given). Nothing escapes.
bool catchException(const std::function<void()>& block, CaughtError* error);
