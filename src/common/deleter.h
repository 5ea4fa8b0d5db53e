// Ownership of a C library's handle: std::unique_ptr<T, Deleter<release>> calls `release` (e.g.
// xkb_keymap_unref, wl_display_disconnect, XFree) once when it goes. unique_ptr never passes it
// a null handle, and whatever `release` returns (XFree's int) is of no use by then.
#pragma once

#include <memory>

namespace vantari {

template <auto release>
struct Deleter {
    template <typename T>
    void operator()(T* handle) const noexcept {
        static_cast<void>(release(handle));
    }
};

// A handle of type T released by `release`.
template <typename T, auto release>
using CHandle = std::unique_ptr<T, Deleter<release>>;

}  // namespace vantari
