// The window module's one entry point: the SDL2 device behind a port that
// lets no exception out.
#include "platform/window/WindowModule.h"

#include <exception>

#include "platform/window/SdlWindow.h"

namespace kelvoran {

namespace {

// What escaped the device, as the program ends on it.
ProgramEnd failure(const std::exception& error) {
  return ProgramEnd::internal(error.what());
}

// Makes a call of the device; false, with the end filled in, when the call
// ended the program or failed.
template <typename Call>
bool completes(ProgramEnd& end, Call call) noexcept {
  try {
    call();
    return true;
  } catch (const ProgramEnd& ended) {
    end = ended;
  } catch (const std::exception& error) {
    end = failure(error);
  }
  return false;
}

// The SDL window device behind the port: every end it throws is caught here.
class SdlPort : public WindowPort {
 public:
  explicit SdlPort(std::unique_ptr<Device> device) : device_(std::move(device)) {}

  bool waitKey(Key& key, ProgramEnd& end) noexcept override {
    return completes(end, [&] { key = device_->waitKey(); });
  }

  bool present(ProgramEnd& end) noexcept override {
    return completes(end, [&] { device_->present(); });
  }

  bool checkEnding(ProgramEnd& end) noexcept override {
    return completes(end, [&] { device_->checkEnding(); });
  }

  void beep() noexcept override {
    try {
      device_->beep();
    } catch (const std::exception&) {
      // A beep that cannot sound is silence.
    }
  }

  void finish(const ProgramEnd& end) noexcept override {
    try {
      device_->finish(end);
    } catch (const std::exception&) {
      // The window is gone either way.
    }
  }

 private:
  std::unique_ptr<Device> device_;
};

}  // namespace

}  // namespace kelvoran

extern "C" __attribute__((visibility("default"))) void kelvoran_open_window(
    const kelvoran::Screens& screens, kelvoran::OpenedWindow& opened) noexcept {
  try {
    kelvoran::OpenedDevice device = kelvoran::openSdlWindow(screens);
    opened.error = device.error;
    if (device.device) opened.port = std::make_unique<kelvoran::SdlPort>(std::move(device.device));
  } catch (const std::exception& error) {
    opened.error = error.what();
  }
}
