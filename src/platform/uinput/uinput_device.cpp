/*
 * Opens the uinput node, then has libevdev describe a virtual keyboard with only the given EV_KEY
 * codes enabled and create it through that descriptor. createUinputKeyboard hands back the result
 * as a KeyEventWriter, or the reason it failed. The node is opened in the constructor, and create
 * reports on that open.
 */
#include "platform/uinput/uinput_device.h"

#include <fcntl.h>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input-event-codes.h>

#include <cerrno>
#include <cstring>

#include "common/deleter.h"
#include "common/file_descriptor.h"

namespace vantari {
namespace {

// Owns the /dev/uinput descriptor and the device made through it; the device goes first.
class UinputKeyboard final : public KeyEventWriter {
public:
    explicit UinputKeyboard(const std::string& uinputPath)
        : fd_(open(uinputPath.c_str(), O_WRONLY | O_CLOEXEC)), openError_(errno) {}

    Outcome create(const std::string& uinputPath, const std::vector<std::uint16_t>& keys) {
        if (!fd_.valid()) return Outcome::failure(uinputPath + ": " + std::strerror(openError_));
        CHandle<libevdev, libevdev_free> description(libevdev_new());
        if (!description) return Outcome::failure("cannot describe the virtual keyboard");
        libevdev_set_name(description.get(), kVirtualKeyboardName);
        libevdev_set_id_bustype(description.get(), BUS_VIRTUAL);
        libevdev_enable_event_type(description.get(), EV_KEY);
        for (const std::uint16_t key : keys)
            libevdev_enable_event_code(description.get(), EV_KEY, key, nullptr);
        libevdev_uinput* device = nullptr;
        // libevdev returns a negative errno on failure, hence strerror(-error) below.
        const int error = libevdev_uinput_create_from_device(description.get(), fd_.get(), &device);
        if (error != 0) {
            return Outcome::failure("cannot create the virtual keyboard: " +
                                    std::string(std::strerror(-error)));
        }
        device_.reset(device);
        return Outcome::success();
    }

    bool write(std::uint16_t type, std::uint16_t code, std::int32_t value) override {
        return libevdev_uinput_write_event(device_.get(), type, code, value) == 0;
    }

private:
    FileDescriptor fd_;
    int openError_;
    CHandle<libevdev_uinput, libevdev_uinput_destroy> device_;
};

}  // namespace

Expected<std::unique_ptr<KeyEventWriter>> createUinputKeyboard(
    const std::string& uinputPath, const std::vector<std::uint16_t>& keys) {
    auto keyboard = std::make_unique<UinputKeyboard>(uinputPath);
    // On failure the keyboard and its descriptor are released here, and only the reason is passed
    // on.
    if (Outcome created = keyboard->create(uinputPath, keys); !created)
        return Expected<std::unique_ptr<KeyEventWriter>>::failure(created);
    return std::unique_ptr<KeyEventWriter>(std::move(keyboard));
}

bool uinputWritable(const std::string& uinputPath) {
    // The temporary descriptor is closed again at once. This tells only whether the node can be
    // opened right now.
    return FileDescriptor(open(uinputPath.c_str(), O_WRONLY | O_CLOEXEC)).valid();
}

}  // namespace vantari
