// The page's drawing as strokes beside its pixels: the lines, rings and parts
// the page was drawn with, for a device that draws the page in symbols.
#pragma once

#include <cstdint>
#include <vector>

namespace kelvoran {

struct SketchPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const SketchPoint&, const SketchPoint&) = default;
};

// A straight stroke of the pen in page pixels, both ends included.
struct SketchLine {
  SketchPoint from;
  SketchPoint to;
  std::uint8_t color = 15;
  friend bool operator==(const SketchLine&, const SketchLine&) = default;
};

// A ring around a centre; a ring of radius under 3 pixels shows as a dot.
struct SketchRing {
  SketchPoint centre;
  int radius = 0;
  std::uint8_t color = 15;
};

// A part whose strokes read as one symbol: the strokes it was drawn with, in
// drawing order, which a device may draw as they are or as the part's symbol.
struct SketchPart {
  enum class Kind : std::uint8_t { resistor, ground };
  Kind kind;
  std::vector<SketchLine> lines;
};

// Everything drawn on the page since it was opened, apart from its texts and
// fills (which its pixels show as they are).
struct PageSketch {
  std::vector<SketchLine> lines;
  std::vector<SketchRing> rings;
  std::vector<SketchPart> parts;

  void clear() {
    lines.clear();
    rings.clear();
    parts.clear();
  }
};

}  // namespace kelvoran
