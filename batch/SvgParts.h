// The pieces the batch command's SVG pictures are drawn with, one element a
// line: the frame, its scale, the common styles and labels.
#pragma once

#include <sstream>
#include <string>

namespace kelvoran {

// A picture's size and the plot's box within it.
struct SvgFrame {
  double width = 480, height = 320;
  double left = 50, right = 430, top = 40, bottom = 280;
  // The height of a level on a plot that runs from -range at its bottom to
  // +range at its top.
  double y(double level, double range) const {
    return (top + bottom) / 2 - level / range * (bottom - top) / 2;
  }
};

// The frame of the loop and the wave of the form's designs.
inline constexpr SvgFrame svgFrame{};

// The styles of an axis, and of a trip point's or threshold's line.
inline constexpr const char* svgAxisStyle = "stroke=\"#888\" stroke-width=\"1\"";
inline constexpr const char* svgTripStyle = "stroke=\"#a00\" stroke-dasharray=\"4,3\"";

// A figure with its unit, as the pictures label it.
std::string svgFigure(double value, const char* unit);

// The opening of a picture of width by height: the svg element in the
// pictures' font, its title and a white ground.
void svgStart(std::ostringstream& svg, double width, double height, const std::string& title);

// A straight line with its style attributes as given.
void svgLine(std::ostringstream& svg, double x1, double y1, double x2, double y2,
             const char* style);

// A text at (x, y), anchored at its start, middle or end.
void svgLabel(std::ostringstream& svg, double x, double y, const std::string& text,
              const char* anchor = "middle");

// The note at the foot of a picture, centred.
void svgFootnote(std::ostringstream& svg, const SvgFrame& frame, const std::string& text);

// Closes the picture; its whole text.
std::string svgEnd(std::ostringstream& svg);

}  // namespace kelvoran
