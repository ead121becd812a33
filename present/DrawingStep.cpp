#include "present/DrawingStep.h"

namespace kelvoran {

void replaySteps(GraphicsPage& page, std::span<const DrawingStep> steps) {
  for (const DrawingStep& step : steps) {
    const auto [a, b, c, d] = step.arguments;
    switch (step.operation) {
      case DrawingOperation::open:
        page.open();
        break;
      case DrawingOperation::setColor:
        page.setColor(a);
        break;
      case DrawingOperation::drawBox:
        page.drawBox(a, b, c, d);
        break;
      case DrawingOperation::floodFill:
        page.floodFill(a, b, c, d);
        break;
      case DrawingOperation::plot:
        page.plot(a, b);
        break;
      case DrawingOperation::drawPenPath:
        page.drawPenPath(step.text);
        break;
      case DrawingOperation::drawLine:
        page.drawLine(a, b, c, d);
        break;
      case DrawingOperation::drawCircle:
        page.drawCircle(a, b, step.radius);
        break;
      case DrawingOperation::print:
        page.moveCursor(a, b);
        page.printText(step.text, true);
        break;
    }
  }
}

}  // namespace kelvoran
