#pragma once

#include <functional>

// One line of the report, "NAME VALUE TARGET ok|MISSED". Define it at namespace scope. Lower values are better.
struct Figure {
    Figure(const char* name, double target, std::function<double()> measure);
};

// One run of some work. Answers the seconds of the part that counts, so that it can prepare and check around that.
using Trial = std::function<double()>;

double Seconds(const std::function<void()>& work);

// The median of `numerator` over the median of `denominator`, run alternately after one round to warm up.
double MedianRatio(const Trial& numerator, const Trial& denominator, int rounds = 5);

// By how many bytes the process's memory peaked above its level before the work.
double PeakMemoryOf(const std::function<void()>& work);

// Fails the figure: a fast wrong answer is worth nothing.
void Require(bool condition, const char* what);
