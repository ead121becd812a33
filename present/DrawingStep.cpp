// The schematic's steps carried out on the page, each stroke kept in its
// sketch as it is drawn.
#include "present/DrawingStep.h"

namespace kelvoran {

namespace {

const SchematicPart* partOf(std::span<const SchematicPart> parts, int row) {
  for (const SchematicPart& part : parts)
    if (row >= part.firstRow && row <= part.lastRow) return &part;
  return nullptr;
}

}  // namespace

void replaySteps(GraphicsPage& page, std::span<const DrawingStep> steps,
                 std::span<const SchematicPart> parts) {
  int row = 0;
  for (const DrawingStep& step : steps) {
    ++row;
    const auto [a, b, c, d] = step.arguments;
    const SchematicPart* part = partOf(parts, row);
    if (part && row == part->firstRow) page.sketch().parts.push_back({part->kind, {}});
    std::vector<SketchLine>& lines = part ? page.sketch().parts.back().lines : page.sketch().lines;
    const auto color = static_cast<std::uint8_t>(page.color());
    switch (step.operation) {
      case DrawingOperation::open:
        page.open();
        break;
      case DrawingOperation::setColor:
        page.setColor(a);
        break;
      case DrawingOperation::drawBox:
        page.drawBox(a, b, c, d);
        lines.push_back({{a, b}, {c, b}, color});
        lines.push_back({{c, b}, {c, d}, color});
        lines.push_back({{c, d}, {a, d}, color});
        lines.push_back({{a, d}, {a, b}, color});
        break;
      case DrawingOperation::floodFill:
        page.floodFill(a, b, c, d);
        break;
      case DrawingOperation::plot:
        page.plot(a, b);
        break;
      case DrawingOperation::drawPenPath:
        page.drawPenPath(step.text, &lines);
        break;
      case DrawingOperation::drawLine:
        page.drawLine(a, b, c, d);
        lines.push_back({{a, b}, {c, d}, color});
        break;
      case DrawingOperation::drawCircle:
        page.drawCircle(a, b, step.radius);
        if (step.radius >= 0.5)
          page.sketch().rings.push_back({{a, b}, static_cast<int>(step.radius + 0.5), color});
        break;
      case DrawingOperation::print:
        page.moveCursor(a, b);
        page.printText(step.text, true);
        break;
    }
  }
}

}  // namespace kelvoran
