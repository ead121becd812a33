// The noninverting trigger's schematic: its drawing steps, and the parts among
// them that the page in symbols traces as one.
#pragma once

#include "present/DrawingStep.h"

// The operations' names stand alone in the tables, and only there.
namespace kelvoran::schematics {

using enum DrawingOperation;

// The noninverting trigger: the input goes through R1 to the junction on the
// noninverting input; R2 runs from the output back to that junction along the
// top; the inverting input goes to ground. Same frame and value box as the
// inverting trigger, everything in colour 15, the labels last.
inline constexpr DrawingStep noninvertingSteps[] = {
    {open},                            // 1  the page, all black
    {setColor, {15}},                  // 2
    {drawBox, {1, 16, 638, 463}},      // 3  frame
    {floodFill, {2, 18, 1, 15}},       // 4  inside of the frame turns blue
    {drawBox, {8, 280, 180, 420}},     // 5  value box
    {floodFill, {9, 281, 0, 15}},      // 6  inside of the value box turns black
    {plot, {65, 280}},                 // 7  pen to the top edge of the value box
    {drawPenPath, {}, 0, "D140"},      // 8  divider, down to (65, 420)
    {drawLine, {319, 145, 319, 240}},  // 9  triangle, input side
    {drawLine, {360, 216, 360, 250}},  // 10 negative supply lead
    {drawCircle, {360, 253}, 3},       // 11 negative supply terminal
    {drawLine, {360, 135, 360, 174}},  // 12 positive supply lead
    {drawCircle, {360, 132}, 3},       // 13 positive supply terminal
    {drawLine, {319, 145, 390, 197}},  // 14 triangle, upper side
    {drawLine, {319, 240, 390, 197}},  // 15 triangle, lower side
    {plot, {390, 197}},                // 16 pen to the tip of the triangle
    {drawPenPath, {}, 0, "R100"},      // 17 output lead to (490, 197)
    {drawCircle, {493, 197}, 3},       // 18 Vout terminal
    {plot, {440, 198}},                // 19 pen just below the output lead
    {drawPenPath, {}, 0, "U131"},      // 20 feedback lead up to (440, 67)
    {drawCircle, {440, 197}, 2},       // 21 output junction
    {plot, {440, 67}},                 // 22 pen to the top corner
    {drawPenPath, {}, 0, "L50"},       // 23 lead left to (390, 67)
    {drawPenPath, {}, 0, "H5"},        // 24 R2 zigzag
    {drawPenPath, {}, 0, "G10"},       // 25
    {drawPenPath, {}, 0, "H10"},       // 26
    {drawPenPath, {}, 0, "G10"},       // 27
    {drawPenPath, {}, 0, "H10"},       // 28
    {drawPenPath, {}, 0, "G10"},       // 29
    {drawPenPath, {}, 0, "H5"},        // 30 to (330, 67)
    {drawPenPath, {}, 0, "L50"},       // 31 lead left to (280, 67)
    {drawPenPath, {}, 0, "D104"},      // 32 lead down to (280, 171)
    {drawCircle, {280, 170}, 2},       // 33 input junction
    {plot, {319, 170}},                // 34 pen to the noninverting input
    {drawPenPath, {}, 0, "L80"},       // 35 through the junction to (239, 170)
    {drawPenPath, {}, 0, "H5"},        // 36 R1 zigzag
    {drawPenPath, {}, 0, "G10"},       // 37
    {drawPenPath, {}, 0, "H10"},       // 38
    {drawPenPath, {}, 0, "G10"},       // 39
    {drawPenPath, {}, 0, "H10"},       // 40
    {drawPenPath, {}, 0, "G10"},       // 41
    {drawPenPath, {}, 0, "H5"},        // 42 to (179, 170)
    {drawPenPath, {}, 0, "L50"},       // 43 lead left to (129, 170)
    {drawCircle, {125, 170}, 3},       // 44 Vin terminal
    {plot, {319, 215}},                // 45 pen to the inverting input
    {drawPenPath, {}, 0, "L40"},       // 46 lead left to (279, 215)
    {drawPenPath, {}, 0, "D75"},       // 47 down to the ground at (279, 290)
    {plot, {269, 290}},                // 48
    {drawPenPath, {}, 0, "R20"},       // 49 ground, top bar to (289, 290)
    {plot, {272, 295}},                // 50
    {drawPenPath, {}, 0, "R14"},       // 51 ground, middle bar to (286, 295)
    {plot, {275, 300}},                // 52
    {drawPenPath, {}, 0, "R8"},        // 53 ground, bottom bar to (283, 300)
    {print, {8, 44}, 0, "+Vcc"},       // 54
    {print, {17, 44}, 0, "-Vee"},      // 55
    {print, {12, 64}, 0, "Vout"},      // 56
    {print, {11, 42}, 0, "+"},         // 57 noninverting input mark
    {print, {14, 42}, 0, "-"},         // 58 inverting input mark
    {print, {11, 12}, 0, "Vin"},       // 59
    {print, {10, 26}, 0, "R1"},        // 60
    {print, {3, 44}, 0, "R2"},         // 61
    {print, {13, 43}, 0, "IC1"},       // 62
    {print, {15, 39}, 0, "2"},         // 63 inverting input pin
    {print, {12, 39}, 0, "3"},         // 64 noninverting input pin
    {print, {12, 50}, 0, "6"},         // 65 output pin
    {print, {11, 47}, 0, "7"},         // 66 positive supply pin
    {print, {15, 47}, 0, "4"},         // 67 negative supply pin
};

// The parts drawn in symbols as one: R2's and R1's zigzags, the ground.
inline constexpr SchematicPart noninvertingParts[] = {
    {SketchPart::Kind::resistor, 24, 30},
    {SketchPart::Kind::resistor, 36, 42},
    {SketchPart::Kind::ground, 48, 53},
};

}  // namespace kelvoran::schematics
