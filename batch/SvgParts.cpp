// The frame, lines, labels and texts of the batch command's SVG pictures.
#include "batch/SvgParts.h"

#include "design/ReadableFigure.h"

namespace kelvoran {

void svgStart(std::ostringstream& svg, double width, double height, const std::string& title) {
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
      << "\" viewBox=\"0 0 " << width << " " << height << "\" font-family=\"sans-serif\" "
      << "font-size=\"12\">\n";
  svg << "  <title>" << title << "</title>\n";
  svg << "  <rect width=\"" << width << "\" height=\"" << height << "\" fill=\"white\"/>\n";
}

void svgLine(std::ostringstream& svg, double x1, double y1, double x2, double y2,
             const char* style) {
  svg << "  <line x1=\"" << x1 << "\" y1=\"" << y1 << "\" x2=\"" << x2 << "\" y2=\"" << y2 << "\" "
      << style << "/>\n";
}

void svgLabel(std::ostringstream& svg, double x, double y, const std::string& text,
              const char* anchor) {
  svg << "  <text x=\"" << x << "\" y=\"" << y << "\" text-anchor=\"" << anchor << "\">" << text
      << "</text>\n";
}

std::string svgFigure(double value, const char* unit) {
  return readableFigureUtf8(value, unit);
}

void svgFootnote(std::ostringstream& svg, const SvgFrame& frame, const std::string& text) {
  svgLabel(svg, frame.width / 2, frame.height - 10, text);
}

std::string svgEnd(std::ostringstream& svg) {
  svg << "</svg>\n";
  return svg.str();
}

}  // namespace kelvoran
