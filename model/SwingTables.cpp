// The two op-amps' output-swing step tables, and the lookup of a frequency's
// row.
#include "model/SwingTables.h"

namespace kelvoran {

// Largest output swing of the NE531N by frequency, up to 2 MHz.
const std::array<SwingStep, 9> Ne531nSwingTable{{
    {500000.0f, 42.0f},
    {562500.0f, 41.0f},
    {625000.0f, 40.0f},
    {687500.0f, 39.0f},
    {750000.0f, 38.5f},
    {812500.0f, 37.6f},
    {875000.0f, 36.7f},
    {1000000.0f, 35.0f},
    {2000000.0f, 17.5f},
}};

// Largest output swing of the OP-42FZ by frequency, above 2 MHz up to 112 MHz.
const std::array<SwingStep, 60> Op42fzSwingTable{{
    {3000000.0f, 18.75f},   {4000000.0f, 12.5f},    {4500000.0f, 11.6f},    {5000000.0f, 10.8f},
    {6000000.0f, 9.3f},     {6500000.0f, 8.5f},     {7000000.0f, 7.8f},     {8000000.0f, 6.25f},
    {9000000.0f, 5.8f},     {10000000.0f, 5.4f},    {11000000.0f, 5.0f},    {12000000.0f, 4.6f},
    {13000000.0f, 4.2f},    {14000000.0f, 3.9f},    {15000000.0f, 3.515f},  {16000000.0f, 3.125f},
    {17000000.0f, 3.027f},  {18000000.0f, 2.929f},  {19000000.0f, 2.832f},  {20000000.0f, 2.734f},
    {21000000.0f, 2.636f},  {22000000.0f, 2.538f},  {23000000.0f, 2.441f},  {24000000.0f, 2.343f},
    {25000000.0f, 2.246f},  {26000000.0f, 2.148f},  {27000000.0f, 2.05f},   {28000000.0f, 1.953f},
    {29000000.0f, 1.855f},  {30000000.0f, 1.757f},  {31000000.0f, 1.66f},   {32000000.0f, 1.562f},
    {34000000.0f, 1.513f},  {36000000.0f, 1.464f},  {38000000.0f, 1.416f},  {40000000.0f, 1.367f},
    {42000000.0f, 1.32f},   {44000000.0f, 1.274f},  {46000000.0f, 1.223f},  {48000000.0f, 1.171f},
    {50000000.0f, 1.123f},  {52000000.0f, 1.074f},  {54000000.0f, 1.025f},  {56000000.0f, 0.976f},
    {58000000.0f, 0.927f},  {60000000.0f, 0.878f},  {62000000.0f, 0.83f},   {64000000.0f, 0.781f},
    {68000000.0f, 0.756f},  {72000000.0f, 0.732f},  {76000000.0f, 0.708f},  {80000000.0f, 0.683f},
    {84000000.0f, 0.659f},  {88000000.0f, 0.634f},  {92000000.0f, 0.61f},   {96000000.0f, 0.585f},
    {100000000.0f, 0.561f}, {104000000.0f, 0.537f}, {108000000.0f, 0.512f}, {112000000.0f, 0.488f},
}};

const SwingStep* swingStepFor(SwingTable table, float freq) {
  // The first row also covers everything below its bound.
  for (const SwingStep& step : table) {
    if (freq <= step.bound) return &step;
  }
  return nullptr;
}

void lookupSwingLimit(DesignRecord& record, SwingTable table) {
  if (const SwingStep* step = swingStepFor(table, record.freq)) record.swingLimit = step->swing;
}

}  // namespace kelvoran
