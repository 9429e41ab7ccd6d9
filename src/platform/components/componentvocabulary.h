#pragma once

// What the program and the components agree on by number or name: each component's ProgID, the media
// player's play states and the request object's ready states.

namespace ProgId {
inline constexpr char httpRequest[] = "WinHttp.WinHttpRequest.5.1";
inline constexpr char mediaPlayer[] = "wmplayer.ocx";
inline constexpr char scriptControl[] = "ScriptControl";
inline constexpr char regExp[] = "VBScript.RegExp";
inline constexpr char dictionary[] = "Scripting.Dictionary";
} // namespace ProgId

// The media player's playState.
namespace PlayState {
enum Value : int {
    Undefined = 0,
    Stopped = 1,
    Paused = 2,
    Playing = 3,
    Buffering = 6,
    MediaEnded = 8,
    Transitioning = 9,
    Ready = 10,
};
} // namespace PlayState

// The request object's readyState.
namespace ReadyState {
enum Value : int {
    Uninitialized = 0,
    Opened = 1,
    Sending = 2,
    Received = 3,
    Completed = 4,
};
} // namespace ReadyState
