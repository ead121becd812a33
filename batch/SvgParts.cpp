// The lines and texts of the batch command's SVG pictures.
#include "batch/SvgParts.h"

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

}  // namespace kelvoran
