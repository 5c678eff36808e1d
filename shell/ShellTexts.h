/*
 * Holds the program's user-visible wording as compile-time views of string literals, so the texts
 * need no set-up and last as long as the program.
 */
#pragma once
// The fixed texts of the Shopping Centre.
#include <string_view>

namespace shell::texts {

inline constexpr std::string_view kTitle = "Velmora Shopping Centre 1.0.0";
inline constexpr std::string_view kQuitQuestion = "Are you sure to Quit shopping now?";
inline constexpr std::string_view kThankYou = "Thank you for shopping...";
inline constexpr std::string_view kNotBuilt = "This Section `s not yet built";
// The literals join into one text; the space ending the first piece separates the sentences.
inline constexpr std::string_view kNoDisplay =
    "velmora-shopping: no display found (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset). "
    "Start it on a desktop, or without one: xvfb-run velmora-shopping";

}  // namespace shell::texts
