// The inverting trigger's schematic: its drawing steps, and the parts among
// them that the page in symbols traces as one.
#pragma once

#include "present/DrawingStep.h"

// The operations' names stand alone in the tables, and only there.
namespace kelvoran::schematics {

using enum DrawingOperation;

// The inverting trigger: the input goes to the inverting input; R1 runs from
// the output down to the divider junction on the noninverting input, R2 from
// there down to ground. Everything in colour 15; the labels come last so their
// black cells cover what lies under them.
inline constexpr DrawingStep invertingSteps[] = {
    {open},                            // 1  the page, all black
    {setColor, {15}},                  // 2
    {drawBox, {1, 16, 638, 463}},      // 3  frame
    {floodFill, {2, 18, 1, 15}},       // 4  inside of the frame turns blue
    {drawBox, {8, 280, 180, 420}},     // 5  value box
    {floodFill, {9, 281, 0, 15}},      // 6  inside of the value box turns black
    {plot, {65, 280}},                 // 7  pen to the top edge of the value box
    {drawPenPath, {}, 0, "D140"},      // 8  divider, down to (65, 420)
    {drawLine, {390, 147, 512, 147}},  // 9  output lead to the Vout terminal
    {drawLine, {273, 170, 319, 170}},  // 10 lead into the noninverting input
    {drawLine, {188, 115, 319, 115}},  // 11 input lead into the inverting input
    {drawLine, {273, 248, 426, 248}},  // 12 divider junction to below the + input
    {drawLine, {415, 337, 435, 337}},  // 13 ground, top bar
    {drawLine, {418, 342, 432, 342}},  // 14 ground, middle bar
    {drawLine, {421, 347, 429, 347}},  // 15 ground, bottom bar
    {drawLine, {319, 95, 319, 190}},   // 16 triangle, input side
    {drawLine, {360, 166, 360, 200}},  // 17 negative supply lead
    {drawLine, {360, 85, 360, 124}},   // 18 positive supply lead
    {drawLine, {425, 147, 425, 177}},  // 19 output junction down to R1
    {drawPenPath, {}, 0, "F5"},        // 20 R1 zigzag from (425, 177)
    {drawPenPath, {}, 0, "G10"},       // 21
    {drawPenPath, {}, 0, "F10"},       // 22
    {drawPenPath, {}, 0, "G10"},       // 23
    {drawPenPath, {}, 0, "F10"},       // 24
    {drawPenPath, {}, 0, "G10"},       // 25
    {drawPenPath, {}, 0, "F5"},        // 26 to (425, 237)
    {drawPenPath, {}, 0, "D20"},       // 27 through the divider junction
    {drawPenPath, {}, 0, "F5"},        // 28 R2 zigzag from (425, 257)
    {drawPenPath, {}, 0, "G10"},       // 29
    {drawPenPath, {}, 0, "F10"},       // 30
    {drawPenPath, {}, 0, "G10"},       // 31
    {drawPenPath, {}, 0, "F10"},       // 32
    {drawPenPath, {}, 0, "G10"},       // 33
    {drawPenPath, {}, 0, "F5"},        // 34 to (425, 317)
    {drawPenPath, {}, 0, "D20"},       // 35 down to the ground bar at (425, 337)
    {drawLine, {273, 170, 273, 248}},  // 36 joins steps 10 and 12
    {drawLine, {319, 95, 390, 147}},   // 37 triangle, upper side
    {drawLine, {319, 190, 390, 147}},  // 38 triangle, lower side
    {drawCircle, {515, 147}, 3},       // 39 Vout terminal
    {drawCircle, {185, 115}, 3},       // 40 Vin terminal
    {drawCircle, {425, 147}, 2},       // 41 output junction
    {drawCircle, {425, 248}, 2},       // 42 divider junction
    {drawCircle, {360, 203}, 3},       // 43 negative supply terminal
    {drawCircle, {360, 83}, 3},        // 44 positive supply terminal
    {print, {5, 44}, 0, "+Vcc"},       // 45
    {print, {14, 44}, 0, "-Vee"},      // 46
    {print, {10, 67}, 0, "Vout"},      // 47
    {print, {8, 42}, 0, "-"},          // 48 inverting input mark
    {print, {11, 42}, 0, "+"},         // 49 noninverting input mark
    {print, {8, 19}, 0, "Vin"},        // 50
    {print, {13, 56}, 0, "R1"},        // 51
    {print, {19, 56}, 0, "R2"},        // 52
    {print, {10, 43}, 0, "IC1"},       // 53
    {print, {7, 39}, 0, "2"},          // 54 inverting input pin
    {print, {12, 39}, 0, "3"},         // 55 noninverting input pin
    {print, {9, 50}, 0, "6"},          // 56 output pin
    {print, {8, 47}, 0, "7"},          // 57 positive supply pin
    {print, {11, 47}, 0, "4"},         // 58 negative supply pin
};

// The parts drawn in symbols as one: R1's and R2's zigzags, the ground.
inline constexpr SchematicPart invertingParts[] = {
    {SketchPart::Kind::ground, 13, 15},
    {SketchPart::Kind::resistor, 20, 26},
    {SketchPart::Kind::resistor, 28, 34},
};

}  // namespace kelvoran::schematics
