/*
 * Builds the virtual keyboard used for uinput typing. It opens the uinput path write-only and
 * describes a virtual-bus device that declares only EV_KEY and the given key codes. It then has
 * libevdev create the device on that descriptor and wraps both in UinputKeyboard, which forwards
 * each event. uinputWritable runs the same open as a probe and creates nothing.
 */
#include "output/uinput_device.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantari {
namespace {

struct EvdevFree {
    void operator()(libevdev* device) const { libevdev_free(device); }
};
struct UinputDestroy {
    void operator()(libevdev_uinput* device) const { libevdev_uinput_destroy(device); }
};

// Owns the /dev/uinput descriptor and the device made through it; the device goes first.
class UinputKeyboard final : public KeyEventWriter {
  public:
    UinputKeyboard(int fd, libevdev_uinput* device) : fd_(fd), device_(device) {}
    ~UinputKeyboard() override {
        // The device was created on fd_, so it is destroyed while the descriptor is still open.
        // The descriptor is closed only after that.
        device_.reset();
        close(fd_);
    }
    UinputKeyboard(const UinputKeyboard&) = delete;
    UinputKeyboard& operator=(const UinputKeyboard&) = delete;

    bool write(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
        // libevdev reports failure as a negative errno, so any result other than 0 becomes false.
        return libevdev_uinput_write_event(device_.get(), type, code, value) == 0;
    }

  private:
    int fd_;
    std::unique_ptr<libevdev_uinput, UinputDestroy> device_;
};

}  // namespace

std::unique_ptr<KeyEventWriter> createUinputKeyboard(const std::string& uinputPath,
                                                     const std::vector<std::uint16_t>& keys,
                                                     std::string& whyNot) {
    const int fd = open(uinputPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        // For example "/dev/uinput: Permission denied" when the node exists but this user may not
        // write to it.
        whyNot = uinputPath + ": " + std::strerror(errno);
        return nullptr;
    }
    // The description is only a template for the new device and is freed when this function
    // returns, whether it succeeds or fails.
    std::unique_ptr<libevdev, EvdevFree> description(libevdev_new());
    libevdev_set_name(description.get(), kVirtualKeyboardName);
    libevdev_set_id_bustype(description.get(), BUS_VIRTUAL);
    libevdev_enable_event_type(description.get(), EV_KEY);
    for (const std::uint16_t key : keys) {
        libevdev_enable_event_code(description.get(), EV_KEY, key, nullptr);
    }
    libevdev_uinput* device = nullptr;
    // The error comes back as a negative errno, which is why it is negated for strerror below.
    const int error = libevdev_uinput_create_from_device(description.get(), fd, &device);
    if (error != 0) {
        // On failure nothing owns the descriptor yet, so it is closed here.
        close(fd);
        whyNot = "cannot create the virtual keyboard: " + std::string(std::strerror(-error));
        return nullptr;
    }
    return std::make_unique<UinputKeyboard>(fd, device);
}

// A probe: it succeeds only if the open would succeed now, and the descriptor is closed at once.
bool uinputWritable(const std::string& uinputPath) {
    const int fd = open(uinputPath.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
}

}  // namespace vantari
