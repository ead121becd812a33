// Frames rendered ahead of time, and taken when they come.
#include "platform/terminal/FramesAhead.h"

#include <utility>

namespace kelvoran {

void FramesAhead::make(const FrameRenderer& renderer, std::vector<TerminalFrame> frames) {
  steps_.clear();
  from_ = renderer.revision();
  FrameRenderer ahead = renderer;
  for (TerminalFrame& frame : frames) {
    std::string bytes = ahead.render(frame);
    steps_.push_back(Step{std::move(frame), std::move(bytes), ahead});
  }
}

std::string FramesAhead::render(FrameRenderer& renderer, const TerminalFrame& frame) {
  // A renderer that rendered, forgot or released anything since would start
  // from another state than the steps did: its revision tells.
  if (!steps_.empty() && renderer.revision() == from_ && steps_.front().frame == frame) {
    Step& step = steps_.front();
    std::string bytes = std::move(step.bytes);
    renderer = std::move(step.after);
    steps_.pop_front();
    from_ = renderer.revision();
    return bytes;
  }
  const bool fromSteps = renderer.revision() == from_;
  std::string bytes = renderer.render(frame);
  // A frame the terminal already shows sends nothing and changes nothing:
  // the steps still start where the renderer stands.
  if (fromSteps && bytes.empty())
    from_ = renderer.revision();
  else
    steps_.clear();
  return bytes;
}

}  // namespace kelvoran
