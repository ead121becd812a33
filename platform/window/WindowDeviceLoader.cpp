// The window module loaded beside the program, and its port seen as a
// device.
#include "platform/Module.h"
#include "platform/window/WindowDevice.h"
#include "platform/window/WindowModule.h"

namespace kelvoran {

namespace {

// The device the program sees: the module's port, with its ends thrown here.
class PortDevice : public Device {
 public:
  explicit PortDevice(std::unique_ptr<WindowPort> port) : port_(std::move(port)) {}

  Key waitKey() override {
    Key key{};
    ProgramEnd end;
    if (!port_->waitKey(key, end)) throw end;
    return key;
  }

  void beep() override { port_->beep(); }
  bool interactive() const override { return true; }

  void present() override {
    ProgramEnd end;
    if (!port_->present(end)) throw end;
  }

  void checkEnding() override {
    ProgramEnd end;
    if (!port_->checkEnding(end)) throw end;
  }

  void finish(const ProgramEnd& end) override { port_->finish(end); }

 private:
  std::unique_ptr<WindowPort> port_;
};

}  // namespace

OpenedDevice openWindowDevice(const Screens& screens) {
  const ModuleEntry module = loadModule(windowModuleFile, windowModuleEntry);
  if (!module.entry) return {nullptr, "the window cannot be opened: " + module.error};
  OpenedWindow opened;
  reinterpret_cast<WindowModuleEntry>(module.entry)(screens, opened);
  if (!opened.port) return {nullptr, opened.error};
  return {std::make_unique<PortDevice>(std::move(opened.port)), {}};
}

}  // namespace kelvoran
