// The running Vantari's names on the session bus, shared by the tray application that owns
// them and by vantari-probe, which asks it for its state.
#pragma once

namespace vantari {

inline constexpr char kInstanceService[] = "org.vantari.Vantari";
inline constexpr char kInstancePath[] = "/org/vantari/Vantari";
inline constexpr char kInstanceInterface[] = "org.vantari.Vantari";
// No arguments, no answer: the running instance says where its icon is.
inline constexpr char kPresentMethod[] = "Present";
// No arguments; answers an array of strings: the rows at the top of the menu (readers, typing
// route or why typing is blocked, the last card), in their order.
inline constexpr char kStatusMethod[] = "Status";

}  // namespace vantari
