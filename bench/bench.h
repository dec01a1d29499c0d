#pragma once

#include <functional>

// One line of the report, "NAME VALUE TARGET ok|MISSED". Define it at namespace scope. Lower values are better.
struct Figure {
    Figure(const char* name, double target, std::function<double()> measure);
};

// One run of some work. Answers the seconds of the part that counts, so that it can prepare and check around that.
using Trial = std::function<double()>;

// Enough that three full runs agree within 15 % while the machine does other work.
inline constexpr int kPairs = 15;

double Seconds(const std::function<void()>& work);

// Runs the two in pairs, back to back, after one pair to warm up, and answers the median of the pairs' ratios. Whatever
// else the machine does slows both of a pair alike, where it would shift a median taken of either alone; an odd count
// makes the median one of the ratios.
double MedianRatio(const Trial& numerator, const Trial& denominator, int pairs = kPairs);

// By how many bytes the process's memory peaked above its level before the work.
double PeakMemoryOf(const std::function<void()>& work);

// Fails the figure: a fast wrong answer is worth nothing.
void Require(bool condition, const char* what);
