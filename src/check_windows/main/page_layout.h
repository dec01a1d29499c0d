#pragma once

// What the two pages of the main window share: a band of tools at the top, over the framed list of categories.
inline constexpr int kPageToolbarHeight = 72;
// How far the list's frame stands in from the sides of the page.
inline constexpr int kPageListInset = 4;
