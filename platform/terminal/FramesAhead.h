// Frames rendered ahead of time: the bytes of frames that are likely to come
// next, made while the user reads, and taken when they do come.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/terminal/FrameRenderer.h"
#include "platform/terminal/TerminalFrame.h"

namespace kelvoran {

// Renders frames one after another on a copy of a renderer, ahead of time,
// and keeps the bytes each brings and the renderer as each leaves it. A later
// frame that is the next of them, rendered by the same renderer with nothing
// rendered in between, takes those bytes and that renderer instead of being
// rendered again; anything else is rendered as usual and drops what was made,
// unless it sends nothing (the frame the terminal already shows).
class FramesAhead {
 public:
  // Renders `frames` in turn from what `renderer` holds the terminal to show.
  void make(const FrameRenderer& renderer, std::vector<TerminalFrame> frames);

  // The bytes that show `frame` on the terminal `renderer` renders for.
  std::string render(FrameRenderer& renderer, const TerminalFrame& frame);

  // True while frames made ahead wait to be taken.
  bool waiting() const { return !steps_.empty(); }

 private:
  struct Step {
    TerminalFrame frame;
    std::string bytes;
    FrameRenderer after;
  };
  std::deque<Step> steps_;
  std::uint64_t from_ = 0;  // the renderer's revision the next step starts from
};

}  // namespace kelvoran
