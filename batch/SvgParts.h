#pragma once

#include <sstream>
#include <string>

namespace kelvoran {

// The pieces the batch command's SVG pictures are drawn with, one element a
// line.

// The opening of a picture of width by height: the svg element in the
// pictures' font, its title and a white ground.
void svgStart(std::ostringstream& svg, double width, double height, const std::string& title);

// A straight line with its style attributes as given.
void svgLine(std::ostringstream& svg, double x1, double y1, double x2, double y2,
             const char* style);

// A text at (x, y), anchored at its start, middle or end.
void svgLabel(std::ostringstream& svg, double x, double y, const std::string& text,
              const char* anchor = "middle");

}  // namespace kelvoran
