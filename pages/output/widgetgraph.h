#pragma once
// The response graph of the channel editor and the pixel mapping of its labels.

// The x position, in plot pixels, of a frequency label at f hertz: 10 Hz maps to 0 and
// 20200 Hz to the right edge of the plot (CTOPVMQ6::graphWidth, at least 395). It
// differs slightly from the curve mapping of the calculators, which spans 10 Hz to
// 22200 Hz. A frequency of 0 Hz or less gives the most negative int.
int freqToGraphX(double f);
